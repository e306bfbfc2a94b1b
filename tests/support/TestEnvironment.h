#pragma once

#include <juce_core/juce_core.h>

namespace OrbTest
{
// The temporary folder that HOME points at for the whole test run.
juce::File homeFolder();

// The per-user preset library inside the temporary HOME.
juce::File presetsFolder();
} // namespace OrbTest
