/*
 * Tests for the editor's command messages, button clicks, flash overlay and A/B slot operations,
 * run on a stepped fixture without a display. The helper struct and `expectFlash` compare the
 * single shared `buttonFlash` overlay against an expected look. `EditorCommandTest` adds helpers
 * that read slot marks, force a counted modification and make slot copies fail. `step` advances
 * the editor's time, so pulse timings can be checked. The state clipboard is shared by every
 * editor in the process, so copies made in one instance can be pasted into another. The tests
 * start from slot A active with drive at 18.
 */
#include "EditorFixture.h"
#include "GestureCounter.h"

#include "ConfirmDialog.h"
#include "LumStateMenu.h"
#include "SlotBlob.h"
#include "StateClipboard.h"

// Editor commands, button clicks, flashes and the A/B slot operations, without a display.

namespace
{
using Editor = OrbAudioProcessorEditor;

// Everything a flash leaves on the one overlay.
struct FlashLook
{
    // The component the overlay is attached to: the editor itself, the settings panel or the info
    // panel, depending on which button flashed.
    juce::Component* parent;
    juce::Rectangle<int> bounds;
    juce::uint32 colour;
    float targetAlpha;
    // Compared with `repeatsLeft` right after the flash starts: copy flashes use 2 pulses, clicks
    // and arrow commands use 1.
    int pulses;
    float cornerSize;
    // Which corners are rounded: the arrow buttons round only their outer side, all other checked
    // buttons round all four.
    bool topLeft, topRight, bottomRight, bottomLeft;
};

// Checks the overlay right after a flash begins. The fade times of 60 ms in and 260 ms out are the
// same for every flash, so one pulse lasts 320 ms, and the `step` timings below rely on that.
void expectFlash (const EphemeralOverlay& flash, const FlashLook& expected)
{
    EXPECT_TRUE (flash.isVisible());
    EXPECT_EQ (flash.getParentComponent(), expected.parent);
    EXPECT_EQ (flash.getBounds(), expected.bounds);
    EXPECT_EQ (flash.overlayColour.getARGB(), expected.colour);
    EXPECT_FLOAT_EQ (flash.targetAlpha, expected.targetAlpha);
    EXPECT_EQ (flash.repeatsLeft, expected.pulses);
    EXPECT_EQ (flash.fadeInMs, 60);
    EXPECT_EQ (flash.fadeOutMs, 260);
    EXPECT_FLOAT_EQ (flash.cornerSize, expected.cornerSize);
    EXPECT_EQ (flash.roundTopLeft, expected.topLeft);
    EXPECT_EQ (flash.roundTopRight, expected.topRight);
    EXPECT_EQ (flash.roundBottomRight, expected.bottomRight);
    EXPECT_EQ (flash.roundBottomLeft, expected.bottomLeft);
}

// Adds helpers on top of the stepped editor fixture. Its `storedDrive` reads a slot's stored
// drive, while the `drive` helper here reads the live one.
class EditorCommandTest : public SteppedEditorFixture
{
protected:
    float drive() { return get (ParameterIds::orbDriveDb); }

    // True only when the editor's `currentSlot`, both slot buttons' active marks and the
    // processor's `isStateA` all agree on the slot. A mismatch between editor and processor
    // therefore fails the check.
    bool marksShow (int slot)
    {
        return editor->currentSlot == slot && editor->slotAButton.active == (slot == 0)
               && editor->slotBButton.active == (slot == 1) && processor->isStateA == (slot == 0);
    }

    // A change the processor counts as a modification (its settling window after a load is over).
    void modify (const juce::String& id, float plainValue)
    {
        // Zeroing `dirtySuppressUntilMs` ends the settling window, so the following `set` marks
        // the slot dirty instead of being ignored as part of a load.
        processor->dirtySuppressUntilMs = 0;
        set (id, plainValue);
    }

    // A live state too large for a slot blob: every copy of the active slot is refused.
    void makeSlotCopiesFail()
    {
        // The padding property becomes part of the live state tree, so every later serialization
        // of the active slot grows past the size a slot blob accepts.
        processor->parameters.state.setProperty ("padding", juce::String::repeatedString ("x", 1100000), nullptr);
    }
};
} // namespace

TEST_F (EditorCommandTest, SettingsCommandTogglesThePanelAndThePlusButtonTogether)
{
    // Starting closed, three commands open, close and reopen the panel. Each toggle also swaps the
    // button text between "+" and "-".
    for (const bool open : { true, false, true })
    {
        editor->handleCommandMessage (65233);
        EXPECT_EQ (editor->settingsPanel.isVisible(), open);
        EXPECT_EQ (editor->settingsToggleButton.getToggleState(), open);
        EXPECT_EQ (editor->settingsToggleButton.getButtonText(), open ? "-" : "+");
    }
}

TEST_F (EditorCommandTest, OpeningTheSettingsPanelShowsCurrentValuesAtOnce)
{
    // Changed by the host between two frames of the editor's timer.
    set (ParameterIds::limiterButton, 2.0f);
    set (ParameterIds::wetPolarity, 1.0f);
    // No `step` ran since the `set`, so the button still shows the old text. The checks after
    // opening prove the panel refreshes on open rather than waiting for the timer.
    ASSERT_EQ (editor->limiterModeButton.getButtonText(), "OFF");

    editor->handleCommandMessage (65233);
    // Limiter index 2 shows AGGRO and polarity 1 shows PH 180.
    EXPECT_EQ (editor->limiterModeButton.getButtonText(), "AGGRO");
    EXPECT_EQ (editor->polarityButton.getButtonText(), "PH 180");
}

TEST_F (EditorCommandTest, SwitchCommandFollowsTheProcessorsActiveSlot)
{
    // From slot A the switch command goes to B.
    editor->handleCommandMessage (65234);
    EXPECT_TRUE (marksShow (1));

    // The processor switched behind the editor's back: the command still goes to the other slot.
    processor->switchToSlotA();
    // The editor still marks B while the processor is on A. The command reads the processor's slot
    // and goes to B, and `marksShow(1)` also proves the editor's marks were brought back in line.
    editor->handleCommandMessage (65234);
    EXPECT_TRUE (marksShow (1));

    editor->handleCommandMessage (65234);
    EXPECT_TRUE (marksShow (0));
}

TEST_F (EditorCommandTest, BypassCommandTogglesInOneGestureEach)
{
    // Counts begin and end gesture calls on the bypass parameter. Each toggle must produce exactly
    // one of each.
    GestureCounter gestures (param (ParameterIds::bypassOn));

    editor->handleCommandMessage (65235);
    EXPECT_FLOAT_EQ (param (ParameterIds::bypassOn).getValue(), 1.0f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    editor->handleCommandMessage (65235);
    EXPECT_FLOAT_EQ (param (ParameterIds::bypassOn).getValue(), 0.0f);
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
}

TEST_F (EditorCommandTest, CopyCommandCopiesTheActiveSlotAndFlashesTheTargetRedTwice)
{
    set (ParameterIds::orbDriveDb, 30.0f);
    editor->handleCommandMessage (65236);

    // Slot B received the copy, while the live drive stays 30 because source slot A remains
    // active.
    EXPECT_FLOAT_EQ (storedDrive (1), 30.0f);
    EXPECT_FLOAT_EQ (drive(), 30.0f);
    // The target is slot B's button at x 422, with a red overlay at alpha 0.4 pulsing twice. Slot
    // A's button sits at x 382, as the copy from B below shows.
    expectFlash (editor->buttonFlash, { editor.get(), { 422, 15, 34, 34 }, 0xFFB84444, 0.4f, 2, 12.0f, true, true, true, true });

    // Two pulses of 60 + 260 ms: still flashing after the first, gone after the second.
    step (336);
    EXPECT_TRUE (editor->buttonFlash.isVisible());
    // 336 ms is past one 320 ms pulse but short of two. Adding another 336 ms reaches 672 ms,
    // which passes both pulses' 640 ms.
    step (336);
    EXPECT_FALSE (editor->buttonFlash.isVisible());

    // From B the copy goes to A.
    editor->handleCommandMessage (65234);
    // After the switch, the live values belong to B, so this change is what the copy stores into
    // A.
    set (ParameterIds::orbDriveDb, 6.0f);
    editor->handleCommandMessage (65236);
    EXPECT_FLOAT_EQ (storedDrive (0), 6.0f);
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (382, 15, 34, 34));
}

TEST_F (EditorCommandTest, RefusedCopyShowsNoFlashAndLeavesTheOtherSlot)
{
    set (ParameterIds::orbDriveDb, 30.0f);
    // The drive change happens before the state is padded, so the refused copy would have carried
    // 30. Slot B keeps its default 18 and no flash starts.
    makeSlotCopiesFail();

    editor->handleCommandMessage (65236);
    EXPECT_FALSE (editor->buttonFlash.isVisible());
    EXPECT_FLOAT_EQ (storedDrive (1), 18.0f);

    // Called directly, a refused copy returns false and still shows no flash.
    EXPECT_FALSE (editor->copySlotToOther (0));
    EXPECT_FALSE (editor->buttonFlash.isVisible());
}

TEST_F (EditorCommandTest, PresetStepCommandsFlashTheirArrowButtons)
{
    // The command's flash lands where the next-preset button sits (x 344), rounded on the right
    // only. The command below flashes the button at x 136, rounded on the left only.
    editor->handleCommandMessage (65243);
    expectFlash (editor->buttonFlash, { editor.get(), { 344, 15, 32, 34 }, 0xFFFFFFFF, 0.4f, 1, 12.0f, false, true, true, false });

    editor->handleCommandMessage (65244);
    expectFlash (editor->buttonFlash, { editor.get(), { 136, 15, 32, 34 }, 0xFFFFFFFF, 0.4f, 1, 12.0f, true, false, false, true });
}

TEST_F (EditorCommandTest, UnknownIdsAndThePresetBrowserCommandTouchNoSlotPanelOrBypass)
{
    // Id 0 and ids adjacent to the handled ones. After each, slot A is still active, the panel is
    // closed, there is no flash and bypass stays off.
    for (const int id : { 0, 65232, 65237, 65241, 65242, 65245 })
    {
        editor->handleCommandMessage (id);
        EXPECT_TRUE (marksShow (0)) << id;
        EXPECT_FALSE (editor->settingsPanel.isVisible()) << id;
        EXPECT_FALSE (editor->buttonFlash.isVisible()) << id;
        EXPECT_FLOAT_EQ (param (ParameterIds::bypassOn).getValue(), 0.0f) << id;
    }
}

TEST_F (EditorCommandTest, ClicksFlashTheirButtonInItsOwnShapeExceptThePresetName)
{
    struct Case
    {
        BarButton* button;
        FlashLook look;
    };
    auto* e = editor.get();
    // The clicks run in order and each moves the single overlay to its own parent. The polarity
    // button's flash lives inside `settingsPanel`, in that panel's local coordinates.
    const Case cases[] = {
        { &e->slotAButton, { e, { 382, 15, 34, 34 }, 0xFFFFFFFF, 0.4f, 1, 12.0f, true, true, true, true } },
        { &e->settingsToggleButton, { e, { 462, 15, 34, 34 }, 0xFFFFFFFF, 0.4f, 1, 12.0f, true, true, true, true } },
        { &e->polarityButton, { &e->settingsPanel, { 56, 104, 60, 32 }, 0xFFFFFFFF, 0.4f, 1, 12.0f, true, true, true, true } },
        { &e->nextPresetButton, { e, { 344, 15, 32, 34 }, 0xFFFFFFFF, 0.4f, 1, 12.0f, false, true, true, false } },
        // Last: after ">" the loaded preset's own flash comes to the front over the name.
        { &e->shortcutsButton, { &e->infoPanel, { 56, 232, 128, 32 }, 0xFFFFFFFF, 0.4f, 1, 12.0f, true, true, true, true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button->getButtonText());
        e->buttonClicked (c.button);
        expectFlash (e->buttonFlash, c.look);
    }

    // The flash stays in front of its new parent's other children.
    EXPECT_EQ (e->buttonFlash.getParentComponent()->getChildren().getLast(), &e->buttonFlash);

    // 400 ms exceeds one 320 ms pulse, so the overlay is hidden before the preset-name click,
    // which must not start one.
    step (400);
    ASSERT_FALSE (e->buttonFlash.isVisible());
    e->buttonClicked (&e->presetNameButton);
    EXPECT_FALSE (e->buttonFlash.isVisible());
}

TEST_F (EditorCommandTest, FlashesNeverCoverAnOpenDialog)
{
    // The confirm dialog is embedded in the editor and tracked by `topEmbeddedDialog`. Its
    // callback is empty.
    LumDialog::showConfirm (editor.get(), "Delete Preset?", "Delete it?", "Delete", "Cancel", {});
    ASSERT_NE (editor->topEmbeddedDialog, nullptr);

    // Both kinds of flash must keep the dialog as the editor's last child, so it is painted above
    // the overlay even though the overlay is visible.
    editor->flashButton (editor->nextPresetButton, 0.4f);
    EXPECT_EQ (editor->getChildren().getLast(), editor->topEmbeddedDialog.getComponent());
    editor->flashSlotButton (1);
    EXPECT_EQ (editor->getChildren().getLast(), editor->topEmbeddedDialog.getComponent());
    EXPECT_TRUE (editor->buttonFlash.isVisible());
}

TEST_F (EditorCommandTest, SlotFlashOfAnInvalidSlotGoesToTheInactiveSlot)
{
    // -1 is not a slot, so the flash goes to the inactive slot: B at x 422 while A is active.
    // After the switch, 7 likewise goes to A at x 382.
    editor->flashSlotButton (-1);
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (422, 15, 34, 34));

    editor->handleCommandMessage (65234);
    editor->flashSlotButton (7);
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (382, 15, 34, 34));
}

TEST_F (EditorCommandTest, ShortcutsButtonTogglesTheProcessorsFlag)
{
    // The processor flag starts enabled, so the first click turns it off. The button's toggle
    // state follows the flag both times.
    editor->buttonClicked (&editor->shortcutsButton);
    EXPECT_FALSE (processor->uiShortcutsEnabled);
    EXPECT_FALSE (editor->shortcutsButton.getToggleState());
    editor->buttonClicked (&editor->shortcutsButton);
    EXPECT_TRUE (processor->uiShortcutsEnabled);
    EXPECT_TRUE (editor->shortcutsButton.getToggleState());
}

TEST_F (EditorCommandTest, SlotButtonsSwitchAndShowTheSlotsPreset)
{
    // A slot's preset key has the form "User/Lead". The name button shows only the part after the
    // slash, padded with one space on each side.
    processor->setSlotPresetName (1, "User/Lead");

    editor->buttonClicked (&editor->slotBButton);
    EXPECT_TRUE (marksShow (1));
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Lead ");

    // Clicking the active slot's button keeps it.
    editor->buttonClicked (&editor->slotBButton);
    EXPECT_TRUE (marksShow (1));

    editor->buttonClicked (&editor->slotAButton);
    EXPECT_TRUE (marksShow (0));
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default ");
}

//==============================================================================
TEST_F (EditorFixture, CycleThreeWayChoiceStepsOffSafeAggroOffInOneGestureEach)
{
    // Each call writes and returns the next index, wrapping 2 back to 0. Starting from 0, the
    // sequence is 1, 2, 0, 1, with one gesture per call.
    auto& limiter = param (ParameterIds::limiterButton);
    GestureCounter gestures (limiter);

    for (const int expected : { 1, 2, 0, 1 })
    {
        EXPECT_EQ (cycleThreeWayChoice (processor->parameters, ParameterIds::limiterButton), expected);
        EXPECT_FLOAT_EQ (get (ParameterIds::limiterButton), (float) expected);
    }
    EXPECT_EQ (gestures.begins, 4);
    EXPECT_EQ (gestures.ends, 4);

    // A missing parameter counts as index 0.
    EXPECT_EQ (cycleThreeWayChoice (processor->parameters, "noSuchParameter"), 1);
}

TEST_F (EditorFixture, CycleThreeWayChoiceReadsAPlainParameterThroughItsRange)
{
    // inputGain runs -30..30: its value rounds to an index, clamped to 0..2.
    struct Case
    {
        float plain;
        int next;
    };
    // Traced: -30 clamps to index 0 and steps to 1; 0.6 and 1.4 round to 1 and step to 2; 1.6
    // rounds to 2 and wraps to 0; 25 clamps to 2 and wraps to 0. The new index is then written as
    // the plain value.
    const Case cases[] = { { -30.0f, 1 }, { 0.6f, 2 }, { 1.4f, 2 }, { 1.6f, 0 }, { 25.0f, 0 } };

    for (const auto& c : cases)
    {
        set (ParameterIds::inputGain, c.plain);
        EXPECT_EQ (cycleThreeWayChoice (processor->parameters, ParameterIds::inputGain), c.next) << c.plain;
        EXPECT_FLOAT_EQ (get (ParameterIds::inputGain), (float) c.next);
    }
}

TEST_F (EditorFixture, LimiterClickShowsTheNextMode)
{
    // From OFF, three clicks show SAFE, AGGRO and then OFF again.
    for (const char* text : { "SAFE", "AGGRO", "OFF" })
    {
        editor->buttonClicked (&editor->limiterModeButton);
        EXPECT_EQ (editor->limiterModeButton.getButtonText(), text);
    }
}

//==============================================================================
// The A/B state menu's operations and the clipboard shared by every editor.

class SlotOperationTest : public EditorCommandTest
{
};

TEST_F (SlotOperationTest, CopyStateInOneEditorPastesIntoAnotherInstance)
{
    modify (ParameterIds::orbDriveDb, 30.0f);
    processor->setSlotPresetName (0, "User/Lead");
    // Refreshes the editor's view of slot A so its dirty mark and key match the processor before
    // copying.
    editor->reloadSlot (0);
    ASSERT_TRUE (editor->slotDirty[0]);
    ASSERT_TRUE (editor->copySlotState (0));

    // A second processor in the same process. The clipboard is process-wide, so this instance's
    // editor sees the copy.
    OrbAudioProcessor other;
    other.setRateAndBufferSizeDetails (sampleRate, blockSize);
    other.prepareToPlay (sampleRate, blockSize);
    std::unique_ptr<Editor> otherEditor (dynamic_cast<Editor*> (other.createEditorIfNeeded()));
    ASSERT_NE (otherEditor, nullptr);

    // Into the other instance's inactive slot B: stored, not yet heard.
    ASSERT_TRUE (otherEditor->pasteSlotState (1));
    auto* otherDrive = other.parameters.getParameter (ParameterIds::orbDriveDb);
    // The other instance's active slot is A, so its live drive stays at the default 18.
    EXPECT_FLOAT_EQ (otherDrive->convertFrom0to1 (otherDrive->getValue()), 18.0f);
    juce::String keys[2];
    other.getSlotPresetNames (keys[0], keys[1]);
    EXPECT_EQ (keys[1], "User/Lead");
    EXPECT_TRUE (other.slotDirty[1]);
    EXPECT_EQ (otherEditor->slotPresetKeys[1], "User/Lead");
    EXPECT_TRUE (otherEditor->slotDirty[1]);
    // A's mirrored baseline (drive 18 of 0..36) becomes B's.
    EXPECT_FLOAT_EQ (other.slotBaseline[1][2], 0.5f);

    // Switching to B makes the pasted values live, so drive reads 30.
    otherEditor->buttonClicked (&otherEditor->slotBButton);
    EXPECT_FLOAT_EQ (otherDrive->convertFrom0to1 (otherDrive->getValue()), 30.0f);

    // Into the active slot: heard at once.
    set (ParameterIds::orbDriveDb, 3.0f);
    ASSERT_TRUE (editor->copySlotState (0));
    // B is now the active slot in the other instance, so the pasted drive of 3 is live
    // immediately.
    ASSERT_TRUE (otherEditor->pasteSlotState (1));
    EXPECT_FLOAT_EQ (otherDrive->convertFrom0to1 (otherDrive->getValue()), 3.0f);

    // Tells the processor its editor is going away before the editor is destroyed, then releases
    // the processor's resources.
    other.editorBeingDeleted (otherEditor.get());
    otherEditor.reset();
    other.releaseResources();
}

TEST_F (SlotOperationTest, PasteNeedsAValidCopy)
{
    {
        // As before the first copy in the process.
        auto& clipboard = getStateClipboard();
        // The lock is held while clearing because every editor in the process shares this
        // clipboard.
        const juce::ScopedLock lock (clipboard.lock);
        clipboard.stateBlob.reset();
    }
    // With no stored blob, paste returns false.
    EXPECT_FALSE (editor->pasteSlotState (0));

    makeSlotCopiesFail();
    // The failed copy stores nothing, so the paste that follows still has nothing valid to paste.
    EXPECT_FALSE (editor->copySlotState (0));
    EXPECT_FALSE (editor->pasteSlotState (1));
}

TEST_F (SlotOperationTest, OnlyABlobOfTheParameterStateCanBePasted)
{
    juce::MemoryBlock valid;
    ASSERT_TRUE (processor->getSlotBlob (0, valid));

    juce::MemoryBlock otherType;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SomethingElse"), otherType);

    juce::MemoryBlock huge;
    // One byte over 1 MiB, which is rejected along with an empty block and XML with a different
    // root tag.
    huge.setSize (1048577, true);

    EXPECT_TRUE (editor->isPasteableStateBlob (valid));
    EXPECT_FALSE (editor->isPasteableStateBlob ({}));
    EXPECT_FALSE (editor->isPasteableStateBlob (otherType));
    EXPECT_FALSE (editor->isPasteableStateBlob (huge));
}

TEST_F (SlotOperationTest, ResetReturnsTheSlotToDefaultsButKeepsTheBypass)
{
    modify (ParameterIds::orbDriveDb, 30.0f);
    set (ParameterIds::globalMix, 40.0f);
    set (ParameterIds::bypassOn, 1.0f);
    processor->setSlotPresetName (0, "User/Lead");
    editor->reloadSlot (0);
    ASSERT_TRUE (editor->slotDirty[0]);

    // Reset restores drive 18 and mix 100 but keeps bypass on. It sets the key to
    // "Factory/Default" and clears the dirty mark.
    ASSERT_TRUE (editor->resetSlot (0));
    EXPECT_FLOAT_EQ (drive(), 18.0f);
    EXPECT_FLOAT_EQ (get (ParameterIds::globalMix), 100.0f);
    EXPECT_FLOAT_EQ (param (ParameterIds::bypassOn).getValue(), 1.0f);
    EXPECT_EQ (editor->slotPresetKeys[0], "Factory/Default");
    EXPECT_FALSE (editor->slotDirty[0]);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default ");
}

TEST_F (SlotOperationTest, CopyToTheOtherSlotLeavesTheSourceAndFlashesTheTarget)
{
    set (ParameterIds::orbDriveDb, 30.0f);
    // Copies A into B: the live drive in A stays 30, B stores 30, B's button flashes red and B is
    // marked as holding values.
    ASSERT_TRUE (editor->copySlotToOther (0));
    EXPECT_FLOAT_EQ (drive(), 30.0f);
    EXPECT_FLOAT_EQ (storedDrive (1), 30.0f);
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (422, 15, 34, 34));
    EXPECT_EQ (editor->buttonFlash.overlayColour.getARGB(), 0xFFB84444u);
    EXPECT_TRUE (editor->slotHasValues[1]);
}

TEST_F (SlotOperationTest, MirrorWithoutABaselineReadsTheSlotsStoredValues)
{
    // Slot B holds drive 36 (the top of its range) and no hpfHz at all.
    juce::ValueTree tree;
    // Builds slot B from A's tree, padding drive's value with spaces and removing hpfHz. Clearing
    // `slotHasBaseline` forces the mirror to read B's stored values.
    ASSERT_TRUE (processor->getSlotStateTree (0, tree));
    for (auto child : tree)
        if (child.getProperty ("id").toString() == ParameterIds::orbDriveDb)
            child.setProperty ("value", "  36 ", nullptr);
    SlotBlob::removeParamChildren (tree, ParameterIds::hpfHz);
    ASSERT_TRUE (processor->storeSlotBlob (1, SlotBlob::writeTree (tree)));
    processor->slotHasBaseline[1] = false;
    set (ParameterIds::hpfHz, 200.0f); // the live value stands in for the missing one

    ASSERT_TRUE (editor->loadSlotMirror (1));
    // Drive 36 at the top of its 0..36 range mirrors as 1.0, so the padded string was parsed.
    // Index 7 takes the live 200 Hz that stands in for the removed hpfHz.
    EXPECT_FLOAT_EQ (editor->slotValues[1][2], 1.0f);
    EXPECT_FLOAT_EQ (editor->slotValues[1][7], 0.5f);
    EXPECT_FLOAT_EQ (editor->slotValues[1][0], 0.5f); // inputGain 0 dB of -30..30
}

TEST (LumStateMenu, StacksItsFourButtonsAndDisablesPasteWithoutACopy)
{
    int runs = 0;
    // The four actions add 1, 10, 100 and 1000, so the total shows which ones ran. The false
    // argument disables paste.
    LumStateMenu menu ("Copy B to A", false, [&runs] { runs += 1; }, [&runs] { runs += 10; }, [&runs] { runs += 100; },
                       [&runs] { runs += 1000; });
    menu.setSize (160, 128);

    struct Expected
    {
        BarButton* button;
        const char* text;
        int y;
        bool top, bottom;
    };
    // The 128-pixel height splits into four 32-pixel rows. Only the top row rounds its top corners
    // and only the bottom row rounds its bottom corners.
    const Expected table[] = { { &menu.copyToOtherButton, "Copy B to A", 0, true, false },
                               { &menu.copyButton, "Copy state", 32, false, false },
                               { &menu.pasteButton, "Paste state", 64, false, false },
                               { &menu.resetButton, "Reset to default", 96, false, true } };

    for (const auto& e : table)
    {
        SCOPED_TRACE (e.text);
        EXPECT_EQ (e.button->getButtonText(), e.text);
        EXPECT_EQ (e.button->getBounds(), juce::Rectangle<int> (0, e.y, 160, 32));
        EXPECT_EQ (e.button->roundTopLeft, e.top);
        EXPECT_EQ (e.button->roundTopRight, e.top);
        EXPECT_EQ (e.button->roundBottomRight, e.bottom);
        EXPECT_EQ (e.button->roundBottomLeft, e.bottom);
        EXPECT_FLOAT_EQ (e.button->cornerSize, 12.0f);
        EXPECT_FLOAT_EQ (e.button->font.getHeight(), 18.0f);
        EXPECT_EQ (e.button->justification.getFlags(), juce::Justification::centredLeft);
        EXPECT_EQ (e.button->textInset, 16);
        EXPECT_TRUE (e.button->lightText);
        EXPECT_TRUE (e.button->hoverBackground);
        EXPECT_FALSE (e.button->drawOutline);
    }

    EXPECT_FALSE (menu.pasteButton.isEnabled());
    EXPECT_TRUE (menu.copyButton.isEnabled());
    EXPECT_FALSE (menu.isOpaque());

    // Without a call-out box around it, a click runs its action and nothing else.
    menu.resetButton.onClick();
    menu.copyToOtherButton.onClick();
    EXPECT_EQ (runs, 1001);
}
