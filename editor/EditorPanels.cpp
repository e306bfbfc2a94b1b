#include "OrbAudioProcessorEditor.h"

// The information and settings panels and the click-outside closer.

OrbAudioProcessorEditor::LumoraGlobalMouseCloser::LumoraGlobalMouseCloser (OrbAudioProcessorEditor& owner)
    : editor (&owner)
{
}

void OrbAudioProcessorEditor::LumoraGlobalMouseCloser::mouseDown (const juce::MouseEvent&) {}

void OrbAudioProcessorEditor::toggleInfoPanel()
{
    infoPanel.setVisible (! infoPanel.isVisible());
    updateZOrder();
}

void OrbAudioProcessorEditor::setSettingsPanelVisible (bool show)
{
    settingsPanel.setVisible (show);
    updateZOrder();
}

bool OrbAudioProcessorEditor::isClickOutsideInfoPanel (juce::Point<int>) const
{
    return false;
}

void OrbAudioProcessorEditor::setGlobalMouseCloserRegistered (bool registered)
{
    if (registered && ! globalMouseCloserRegistered)
    {
        juce::Desktop::getInstance().addGlobalMouseListener (&globalMouseCloser);
        globalMouseCloserRegistered = true;
    }
    else if (! registered && globalMouseCloserRegistered)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&globalMouseCloser);
        globalMouseCloserRegistered = false;
    }
}
