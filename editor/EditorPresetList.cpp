#include "OrbAudioProcessorEditor.h"

// The editor's preset list, loading a preset into the current slot, and stepping.

bool splitPresetKey (const juce::String& key, juce::String& folder, juce::String& name)
{
    const auto firstSlash = key.indexOfChar ('/');
    if (firstSlash <= 0 || firstSlash == key.length() - 1)
        return false;

    folder = key.substring (0, firstSlash);
    name = key.substring (key.lastIndexOfChar ('/') + 1);
    return folder.isNotEmpty() && name.isNotEmpty();
}

bool isFactoryPresetKey (const juce::String& key)
{
    return key.startsWithIgnoreCase ("Factory/");
}

void OrbAudioProcessorEditor::scanPresetList() {}

juce::String OrbAudioProcessorEditor::getFallbackPresetKey()
{
    return "Factory/Default";
}

void OrbAudioProcessorEditor::loadPresetByKey (const juce::String&) {}

void OrbAudioProcessorEditor::stepPreset (int) {}
