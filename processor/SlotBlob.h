#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Helpers for the serialised parameter snapshot of one A/B slot.
namespace SlotBlob
{
void removeParamChildren (juce::ValueTree& tree, const juce::String& paramId);

// Drops what a slot never carries: preset bookkeeping properties and bypassOn.
void stripSlotTree (juce::ValueTree& tree);
} // namespace SlotBlob
