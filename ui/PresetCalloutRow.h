#pragma once

#include <juce_core/juce_core.h>

// One row of the preset list: built by the editor's preset browser, drawn by
// LumDialog::PresetCalloutContent.
struct PresetCalloutRow
{
    enum Kind { category = 0, preset = 1, separator = 2, saveRow = 3, deleteRow = 4 };

    int kind = preset;        // any other value is neither drawn nor clickable
    juce::String name;        // category: its key in the expanded-state map; preset: its preset key
    juce::String label;       // text drawn for categories and presets
    bool isCurrent = false;   // the preset loaded now
    bool isFactory = false;   // carried for the builder, not read by the list
};
