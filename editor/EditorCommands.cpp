#include "OrbAudioProcessorEditor.h"

#include "InfoKeyListener.h"

// Buttons, editor commands, keyboard shortcuts and click flashes.

void OrbAudioProcessorEditor::buttonClicked (juce::Button*) {}

void OrbAudioProcessorEditor::handleCommandMessage (int) {}

void OrbAudioProcessorEditor::flashButton (juce::Button&, float) {}

void OrbAudioProcessorEditor::flashSlotButton (int) {}

int cycleThreeWayChoice (juce::AudioProcessorValueTreeState&, const juce::String&)
{
    return 0;
}

InfoKeyListener::InfoKeyListener (OrbAudioProcessorEditor& owner) : editor (&owner) {}

bool InfoKeyListener::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}
