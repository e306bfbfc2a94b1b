#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>

#include "ParameterIds.h"

// The serialised parameter snapshot of one A/B slot and the host-state text
// around it: copyXmlToBinary of the parameter tree without bypassOn and the
// preset bookkeeping properties. Everything here is pure, so it can be tested
// without a processor.
namespace SlotBlob
{
inline constexpr size_t maxBlobBytes = 1048576;
inline constexpr int maxTextChars = 2097152;

// The key a slot falls back to: never empty.
inline constexpr const char* defaultPresetKey = "Factory/Default";

using Baseline = std::array<float, ParameterIds::numTracked>;

// A copy of a blob. Use it instead of assigning: MemoryBlock's copy assignment
// hands memcpy a null pointer when the block is empty, which is undefined.
inline juce::MemoryBlock copyOf (const juce::MemoryBlock& blob) { return blob; }

// The blob's tree, or an invalid tree when the blob is empty, too large or not
// readable XML. Values that are not plain numbers in float range are dropped, so
// the parameter takes its default when the tree is applied.
juce::ValueTree readTree (const juce::MemoryBlock& blob);

// The blob of a tree, or an empty block when it cannot be serialised within the limit.
juce::MemoryBlock writeTree (const juce::ValueTree& tree);

// Drops "isStateA" and "presetName" from the blob's root; leaves an unreadable blob as it is.
void stripPresetProperties (juce::MemoryBlock& blob);

// A STATE_A or STATE_B text into a blob; `out` is empty unless the text is a
// byte count of 1 to maxBlobBytes, a point and exactly the characters that encode it.
void decodeSlotBlob (const juce::String& text, juce::MemoryBlock& out);

void removeParamChildren (juce::ValueTree& tree, const juce::String& paramId);

// Drops what a slot never carries: preset bookkeeping properties and bypassOn.
void stripSlotTree (juce::ValueTree& tree);

// Replaces `to`'s PARAM children of that id by a copy of `from`'s first one; false when `from` has none.
bool copyParamChild (const juce::ValueTree& from, juce::ValueTree& to, const juce::String& paramId);

// Thirteen values with nine decimals each, joined by commas.
juce::String formatBaseline (const Baseline& values);

// Token i of a comma-separated text as a plain number; missing or unreadable tokens give 0.
Baseline parseBaseline (const juce::String& text);

// A decimal integer (leading white space, optional sign, digits) that is not 0.
bool readIntegerFlag (const juce::String& text);
} // namespace SlotBlob
