#pragma once

#include <juce_core/juce_core.h>

// The per-user application-data folder that holds the preset library: the
// roaming AppData folder on Windows, ~/Library on macOS, ~/.config on Linux.
juce::File getUserApplicationDataFolder();
