/*
 * Keeps the editor's mirror of the processor's two A/B slots and runs the right-click state menu
 * that copies, pastes or resets a slot. Each mirror holds a preset key, a dirty flag and one
 * normalised value per tracked parameter. A mirror is filled from the processor's baseline when
 * the slot has one, and otherwise from the PARAM values in the slot's state tree. activeSlotInSync
 * compares every mirror field with the processor and reloads the mirrors on any mismatch, so each
 * menu action calls it first. The state clipboard is one function-local static shared by all
 * editors in the module, and it is read and written only under its lock.
 */
#include "OrbAudioProcessorEditor.h"

#include "CallOutLauncher.h"
#include "ExactCompare.h"
#include "LumStateMenu.h"
#include "PlainNumber.h"
#include "SlotBlob.h"
#include "StateClipboard.h"

#include <cmath>
#include <optional>

// The A/B slot mirrors, the state menu and the process-wide state clipboard.

namespace
{
// The menu is 128 px high, and resized gives each of its four buttons up to 32 px, so the four
// rows fill it exactly.
constexpr int stateMenuWidth = 160;
constexpr int stateMenuHeight = 128;
// The call-out starts fully transparent and fades in over this many milliseconds.
constexpr int stateMenuFadeMs = 150;
// These are the alpha values passed to flashButton on the slot button after a successful copy,
// paste or reset.
constexpr float copyFlashAlpha = 0.3f;
constexpr float pasteFlashAlpha = 0.35f;
constexpr float resetFlashAlpha = 0.3f;

// Maps any index to a valid slot instead of rejecting it: zero or below becomes 0 and everything
// else becomes 1, so -3 gives 0 and 7 gives 1.
int clampSlot (int slot) { return slot <= 0 ? 0 : 1; }

// The first PARAM node with this id, a node before its children.
juce::ValueTree findParamNode (const juce::ValueTree& tree, const juce::String& id)
{
    // The search is depth-first and checks a node before its children, so the first match in that
    // order wins. When nothing matches, the result is an invalid tree.
    if (tree.hasType ("PARAM") && tree.getProperty ("id").toString() == id)
        return tree;

    for (const auto& child : tree)
        if (auto found = findParamNode (child, id); found.isValid())
            return found;

    return {};
}

// The stored value of a parameter in a slot tree, when it holds a usable number.
std::optional<float> readStoredParameterValue (const juce::ValueTree& tree, const juce::String& id)
{
    // A missing node, or a node without a "value" property, gives no value, and the caller then
    // falls back to the parameter's live value.
    const auto node = findParamNode (tree, id);
    if (! node.isValid() || ! node.hasProperty ("value"))
        return {};

    const auto& stored = node.getProperty ("value");
    double value = 0.0;

    // String values go through PlainNumber::read, and text it cannot parse gives no value. Any
    // other var is converted straight to double.
    if (stored.isString())
    {
        const auto number = PlainNumber::read (stored.toString());
        if (! number.has_value())
            return {};
        value = *number;
    }
    else
    {
        value = (double) stored;
    }

    // Finiteness is checked after narrowing to float, so a double too large for float, such as
    // 1e300, becomes infinity here and is rejected.
    const auto asFloat = (float) value;
    if (! std::isfinite (asFloat))
        return {};
    return asFloat;
}

float normalisedForMirror (const juce::RangedAudioParameter& parameter, float stored)
{
    // convertTo0to1 gives the normalised value. NaN, infinity and negatives become 0, and anything
    // above 1 is capped at 1.
    auto v = parameter.convertTo0to1 (stored);
    if (! std::isfinite (v) || v < 0.0f)
        v = 0.0f;
    v = juce::jmin (v, 1.0f);
    // After the clamp, v lies in [0, 1], so this only turns a tiny positive value such as 1e-13
    // into exactly 0.0f.
    return std::abs (v) < 1.0e-12f ? 0.0f : v;
}

juce::String keyOrDefault (const juce::String& key)
{
    // The key is trimmed, and a blank or whitespace-only key becomes SlotBlob::defaultPresetKey.
    // Both sides of the key comparison in slotMirrorsMatchProcessor go through this, so "" and the
    // default key count as equal.
    const auto trimmed = key.trim();
    return trimmed.isEmpty() ? juce::String (SlotBlob::defaultPresetKey) : trimmed;
}
} // namespace

//==============================================================================
bool OrbAudioProcessorEditor::loadSlotMirror (int slot)
{
    juce::ValueTree tree;
    // Returns false, leaving the mirror untouched, for a slot outside 0..1 or when the processor
    // gives no state tree.
    if (slot < 0 || slot > 1 || ! processorRef.getSlotStateTree (slot, tree))
        return false;

    juce::String keys[2];
    processorRef.getSlotPresetNames (keys[0], keys[1]);
    slotPresetKeys[slot] = keyOrDefault (keys[slot]);

    // A processor baseline takes priority over the stored tree and is copied value for value.
    if (processorRef.slotHasBaseline[slot])
    {
        for (int i = 0; i < ParameterIds::numTracked; ++i)
            slotValues[slot][i] = processorRef.slotBaseline[slot][i];
    }
    else
    {
        for (int i = 0; i < ParameterIds::numTracked; ++i)
        {
            // A tracked parameter that was not found mirrors as 0. A parameter with no usable
            // stored value mirrors its current live normalised value.
            const auto* parameter = slotParameters[i];
            if (parameter == nullptr)
            {
                slotValues[slot][i] = 0.0f;
                continue;
            }

            const auto stored = readStoredParameterValue (tree, parameter->getParameterID());
            slotValues[slot][i] = stored.has_value() ? normalisedForMirror (*parameter, *stored) : parameter->getValue();
        }
    }

    slotHasValues[slot] = true;
    // The dirty flag always comes from the processor, whichever source the values came from.
    slotDirty[slot] = processorRef.slotDirty[slot];
    return true;
}

void OrbAudioProcessorEditor::refreshSlotPresetKey (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    juce::String keys[2];
    processorRef.getSlotPresetNames (keys[0], keys[1]);
    // Unlike keyOrDefault, a blank processor name keeps the key already held rather than replacing
    // it with the default.
    if (keys[slot].trim().isNotEmpty())
        slotPresetKeys[slot] = keys[slot].trim();
}

void OrbAudioProcessorEditor::syncSlotMirror (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    // Only an empty mirror is filled here. A mirror that already has values is left as it is, and
    // only the preset display is refreshed.
    if (! slotHasValues[slot])
    {
        slotPresetKeys[slot] = keyOrDefault (slotPresetKeys[slot]);

        // A baseline is captured in the processor first when it has none, so that
        // takeProcessorBaseline copies something.
        if (! processorRef.slotHasBaseline[slot])
            processorRef.captureSlotBaseline (slot);

        takeProcessorBaseline (slot);
    }

    updatePresetDisplay();
}

void OrbAudioProcessorEditor::recaptureSlotMirror (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    // The baseline is captured again whether or not one exists, and the mirror is then overwritten
    // from it. takeProcessorBaseline sets slotHasValues once more from the processor.
    slotHasValues[slot] = false;
    processorRef.captureSlotBaseline (slot);
    takeProcessorBaseline (slot);
    updatePresetDisplay();
}

void OrbAudioProcessorEditor::takeProcessorBaseline (int slot)
{
    // There is no range check here, so callers must pass 0 or 1. The values are copied even when
    // the processor has no baseline, and slotHasValues then follows the processor's flag.
    for (int i = 0; i < ParameterIds::numTracked; ++i)
        slotValues[slot][i] = processorRef.slotBaseline[slot][i];
    slotDirty[slot] = processorRef.slotDirty[slot];
    slotHasValues[slot] = processorRef.slotHasBaseline[slot];
}

int OrbAudioProcessorEditor::activeSlotInSync()
{
    // The mirrors are reloaded only on a mismatch, and the active slot is returned afterwards.
    // This is why every menu action starts with this call.
    if (! slotMirrorsMatchProcessor())
        takeSlotsFromProcessor();

    return currentSlot;
}

bool OrbAudioProcessorEditor::slotMirrorsMatchProcessor() const
{
    // A change of the active slot in the processor is enough to count as out of sync.
    if (currentSlot != (processorRef.isStateA ? 0 : 1))
        return false;

    juce::String keys[2];
    processorRef.getSlotPresetNames (keys[0], keys[1]);

    for (int slot = 0; slot < 2; ++slot)
    {
        if (keyOrDefault (slotPresetKeys[slot]) != keyOrDefault (keys[slot]) || slotDirty[slot] != processorRef.slotDirty[slot])
            return false;

        // Without a baseline the mirror holds the slot's stored values, which only
        // the processor's change reaction replaces.
        if (processorRef.slotHasBaseline[slot])
        {
            // With a baseline, an empty mirror or any value that is not bit-for-bit equal
            // (isExactly) counts as a mismatch. Even a difference in the last float bit forces a
            // reload.
            if (! slotHasValues[slot])
                return false;

            for (int i = 0; i < ParameterIds::numTracked; ++i)
                if (! isExactly (slotValues[slot][i], processorRef.slotBaseline[slot][i].load()))
                    return false;
        }
    }

    return true;
}

void OrbAudioProcessorEditor::reloadSlot (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    // When the full load fails, the key, dirty flag and baseline are taken straight from the
    // processor. Without a baseline, the mirror values stay as they were.
    if (! loadSlotMirror (slot))
    {
        refreshSlotPresetKey (slot);
        slotDirty[slot] = processorRef.slotDirty[slot];
        slotHasValues[slot] = processorRef.slotHasBaseline[slot];
        if (slotHasValues[slot])
            for (int i = 0; i < ParameterIds::numTracked; ++i)
                slotValues[slot][i] = processorRef.slotBaseline[slot][i];
    }

    updatePresetDisplay();
    repaint();
}

//==============================================================================
void OrbAudioProcessorEditor::showStateMenu (int slot, BarButton& slotButton)
{
    // Nothing opens while the editor is being torn down.
    if (isClosing)
        return;

    const int s = clampSlot (slot);

    // An open state menu is closed first, and so is the preset browser, so at most one of these
    // call-outs is shown at a time.
    if (dynamic_cast<juce::CallOutBox*> (stateMenuCallout.getComponent()) != nullptr && stateMenuCallout->isShowing())
        closeStateMenu();
    closePresetBrowser();

    // The blob is copied under the clipboard lock and validated outside it. The paste button
    // reflects this check at opening time only, and pasteSlotState checks again.
    juce::MemoryBlock copied;
    {
        auto& clipboard = getStateClipboard();
        const juce::ScopedLock lock (clipboard.lock);
        copied = SlotBlob::copyOf (clipboard.stateBlob);
    }
    const bool canPaste = isPasteableStateBlob (copied);

    // Each action holds the editor weakly: the menu may outlive it.
    const auto withEditor = [safeThis = juce::Component::SafePointer<OrbAudioProcessorEditor> (this)] (auto action)
    {
        // The wrapper turns each action into a closure that does nothing once the editor is gone.
        return [safeThis, action]
        {
            if (auto* self = safeThis.getComponent())
                action (*self);
        };
    };

    // The first button's text depends on the slot: slot 0 offers copying A to B, and slot 1 offers
    // copying B to A.
    auto menu = std::make_unique<LumStateMenu> (
        s == 0 ? "Copy A to B" : "Copy B to A", canPaste,
        withEditor ([s] (OrbAudioProcessorEditor& self) { self.copySlotToOther (s); }),
        withEditor ([s] (OrbAudioProcessorEditor& self)
                    {
                        if (self.copySlotState (s))
                            self.flashButton (self.getSlotButton (s), copyFlashAlpha);
                    }),
        withEditor ([s] (OrbAudioProcessorEditor& self)
                    {
                        if (self.pasteSlotState (s))
                            self.flashButton (self.getSlotButton (s), pasteFlashAlpha);
                    }),
        withEditor ([s] (OrbAudioProcessorEditor& self)
                    {
                        if (self.resetSlot (s))
                            self.flashButton (self.getSlotButton (s), resetFlashAlpha);
                    }));
    menu->setSize (stateMenuWidth, stateMenuHeight);

    // The call-out is anchored to the slot button's bounds, moved up 12 px.
    const auto area = slotButton.getBounds().translated (0, -12);
    auto& box = launchCallOut (std::move (menu), area, *this, isInHostWindow(), mayTakeKeyboardFocus());
    box.setLookAndFeel (calloutLookAndFeel.get());
    box.setArrowSize (0.0f);
    // The editor listens to the box. closeStateMenu removes this listener and the look-and-feel
    // before dismissing the box.
    box.addComponentListener (this);
    box.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, stateMenuFadeMs);

    // Stored as the current state menu so that closeStateMenu, updateZOrder and the next
    // showStateMenu can find it.
    stateMenuCallout = &box;
    updateZOrder();
}

void OrbAudioProcessorEditor::closeStateMenu()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    // Components are touched only on the message thread. On any other thread, only the pointer is
    // cleared.
    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
    {
        if (auto* box = dynamic_cast<juce::CallOutBox*> (stateMenuCallout.getComponent()))
        {
            // The fade-in is cancelled before the box is dismissed.
            juce::Desktop::getInstance().getAnimator().cancelAnimation (box, true);
            box->removeComponentListener (this);
            box->setLookAndFeel (nullptr);
            box->dismiss();
        }
    }

    stateMenuCallout = nullptr;
}

BarButton& OrbAudioProcessorEditor::getSlotButton (int slot)
{
    // There is no clamp here: any value other than 0, for example 5, gives the B button.
    return slot == 0 ? slotAButton : slotBButton;
}

bool OrbAudioProcessorEditor::copySlotToOther (int slot)
{
    activeSlotInSync();
    const int from = clampSlot (slot);
    // The target is always the other slot, so slot 0 copies into 1, and an out-of-range 5 clamps
    // to 1 and copies into 0.
    const int to = 1 - from;
    if (! processorRef.copySlot (from, to))
        return false;

    // Only the target slot's mirror is reloaded, and only its button flashes.
    reloadSlot (to);
    flashSlotButton (to);
    return true;
}

bool OrbAudioProcessorEditor::copySlotState (int slot)
{
    activeSlotInSync();
    const int s = clampSlot (slot);

    juce::MemoryBlock blob;
    // The blob comes from the processor, but the key, flags and values come from the editor's
    // mirror, which activeSlotInSync has just aligned.
    if (! processorRef.getSlotBlob (s, blob))
        return false;

    const auto key = keyOrDefault (slotPresetKeys[s]);
    std::vector<float> values (std::begin (slotValues[s]), std::end (slotValues[s]));

    auto& clipboard = getStateClipboard();
    // All five fields are written under one lock, so a paste in any editor reads a consistent set.
    const juce::ScopedLock lock (clipboard.lock);
    clipboard.stateBlob = std::move (blob);
    clipboard.presetKey = key;
    clipboard.dirty = slotDirty[s];
    clipboard.hasValues = slotHasValues[s];
    clipboard.values = std::move (values);
    return true;
}

bool OrbAudioProcessorEditor::pasteSlotState (int slot)
{
    activeSlotInSync();
    const int s = clampSlot (slot);

    juce::MemoryBlock blob;
    juce::String key;
    bool dirty = false, hasValues = false;
    std::vector<float> values;
    {
        auto& clipboard = getStateClipboard();
        const juce::ScopedLock lock (clipboard.lock);
        blob = SlotBlob::copyOf (clipboard.stateBlob);
        key = clipboard.presetKey;
        dirty = clipboard.dirty;
        hasValues = clipboard.hasValues;
        values = clipboard.values;
    }

    // The blob is validated again because the clipboard may have changed since the menu opened. If
    // validation fails or storeSlotBlob fails, the slot info is not set.
    if (! isPasteableStateBlob (blob) || ! processorRef.storeSlotBlob (s, blob))
        return false;

    // The key, dirty flag and values travel with the blob, and a blank key becomes the default
    // key.
    processorRef.setSlotInfo (s, keyOrDefault (key), dirty, hasValues, values);
    reloadSlot (s);
    return true;
}

bool OrbAudioProcessorEditor::resetSlot (int slot)
{
    activeSlotInSync();
    const int s = clampSlot (slot);
    // If the processor refuses the reset, the mirror is not reloaded.
    if (! processorRef.resetSlotToDefaults (s))
        return false;

    reloadSlot (s);
    return true;
}

bool OrbAudioProcessorEditor::isPasteableStateBlob (const juce::MemoryBlock& blob) const
{
    // Empty blobs and blobs larger than SlotBlob::maxBlobBytes are rejected before the processor's
    // own validation.
    return blob.getSize() >= 1 && blob.getSize() <= SlotBlob::maxBlobBytes && processorRef.isValidSlotBlob (blob);
}

//==============================================================================
StateClipboard& getStateClipboard()
{
    // Created on first use and shared by every editor in the module, so a state copied in one
    // editor instance can be pasted in another.
    static StateClipboard clipboard;
    return clipboard;
}

//==============================================================================
LumStateMenu::LumStateMenu (const juce::String& firstButtonText, bool canPaste, std::function<void()> copyToOther,
                            std::function<void()> copyState, std::function<void()> pasteState, std::function<void()> reset)
    : copyToOtherButton (firstButtonText, makeRegularFont (18.0f)),
      copyButton ("Copy state", makeRegularFont (18.0f)),
      pasteButton ("Paste state", makeRegularFont (18.0f)),
      resetButton ("Reset to default", makeRegularFont (18.0f))
{
    // Not opaque, and paint draws nothing, so only the buttons are drawn and whatever lies behind
    // the menu shows through.
    setOpaque (false);
    // Only the first button rounds its top corners and only the last rounds its bottom corners, so
    // the stack reads as one rounded shape.
    setupButton (copyToOtherButton, std::move (copyToOther), true, false);
    setupButton (copyButton, std::move (copyState), false, false);
    setupButton (pasteButton, std::move (pasteState), false, false);
    setupButton (resetButton, std::move (reset), false, true);
    // Paste starts disabled when the clipboard held no valid blob when the menu opened.
    pasteButton.setEnabled (canPaste);
}

void LumStateMenu::paint (juce::Graphics&) {}

void LumStateMenu::resized()
{
    auto area = getLocalBounds();
    for (auto* button : { &copyToOtherButton, &copyButton, &pasteButton, &resetButton })
        button->setBounds (area.removeFromTop (juce::jmin (32, area.getHeight())));
}

void LumStateMenu::setupButton (BarButton& button, std::function<void()> action, bool topCorners, bool bottomCorners)
{
    addAndMakeVisible (button);
    button.drawOutline = false;
    button.lightText = true;
    button.justification = juce::Justification::centredLeft;
    button.textInset = 16;
    button.hoverBackground = true;
    button.repaint();
    button.setCornerSize (12.0f);
    button.setRoundedCorners (topCorners, topCorners, bottomCorners, bottomCorners);

    // After the action runs, the menu is reached through its SafePointer to dismiss the enclosing
    // call-out. If the menu is gone by then, nothing is dismissed.
    button.onClick = [menu = juce::Component::SafePointer<LumStateMenu> (this), action = std::move (action)]
    {
        if (action)
            action();

        if (menu != nullptr)
            if (auto* box = menu->findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
    };
}
