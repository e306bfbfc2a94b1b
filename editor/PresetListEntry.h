#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

// One preset of the editor's scanned list.
struct PresetListEntry
{
    juce::String key;         // folder, "/" and name, or a name without a folder; trimmed
    juce::String displayName; // the name part, or the whole key when it does not split
    bool isFactory = false;
};

// The preset list grouped by folder for the preset browser; built anew on each opening.
struct PresetGroups
{
    std::map<juce::String, std::vector<PresetListEntry>> byFolder;
    std::vector<PresetListEntry> ungrouped;
};

// Splits "Folder/Name" (the name after the last slash); true only when both parts
// are non-empty.
bool splitPresetKey (const juce::String& key, juce::String& folder, juce::String& name);

// The key names a read-only factory preset ("Factory/", any letter case).
bool isFactoryPresetKey (const juce::String& key);

// Keys name the same preset whatever their letter case.
inline bool presetKeysEqual (const juce::String& a, const juce::String& b)
{
    return a == b || a.equalsIgnoreCase (b);
}

// "Preset 2" before "Preset 10", letter case ignored.
inline bool naturallyBefore (const juce::String& a, const juce::String& b)
{
    return a.compareNatural (b, false) < 0;
}

// The same order on lower-cased texts, as the preset browser shows them.
inline bool lowerCaseNaturallyBefore (const juce::String& a, const juce::String& b)
{
    return naturallyBefore (a.toLowerCase(), b.toLowerCase());
}
