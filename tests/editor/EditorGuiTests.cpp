/*
 * Tests the editor's behaviour that depends on it being shown. Each test first calls the fixture's
 * showInWindow, changes parameters or processor state, runs the message loop and then reads the
 * editor's controls.
 */
#include "EditorFixture.h"

// The editor in a real window on the (virtual) display: what depends on showing.
using EditorOnScreen = EditorFixture;

TEST_F (EditorOnScreen, TheTimerRunsOnlyWhileTheEditorShows)
{
    auto& w = showInWindow();
    ASSERT_TRUE (editor->isShowing());
    EXPECT_TRUE (editor->isTimerRunning());

    // Hiding either the window or the editor itself must stop the timer, so both paths are
    // checked.
    w.setVisible (false);
    EXPECT_FALSE (editor->isTimerRunning());
    w.setVisible (true);
    EXPECT_TRUE (editor->isTimerRunning());

    editor->setVisible (false);
    EXPECT_FALSE (editor->isTimerRunning());
    editor->setVisible (true);
    EXPECT_TRUE (editor->isTimerRunning());
    // 16 ms means about 60 refreshes a second.
    EXPECT_EQ (editor->getTimerInterval(), 16);
}

TEST_F (EditorOnScreen, ShowingAgainRunsOneFrameAtOnce)
{
    showInWindow();
    editor->setVisible (false);
    set (ParameterIds::filterButton, 1.0f);
    set (ParameterIds::bypassOn, 1.0f);
    // Sixty milliseconds of messages pass while hidden, yet the button keeps its old text, so a
    // hidden editor does not refresh.
    UiTest::runMessageLoop (60);
    EXPECT_EQ (editor->filterPlacementButton.getButtonText(), "FILTERS: PRE");

    // Showing the editor again must refresh it at once, without waiting for the next timer tick.
    editor->setVisible (true);
    EXPECT_EQ (editor->filterPlacementButton.getButtonText(), "FILTERS: POST");
    EXPECT_FALSE (editor->ledImageComponent.isVisible());
}

TEST_F (EditorOnScreen, AChangeThatArrivedWhileHiddenIsShownOnShowing)
{
    auto& w = showInWindow();
    w.setVisible (false);
    processor->setSlotPresetName (0, "User/Lead");
    processor->notifyStateChanged();
    UiTest::runMessageLoop (100);
    ASSERT_EQ (editor->presetNameButton.getButtonText(), " Default ");

    w.setVisible (true);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Lead ");
    // The pending flag must be cleared once the delayed refresh has run on showing.
    EXPECT_FALSE (editor->slotRefreshPending);
}

TEST_F (EditorOnScreen, ARestoredStateWithSlotBActiveLightsBAndShowsItsPreset)
{
    showInWindow();

    // A separate processor produces a saved state with slot B active and a preset name stored for
    // slot B.
    OrbAudioProcessor other;
    other.prepareToPlay (sampleRate, blockSize);
    other.switchToSlotB();
    ASSERT_FALSE (other.isStateA);
    other.setSlotPresetName (1, "User/Bass");
    juce::MemoryBlock state;
    other.getStateInformation (state);

    processor->setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_FALSE (processor->isStateA);
    // The editor picks up the restored slot later, not during the call, so the test waits for it.
    EXPECT_TRUE (UiTest::waitUntil ([this] { return editor->currentSlot == 1; }));
    EXPECT_TRUE (editor->slotBButton.active);
    EXPECT_FALSE (editor->slotAButton.active);
    EXPECT_EQ (editor->slotPresetKeys[1], "User/Bass");
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Bass ");
}

TEST_F (EditorOnScreen, MetersMoveWithAudioWhileShowing)
{
    showInWindow();
    EXPECT_TRUE (UiTest::waitUntil ([this]
    {
        // Every poll feeds another block so the meters keep receiving signal until both pass 0.1.
        processBlock (0.5f);
        return editor->inputMeter.displayedLevel > 0.1f && editor->outputMeter.displayedLevel > 0.1f;
    }));
}

TEST_F (EditorOnScreen, APressOnAnEmptyAreaFocusesTheEditorUnlessAControlHasTheFocus)
{
    auto& w = showInWindow();
    const juce::Point<float> empty { 5.0f, 500.0f };

    w.clickAt (empty);
    EXPECT_TRUE (editor->hasKeyboardFocus (false));

    editor->slotAButton.grabKeyboardFocus();
    ASSERT_TRUE (editor->slotAButton.hasKeyboardFocus (false));
    // The click on empty space must not take focus from a control that already has it.
    w.clickAt (empty);
    EXPECT_TRUE (editor->slotAButton.hasKeyboardFocus (false));
}
