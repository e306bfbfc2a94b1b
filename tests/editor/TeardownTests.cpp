/*
 * Closes the editor while dialogs are open, drags are in progress, animations run or a state
 * change is pending. Each test then checks that teardown delivered no dialog results, ended every
 * host gesture it began and left nothing that fires later. GestureCounter tallies a parameter's
 * begin and end gestures, and its onEnd hook lets a test look at the editor at the moment a
 * gesture ends. Several tests pass simply by not failing: they run the message loop or change
 * parameters after closeEditor to reach any leftover callback.
 */
#include "EditorFixture.h"
#include "GestureCounter.h"

#include "ConfirmDialog.h"
#include "PresetNameDialog.h"

// Closing the editor in every state it can be in; rerun under AddressSanitizer, so
// any late call into a destroyed editor or control fails.
using EditorTeardown = EditorFixture;

TEST_F (EditorTeardown, ClosingWithNestedDialogsOpenDestroysThemWithoutResults)
{
    int results = 0;
    // Two stacked dialogs each have a counting callback. Closing must drop both without calling
    // either, even after the message loop runs.
    LumDialog::showConfirm (editor.get(), "Overwrite Preset", "\"Lead\" already exists. Overwrite it?", "Overwrite",
                            "Cancel", [&results] (int) { ++results; });
    LumDialog::showPresetNameDialog (editor.get(), "Save Preset", "Enter a name for the new preset", "My Preset",
                                     [&results] (int, juce::String) { ++results; });
    ASSERT_EQ (editor->embeddedDialogCount, 2);

    closeEditor();
    runMessageLoop (100);
    EXPECT_EQ (results, 0);
}

TEST_F (EditorTeardown, ClosingDuringAPhaseDelayDragEndsTheHostGestureFirst)
{
    editor->setSettingsPanelVisible (true);
    GestureCounter gestures (param (ParameterIds::msDelayForPhase));
    auto& control = editor->phaseDelayControl;
    // A press, then an upward drag of 56 pixels, starts one host gesture and moves the value above
    // zero.
    control.mouseDown (UiTest::mouseEvent (control, 30.0f, 16.0f, UiTest::leftButton()));
    control.mouseDrag (UiTest::mouseEvent (control, 30.0f, -40.0f, UiTest::leftButton()));
    ASSERT_TRUE (control.isDragging());
    ASSERT_EQ (gestures.begins, 1);
    const auto dragged = get (ParameterIds::msDelayForPhase);
    EXPECT_GT (dragged, 0.0f);

    // The end must come while the editor is whole: the control still in its panel.
    bool endedInPanel = false;
    // The hook runs when the end gesture arrives and records whether the control is still a child
    // of the settings panel at that moment.
    gestures.onEnd = [&control, &endedInPanel, panel = &editor->settingsPanel]
    { endedInPanel = control.getParentComponent() == panel; };
    closeEditor();
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_TRUE (endedInPanel);
    // Closing ends the gesture without changing the value the drag reached.
    EXPECT_FLOAT_EQ (get (ParameterIds::msDelayForPhase), dragged);
}

TEST_F (EditorTeardown, ClosingDuringAKnobOrFaderDragEndsItsHostGesture)
{
    GestureCounter drive (param (ParameterIds::orbDriveDb)), input (param (ParameterIds::inputGain));
    // These are presses alone, with no drag: each one begins a gesture, and closing must end each
    // exactly once.
    editor->driveKnob.mouseDown (UiTest::mouseEvent (editor->driveKnob, 40.0f, 40.0f, UiTest::leftButton()));
    editor->inputSlider.mouseDown (UiTest::mouseEvent (editor->inputSlider, 30.0f, 100.0f, UiTest::leftButton()));
    ASSERT_EQ (drive.begins, 1);
    ASSERT_EQ (input.begins, 1);

    closeEditor();
    EXPECT_EQ (drive.ends, 1);
    EXPECT_EQ (input.ends, 1);
}

TEST_F (EditorTeardown, ClosingMidAnimationLeavesNothingRunning)
{
    // Starts a bypass fade, both panels, two flashes, a knob drag and a fader change, then runs 40
    // ms so all are mid-way when the editor closes.
    set (ParameterIds::bypassOn, 1.0f);
    editor->timerCallback();
    editor->toggleInfoPanel();
    editor->setSettingsPanelVisible (true);
    editor->presetFlash.show (50, 300, 0.4f, 1);
    editor->buttonFlash.show (60, 260, 0.4f, 2);
    editor->mixKnob.onDragStart();
    editor->mixKnob.onValueChange();
    editor->outputSlider.setValue (6.0, juce::sendNotificationSync);
    runMessageLoop (40);

    closeEditor();
    runMessageLoop (100);
    // These changes would reach any parameter listener or animation the closed editor left behind.
    set (ParameterIds::bypassOn, 0.0f);
    set (ParameterIds::globalMix, 20.0f);
}

TEST_F (EditorTeardown, ClosingWithAChangePendingLeavesNoListenerBehind)
{
    processor->setSlotPresetName (0, "User/Lead");
    processor->notifyStateChanged();
    // The change callback runs directly, so a refresh is pending when the editor closes. The later
    // synchronous change message would reach any listener left registered.
    editor->changeListenerCallback (processor.get());
    closeEditor();

    runMessageLoop (100);
    processor->sendSynchronousChangeMessage();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}

TEST_F (EditorTeardown, EveryStateCanBeClosedAndReopenedAgain)
{
    // Three rounds alternate bypass on and off. Each reopened editor must take slot B from the
    // processor and start with no dialogs.
    for (int round = 0; round < 3; ++round)
    {
        processor->switchToSlotB();
        editor->setSettingsPanelVisible (true);
        LumDialog::showConfirm (editor.get(), "Delete Preset", "Factory presets cannot be deleted.", "OK", {}, nullptr);
        set (ParameterIds::bypassOn, round % 2 == 0 ? 1.0f : 0.0f);
        editor->timerCallback();

        closeEditor();
        runMessageLoop (20);
        createEditor();
        EXPECT_EQ (editor->currentSlot, 1);
        EXPECT_EQ (editor->embeddedDialogCount, 0);
        // Switching back to A means every round switches to B from the same starting slot.
        processor->switchToSlotA();
    }
}
