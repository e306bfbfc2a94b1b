#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One copied A/B slot state, shared by every editor of every instance in the
// process; each field is read and written only under the lock (EditorSlots.cpp).
struct StateClipboard
{
    juce::CriticalSection lock;
    juce::MemoryBlock stateBlob;
    juce::String presetKey;
    bool dirty = false;
    bool hasValues = false;
    std::vector<float> values;
};

// The process-wide clipboard, made on first use from any thread.
StateClipboard& getStateClipboard();
