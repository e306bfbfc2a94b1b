#include "OrbAudioProcessorEditor.h"

#include "LumStateMenu.h"
#include "StateClipboard.h"

// The A/B slot mirrors, the state menu and the process-wide state clipboard.

bool OrbAudioProcessorEditor::loadSlotMirror (int slot)
{
    juce::ValueTree tree;
    if (slot < 0 || slot > 1 || ! processorRef.getSlotStateTree (slot, tree))
        return false;

    juce::String keys[2];
    processorRef.getSlotPresetNames (keys[0], keys[1]);
    slotPresetKeys[slot] = keys[slot].trim().isEmpty() ? juce::String ("Factory/Default") : keys[slot].trim();

    if (processorRef.slotHasBaseline[slot])
        for (int i = 0; i < ParameterIds::numTracked; ++i)
            slotValues[slot][i] = processorRef.slotBaseline[slot][i];

    slotHasValues[slot] = true;
    slotDirty[slot] = processorRef.slotDirty[slot];
    return true;
}

void OrbAudioProcessorEditor::refreshSlotPresetKey (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    juce::String keys[2];
    processorRef.getSlotPresetNames (keys[0], keys[1]);
    if (keys[slot].trim().isNotEmpty())
        slotPresetKeys[slot] = keys[slot].trim();
}

void OrbAudioProcessorEditor::syncSlotMirror (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    if (! slotHasValues[slot])
    {
        if (! processorRef.slotHasBaseline[slot])
            processorRef.captureSlotBaseline (slot);

        for (int i = 0; i < ParameterIds::numTracked; ++i)
            slotValues[slot][i] = processorRef.slotBaseline[slot][i];
        slotDirty[slot] = processorRef.slotDirty[slot];
        slotHasValues[slot] = processorRef.slotHasBaseline[slot];
    }

    updatePresetDisplay();
}

void OrbAudioProcessorEditor::recaptureSlotMirror (int) {}

void OrbAudioProcessorEditor::reloadSlot (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    if (! loadSlotMirror (slot))
    {
        refreshSlotPresetKey (slot);
        slotDirty[slot] = processorRef.slotDirty[slot];
        slotHasValues[slot] = processorRef.slotHasBaseline[slot];
    }

    updatePresetDisplay();
    repaint();
}

void OrbAudioProcessorEditor::showStateMenu (int, BarButton&) {}

void OrbAudioProcessorEditor::closeStateMenu()
{
    stateMenuCallout = nullptr;
}

bool OrbAudioProcessorEditor::copySlotToOther (int) { return false; }

bool OrbAudioProcessorEditor::copySlotState (int) { return false; }

bool OrbAudioProcessorEditor::pasteSlotState (int) { return false; }

bool OrbAudioProcessorEditor::resetSlot (int) { return false; }

bool OrbAudioProcessorEditor::isPasteableStateBlob (const juce::MemoryBlock&) const { return false; }

StateClipboard& getStateClipboard()
{
    static StateClipboard clipboard;
    return clipboard;
}

LumStateMenu::LumStateMenu (const juce::String& firstButtonText, bool, std::function<void()>, std::function<void()>,
                            std::function<void()>, std::function<void()>)
    : copyToOtherButton (firstButtonText, makeRegularFont (18.0f)),
      copyButton ("Copy state", makeRegularFont (18.0f)),
      pasteButton ("Paste state", makeRegularFont (18.0f)),
      resetButton ("Reset to default", makeRegularFont (18.0f))
{
}

void LumStateMenu::paint (juce::Graphics&) {}

void LumStateMenu::resized() {}

void LumStateMenu::setupButton (BarButton&, std::function<void()>, bool, bool) {}
