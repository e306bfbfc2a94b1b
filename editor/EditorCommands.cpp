/*
 * Turns the editor's button clicks, shortcut letters and keys passed in by the host into actions
 * on the processor and its parameters. buttonClicked routes each button, and handleCommandMessage
 * runs the numbered commands that InfoKeyListener maps from letters and Shift with an arrow. The
 * preset step commands go back through buttonClicked, so a key flashes like a click. Every
 * parameter step is wrapped in a begin, set and end gesture. A single overlay, buttonFlash, moves
 * to whichever button flashes last.
 */
#include "OrbAudioProcessorEditor.h"

#include "InfoKeyListener.h"
#include "ManualLinks.h"

#include <algorithm>

// Buttons, editor commands, keyboard shortcuts and click flashes.

namespace
{
// Flash timings in milliseconds and overlay strengths for buttonFlash.show; showFlash clamps every
// alpha to 0..1.
constexpr int flashFadeInMs = 60;
constexpr int flashFadeOutMs = 260;
constexpr float clickFlashAlpha = 0.4f;
constexpr float slotFlashAlpha = 0.4f;
const juce::Colour slotFlashColour { 0xFFB84444 };

// One step of a parameter inside its own change gesture, so the host records one edit.
void setInOneGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}
} // namespace

//==============================================================================
void OrbAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    // The preset name button opens the browser instead of flashing; every other BarButton flashes
    // white before its action runs.
    if (dynamic_cast<BarButton*> (button) != nullptr && button != &presetNameButton)
        flashButton (*button, clickFlashAlpha);

    if (button == &slotAButton)
        switchToSlot (0);
    else if (button == &slotBButton)
        switchToSlot (1);
    else if (button == &previousPresetButton)
        stepPreset (-1);
    else if (button == &nextPresetButton)
        stepPreset (+1);
    else if (button == &presetNameButton)
        togglePresetBrowser();
    else if (button == &manualButton)
        ManualLinks::openInBrowser (ManualLinks::manualAddress (ManualLinks::getModuleFile()));
    else if (button == &websiteButton)
        ManualLinks::openInBrowser (ManualLinks::websiteAddress (ManualLinks::configuredWebsite, ManualLinks::getModuleFile()));
    else if (button == &shortcutsButton)
    {
        // Only the processor's flag changes; wantsKeys and InfoKeyListener read it on every key.
        processorRef.uiShortcutsEnabled = ! processorRef.uiShortcutsEnabled;
        updateShortcutsButton();
    }
    else if (button == &limiterModeButton)
    {
        // Steps the limiter choice 0, 1, 2, 0 as one host edit, then redraws its display from the
        // new value.
        cycleThreeWayChoice (processorRef.parameters, ParameterIds::limiterButton);
        updateLimiterDisplay();
    }
    else if (button == &channelModeButton)
    {
        // The attachment changes the parameter after this listener has run.
        juce::MessageManager::callAsync ([editor = juce::WeakReference<juce::Component> (this)]
        {
            // The weak reference is null once the editor has been deleted, so a late message then
            // does nothing.
            if (auto* self = dynamic_cast<OrbAudioProcessorEditor*> (editor.get()))
                self->updateChannelModeDisplay();
        });
    }
}

void OrbAudioProcessorEditor::switchToSlot (int wanted)
{
    if (wanted == 0)
        processorRef.switchToSlotA();
    else
        processorRef.switchToSlotB();

    // A switch the processor refused leaves its slot active: the marks follow it.
    const int slot = processorRef.isStateA ? 0 : 1;
    // Example: asking for B while the processor keeps A leaves isStateA true, so slot is 0 and A
    // stays marked.
    slotAButton.setActive (slot == 0);
    slotBButton.setActive (slot == 1);
    currentSlot = slot;
    refreshSlotPresetKey (slot);
    syncSlotMirror (slot);
    updatePresetDisplay();
}

void OrbAudioProcessorEditor::handleCommandMessage (int commandId)
{
    switch (commandId)
    {
        case toggleSettingsCommand:
        {
            // The button's state is set without notifying its listeners; setSettingsPanelVisible
            // does the showing or hiding.
            const bool show = ! settingsToggleButton.getToggleState();
            settingsToggleButton.setToggleState (show, juce::dontSendNotification);
            setSettingsPanelVisible (show);
            break;
        }

        case switchSlotCommand:
            // Switches to whichever slot is not active, along the same path as the slot buttons
            // but without their flash.
            switchToSlot (processorRef.isStateA ? 1 : 0);
            break;

        case toggleBypassCommand:
            // Values below 0.5 count as off: 0.3 becomes 1 and 0.7 becomes 0. With no bypass
            // parameter the key does nothing.
            if (bypassParameter != nullptr)
                setInOneGesture (*bypassParameter, bypassParameter->getValue() < 0.5f ? 1.0f : 0.0f);
            break;

        case copySlotCommand:
            // A refused copy shows nothing: a flash would tell the user it worked.
            copySlotToOther (processorRef.isStateA ? 0 : 1);
            break;

        case togglePresetBrowserCommand:
            togglePresetBrowser();
            break;

        case nextPresetCommand:
            // Going through buttonClicked gives the key the same flash and preset step as a click.
            buttonClicked (&nextPresetButton);
            break;

        case previousPresetCommand:
            buttonClicked (&previousPresetButton);
            break;

        default:
            break;
    }
}

//==============================================================================
void OrbAudioProcessorEditor::flashButton (juce::Button& button, float alpha)
{
    showFlash (button, juce::Colours::white, alpha, 1);
}

void OrbAudioProcessorEditor::flashSlotButton (int slot)
{
    // Any value other than 0 or 1 means the inactive slot: with A active, -1 flashes B.
    if (slot != 0 && slot != 1)
        slot = processorRef.isStateA ? 1 : 0;

    showFlash (slot == 0 ? slotAButton : slotBButton, slotFlashColour, slotFlashAlpha, 2);
}

void OrbAudioProcessorEditor::showFlash (juce::Button& button, juce::Colour colour, float alpha, int pulses)
{
    buttonFlash.setOverlayColour (colour);

    // The overlay takes a bar button's own corner rounding so that it covers that shape; any other
    // button gets 12-pixel corners all round.
    if (auto* bar = dynamic_cast<BarButton*> (&button))
    {
        buttonFlash.setCornerSize (bar->cornerSize);
        buttonFlash.setRoundedCorners (bar->roundTopLeft, bar->roundTopRight, bar->roundBottomRight, bar->roundBottomLeft);
    }
    else
    {
        buttonFlash.setCornerSize (12.0f);
        buttonFlash.setRoundedCorners (true, true, true, true);
    }

    // The overlay becomes a sibling of the button, because the button's bounds are in its parent's
    // coordinates. It is moved only when the flashed button has a different parent than the last
    // one.
    auto* parent = button.getParentComponent() != nullptr ? button.getParentComponent() : this;
    if (buttonFlash.getParentComponent() != parent)
    {
        if (auto* oldParent = buttonFlash.getParentComponent())
            oldParent->removeChildComponent (&buttonFlash);
        parent->addAndMakeVisible (buttonFlash, -1);
    }

    buttonFlash.setBounds (button.getBounds());
    buttonFlash.toFront (false);
    buttonFlash.show (flashFadeInMs, flashFadeOutMs, juce::jlimit (0.0f, 1.0f, alpha), pulses);
    // The flash may now cover an open dialog, so the top dialog is put back above it.
    bringTopDialogToFront();
}

//==============================================================================
int cycleThreeWayChoice (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    auto* parameter = state.getParameter (parameterId);

    int index = 0;
    // A choice parameter gives its index directly; any other parameter is converted to its plain
    // value and rounded.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        index = choice->getIndex();
    else if (parameter != nullptr)
        index = juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue()));

    // The index is clamped before the step: 2 wraps to 0, and 5 is clamped to 2 and also gives 0.
    // With no parameter the index stays 0, so 1 is returned and nothing changes.
    const int next = (juce::jlimit (0, 2, index) + 1) % 3;

    if (parameter != nullptr)
        setInOneGesture (*parameter, parameter->convertTo0to1 ((float) next));

    return next;
}

//==============================================================================
InfoKeyListener::InfoKeyListener (OrbAudioProcessorEditor& owner) : editor (&owner) {}

int InfoKeyListener::commandForKey (const juce::KeyPress& key)
{
    // Letters match in either case, so Shift with A also switches slots. Letters are checked
    // before the arrows.
    switch (juce::CharacterFunctions::toLowerCase (key.getTextCharacter()))
    {
        case 'i': return OrbAudioProcessorEditor::toggleSettingsCommand;
        case 'a': return OrbAudioProcessorEditor::switchSlotCommand;
        case 'b': return OrbAudioProcessorEditor::toggleBypassCommand;
        case 'c': return OrbAudioProcessorEditor::copySlotCommand;
        case 'p': return OrbAudioProcessorEditor::togglePresetBrowserCommand;
        default: break;
    }

    // An arrow acts only with Shift held; 0 means no command.
    if (key.getModifiers().isShiftDown())
    {
        if (key.getKeyCode() == juce::KeyPress::rightKey)
            return OrbAudioProcessorEditor::nextPresetCommand;
        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return OrbAudioProcessorEditor::previousPresetCommand;
    }

    return 0;
}

bool InfoKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* owner = editor.getComponent();
    if (owner == nullptr)
        return false;

    // While a dialog is open no key acts behind its back (its answer would land on a
    // different slot than the one it asked about): a key from outside goes into the
    // dialog, and none becomes a shortcut.
    if (owner->embeddedDialogCount > 0 && owner->topEmbeddedDialog != nullptr)
        return owner->passKeyToTopDialog (key);

    // Returning false while text is typed, or while shortcuts are off, leaves the key to the other
    // handlers.
    if (owner->isTextEditorFocused() || ! owner->processorRef.uiShortcutsEnabled)
        return false;

    const auto command = commandForKey (key);
    if (command == 0)
        return false;

    owner->handleCommandMessage (command);
    return true;
}

//==============================================================================
bool OrbAudioProcessorEditor::wantsKeys() const
{
    // A call-out counts only while it still exists and is on screen.
    const auto isOpen = [] (const juce::Component::SafePointer<juce::Component>& callout)
    { return callout != nullptr && callout->isShowing(); };

    // The editor asks for keys whenever something can use them: a dialog, an open call-out or the
    // shortcuts.
    return embeddedDialogCount > 0 || isOpen (presetCallout) || isOpen (stateMenuCallout)
           || processorRef.uiShortcutsEnabled;
}

bool OrbAudioProcessorEditor::keyFromHost (const juce::KeyPress& key, bool isDown)
{
    // Shift may be let go before the letter: a release is known by its letter alone.
    const auto code = (int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) key.getKeyCode());
    const auto inUse = std::find (hostKeysInUse.begin(), hostKeysInUse.end(), code);
    // A release counts as used only when its press was, and the key is forgotten then; a key that
    // is already held is never stored twice.
    if (! isDown)
    {
        if (inUse == hostKeysInUse.end())
            return false;

        hostKeysInUse.erase (inUse);
        return true;
    }

    if (hostKeyboardFocus != nullptr)
        hostKeyboardFocus->keyArrivesThroughView();

    // The same order as a key typed into the window: the focused control and its
    // parents, then the editor's own keys.
    bool used = false;
    for (auto* target = keyTargetFromHost(); target != nullptr && target != this;)
    {
        // A handler may delete its own component, for example by closing a dialog; the weak
        // reference stops the walk before a deleted parent is read.
        const juce::WeakReference<juce::Component> alive (target);
        used = target->keyPressed (key);
        if (used || alive == nullptr)
            break;
        target = target->getParentComponent();
    }

    // The shortcut listener runs only when no control used the key.
    used = used || keyListener->keyPressed (key, this);
    if (used && inUse == hostKeysInUse.end())
        hostKeysInUse.push_back (code);
    return used;
}

juce::Component* OrbAudioProcessorEditor::keyTargetFromHost() const
{
    // The focused component counts only when it lies inside this editor.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); isParentOf (focused))
        return focused;

    // Keys through the view leave the window without the focus: they go where an
    // open call-out would have put it.
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (! isParentOf (modal))
        return nullptr;

    // Example: with a modal call-out open, the key goes to the component its traverser would focus
    // first, or to the call-out itself when there is none.
    const auto traverser = modal->createKeyboardFocusTraverser();
    auto* inside = traverser != nullptr ? traverser->getDefaultComponent (modal) : nullptr;
    return inside != nullptr ? inside : modal;
}
