/*
 * Scans the built bundle with JUCE's VST3 format and creates an instance from its single
 * description, so tests load it the way a JUCE host does. findParameter then looks parameters up
 * by their display name.
 */
#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

// The built bundle, loaded as a VST3 host loads it, through JUCE's own hosting.
namespace Vst3Host
{
inline juce::File bundle() { return juce::File (ORB_VST3_BUNDLE); }

inline juce::OwnedArray<juce::PluginDescription> scan()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle().getFullPathName());
    return found;
}

inline std::unique_ptr<juce::AudioPluginInstance> load (double rate = 44100.0, int block = 512)
{
    auto found = scan();
    // A bundle that reports zero types, or several, gives a null instance rather than a guess.
    if (found.size() != 1)
        return {};

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], rate, block, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

inline juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& p, const juce::String& name)
{
    // Names are asked for at up to 100 characters and must match exactly.
    for (auto* parameter : p.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}
} // namespace Vst3Host
