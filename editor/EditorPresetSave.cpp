#include "OrbAudioProcessorEditor.h"

// Saving, overwriting and deleting presets through the in-window dialogs.

void OrbAudioProcessorEditor::promptSavePreset() {}

void OrbAudioProcessorEditor::handleSavePresetName (int, const juce::String&) {}

void OrbAudioProcessorEditor::savePresetNamed (const juce::String&) {}

void OrbAudioProcessorEditor::promptDeletePreset() {}

void OrbAudioProcessorEditor::deletePresetConfirmed (int, const juce::String&) {}
