#pragma once

#include <juce_core/juce_core.h>

// The title and message of the notice for a failed preset save, by its
// PresetResult code; the preset manager's own message is for developers.
struct SaveFailureText
{
    juce::String title, message;
};

SaveFailureText describeSaveFailure (int code);
