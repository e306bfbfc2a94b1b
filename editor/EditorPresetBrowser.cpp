#include "OrbAudioProcessorEditor.h"

// The preset browser call-out under the preset bar.

PresetGroups OrbAudioProcessorEditor::groupPresetEntries() const
{
    return {};
}

void OrbAudioProcessorEditor::showPresetBrowser() {}

void OrbAudioProcessorEditor::positionPresetBrowser (int, int) {}

void OrbAudioProcessorEditor::closePresetBrowser()
{
    presetCallout = nullptr;
}

void OrbAudioProcessorEditor::togglePresetBrowser() {}

bool OrbAudioProcessorEditor::isPresetBrowserReopenBlocked() const
{
    return false;
}

void OrbAudioProcessorEditor::blockPresetBrowserReopen() {}

void OrbAudioProcessorEditor::releasePresetBarHoverLock() {}

void OrbAudioProcessorEditor::componentVisibilityChanged (juce::Component&) {}

void OrbAudioProcessorEditor::componentBeingDeleted (juce::Component& component)
{
    if (isClosing)
        return;

    if (presetCallout.getComponent() == &component)
        presetCallout = nullptr;
    if (stateMenuCallout.getComponent() == &component)
        stateMenuCallout = nullptr;
}
