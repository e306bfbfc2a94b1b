/*
 * Resolves the run's folders: HOME as the environment holds it, and the preset path under JUCE's
 * user data folder.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <string>

namespace OrbTest
{
juce::File homeFolder()
{
    return juce::File (juce::String (std::getenv ("HOME")));
}

juce::File presetsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("lumora/ORB/Presets");
}
} // namespace OrbTest
