#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The built bundle, loaded the way a VST3 host loads it through JUCE's own hosting.
// Free of any test framework, so the window benchmark's host shares it.
namespace PluginBundle
{
inline juce::File bundle() { return juce::File (ORB_VST3_BUNDLE); }

inline juce::OwnedArray<juce::PluginDescription> scan()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle().getFullPathName());
    return found;
}

inline std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& description, double rate,
                                                               int block, juce::String& error)
{
    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (description, rate, block, error);
}

// Null when the bundle does not hold exactly one plug-in or the loader complains
// (the complaint lands in `error`).
inline std::unique_ptr<juce::AudioPluginInstance> load (double rate, int block, juce::String& error)
{
    auto found = scan();
    if (found.size() != 1)
    {
        error = "the bundle holds " + juce::String (found.size()) + " plug-ins";
        return {};
    }

    return instantiate (*found[0], rate, block, error);
}

inline juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& p, const juce::String& name)
{
    for (auto* parameter : p.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}
} // namespace PluginBundle
