/*
 * Checks what the editor's controls show after a parameter, processor flag or bus layout changes.
 * Each test drives the refresh either by stepping the fixture's clock in milliseconds or by
 * calling the timer callback directly. Table-driven cases pair a parameter value with the button
 * text and colours expected one 16 ms step later. Bypass cases trace a linear 200 ms dimmer fade
 * to alpha 0.72 and back, including a reversal mid-fade. The rest cover preset name formatting,
 * the slower 33 ms step, a mono layout, an out-of-range limiter value and a change made while the
 * editor is not showing.
 */
#include "EditorFixture.h"

// What the editor's frame shows after parameter changes, as a host's automation
// would make them.
using EditorRefresh = SteppedEditorFixture;

namespace
{
::testing::AssertionResult showsColours (const BarButton& button, juce::uint32 background, juce::uint32 text)
{
    // Success needs all three: custom colours switched on and both colours equal to the packed
    // ARGB values. A button with the right colours but custom colours off still fails.
    if (button.useCustomColours && button.customBackground == juce::Colour (background) && button.customText == juce::Colour (text))
        return ::testing::AssertionSuccess();

    // On failure the message names the button by its text and gives its actual background and text
    // colours with alpha, so a bad row shows what was drawn.
    return ::testing::AssertionFailure() << button.getButtonText() << " has " << button.customBackground.toDisplayString (true)
                                         << " on " << button.customText.toDisplayString (true);
}
} // namespace

TEST_F (EditorRefresh, ParameterDisplaysFollowTheirParametersWithinOneFrame)
{
    struct Row
    {
        const char* id;
        float value;
        BarButton OrbAudioProcessorEditor::*button;
        const char* text;
        juce::uint32 background, textColour;
    };

    // Rows run in order, and each starts from the state the previous row left. The second row for
    // a parameter therefore checks that the display changes back. Limiter 2 puts dark text on the
    // light background, and channel mode 1 uses black text.
    const Row table[] {
        { ParameterIds::filterButton, 1.0f, &OrbAudioProcessorEditor::filterPlacementButton, "FILTERS: POST", 0xFFE6E7E8, 0xFFFFFFFF },
        { ParameterIds::filterButton, 0.0f, &OrbAudioProcessorEditor::filterPlacementButton, "FILTERS: PRE", 0xFF2D2D2D, 0xFFFFFFFF },
        { ParameterIds::wetPolarity, 1.0f, &OrbAudioProcessorEditor::polarityButton, "PH 180", 0xFFE6E7E8, 0xFFFFFFFF },
        { ParameterIds::wetPolarity, 0.0f, &OrbAudioProcessorEditor::polarityButton, "PH 0", 0xFF2D2D2D, 0xFFFFFFFF },
        { ParameterIds::limiterButton, 1.0f, &OrbAudioProcessorEditor::limiterModeButton, "SAFE", 0xFFE6E7E8, 0xFFFFFFFF },
        { ParameterIds::limiterButton, 2.0f, &OrbAudioProcessorEditor::limiterModeButton, "AGGRO", 0xFFE6E7E8, 0xFF2D2D2D },
        { ParameterIds::limiterButton, 0.0f, &OrbAudioProcessorEditor::limiterModeButton, "OFF", 0xFF2D2D2D, 0xFFFFFFFF },
        { ParameterIds::channelMode, 1.0f, &OrbAudioProcessorEditor::channelModeButton, "DUAL MONO", 0xFFE6E7E8, 0xFF000000 },
        { ParameterIds::channelMode, 0.0f, &OrbAudioProcessorEditor::channelModeButton, "STEREO", 0xFF2D2D2D, 0xFFFFFFFF },
    };

    for (const auto& row : table)
    {
        set (row.id, row.value);
        // 16 ms is one frame of the refresh. The display must be right within it, not just
        // eventually.
        step (16);
        const auto& button = (*editor).*(row.button);
        EXPECT_EQ (button.getButtonText(), row.text);
        EXPECT_TRUE (showsColours (button, row.background, row.textColour));
    }

    // The last limiter row set 0.0, so the button's modeIndex property must read 0 as well as its
    // text.
    EXPECT_EQ ((int) editor->limiterModeButton.getProperties()["modeIndex"], 0);
    EXPECT_TRUE (editor->channelModeButton.contrastText);
    EXPECT_TRUE (editor->channelModeButton.getClickingTogglesState());
}

TEST_F (EditorRefresh, ShortcutsButtonShowsTheProcessorsShortcutFlag)
{
    EXPECT_TRUE (editor->shortcutsButton.getToggleState());
    EXPECT_TRUE (showsColours (editor->shortcutsButton, 0xFFD368AC, 0xFFFFFFFF));

    processor->uiShortcutsEnabled = false;
    // The test calls updateShortcutsButton itself instead of stepping, so it checks that method's
    // mapping from the flag to toggle state and colours.
    editor->updateShortcutsButton();
    EXPECT_FALSE (editor->shortcutsButton.getToggleState());
    EXPECT_TRUE (showsColours (editor->shortcutsButton, 0xFF2D2D2D, 0xFFFFFFFF));
}

TEST_F (EditorRefresh, BypassHidesTheLedAndFadesTheDimmerInOver200MsThenHolds)
{
    set (ParameterIds::bypassOn, 1.0f);
    // A single timer call applies bypass at once: the LED is hidden and the dimmer is shown in
    // hold mode before any fade time passes.
    editor->timerCallback();
    EXPECT_FALSE (editor->ledImageComponent.isVisible());
    EXPECT_TRUE (editor->bypassDimmer.isVisible());
    EXPECT_EQ (editor->bypassDimmer.mode, EphemeralOverlay::hold);

    step (96);
    // The fade is linear. After 96 of 200 ms the alpha is 0.72 × 0.48 ≈ 0.346.
    EXPECT_NEAR (editor->bypassDimmer.getAlpha(), 0.72f * 96.0f / 200.0f, 0.01f);
    // 96 + 112 = 208 ms passes the fade, so the alpha sits at 0.72. The further 2000 ms checks
    // that hold mode keeps it there.
    step (112);
    EXPECT_NEAR (editor->bypassDimmer.getAlpha(), 0.72f, 0.005f);
    step (2000);
    EXPECT_NEAR (editor->bypassDimmer.getAlpha(), 0.72f, 0.005f);
    EXPECT_TRUE (editor->bypassDimmer.isVisible());

    set (ParameterIds::bypassOn, 0.0f);
    editor->timerCallback();
    EXPECT_TRUE (editor->ledImageComponent.isVisible());
    step (96);
    // Fading out mirrors fading in: after 96 ms the alpha is 0.72 × 0.52 ≈ 0.374.
    EXPECT_NEAR (editor->bypassDimmer.getAlpha(), 0.72f * (1.0f - 96.0f / 200.0f), 0.01f);
    step (112);
    // After 208 ms the fade-out is over: the dimmer is hidden and its alpha is exactly zero.
    EXPECT_FALSE (editor->bypassDimmer.isVisible());
    EXPECT_EQ (editor->bypassDimmer.getAlpha(), 0.0f);
}

TEST_F (EditorRefresh, BypassOffMidFadeFadesOutFromTheAlphaReached)
{
    set (ParameterIds::bypassOn, 1.0f);
    editor->timerCallback();
    // 48 ms into the fade-in the alpha is about 0.72 × 0.24 ≈ 0.173. The ASSERT stops the test
    // here because everything after depends on this value.
    step (48);
    const auto reached = editor->bypassDimmer.getAlpha();
    ASSERT_NEAR (reached, 0.72f * 48.0f / 200.0f, 0.01f);

    set (ParameterIds::bypassOn, 0.0f);
    editor->timerCallback();
    // Turning bypass off mid-fade starts the fade-out from the alpha reached, not from 0.72.
    EXPECT_NEAR (editor->bypassDimmer.startAlpha, reached, 0.005f);
    step (96);
    // The fade-out still spans 200 ms from that start: after 96 ms, about 0.173 × 0.52 ≈ 0.090.
    EXPECT_NEAR (editor->bypassDimmer.getAlpha(), reached * (1.0f - 96.0f / 200.0f), 0.01f);
    step (112);
    EXPECT_FALSE (editor->bypassDimmer.isVisible());
}

TEST_F (EditorRefresh, PresetNameShowsTheCurrentSlotsKeyAndModifiedMark)
{
    struct Row
    {
        const char* key;
        bool dirty;
        const char* shown;
    };

    // The shown name is the key's last path segment with one space on each side, plus " *" when
    // dirty. A blank key shows Default, and a key ending in a slash is shown whole.
    const Row table[] {
        { "Factory/Default", false, " Default " }, { "User/Live/Lead", false, " Lead " }, { "Lead", false, " Lead " },
        { "  ", false, " Default " },              { "User/Bass", true, " Bass * " },    { "User/", false, " User/ " },
    };

    for (const auto& row : table)
    {
        // Writing the editor's own slot arrays and calling updatePresetDisplay tests only the
        // formatting, with no processor involved.
        editor->slotPresetKeys[editor->currentSlot] = row.key;
        editor->slotDirty[editor->currentSlot] = row.dirty;
        editor->updatePresetDisplay();
        EXPECT_EQ (editor->presetNameButton.getButtonText(), row.shown) << row.key;
    }
}

TEST_F (EditorRefresh, ModifyingTheCurrentSlotMarksThePresetName)
{
    // A drive change on the current slot marks the processor's slot 0 dirty. The next 16 ms step
    // carries the mark into the name.
    set (ParameterIds::orbDriveDb, 30.0f);
    ASSERT_TRUE (processor->slotDirty[0]);
    step (16);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default * ");
}

TEST_F (EditorRefresh, TheSlowStepCopiesTransportAndAdvancesTheMetersEvery33Ms)
{
    processor->hostPlaying = false;
    processor->inputMeterPosition = 0.8f;
    step (16);
    EXPECT_TRUE (editor->transportActive); // 16 ms after construction: not yet
    // The meter has not moved after 16 ms either, so both values wait for the same slower step.
    EXPECT_EQ (editor->inputMeter.displayedLevel, 0.0f);

    // At 48 ms in total the 33 ms step has passed. It copies hostPlaying as false and moves the
    // displayed level up toward 0.8.
    step (32);
    EXPECT_FALSE (editor->transportActive);
    EXPECT_GT (editor->inputMeter.displayedLevel, 0.0f);
}

TEST_F (EditorRefresh, ALayoutChangeToMonoShowsAGreyUnclickableMono)
{
    processor->releaseResources();
    ASSERT_TRUE (processor->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    step (48);

    EXPECT_EQ (editor->channelModeButton.getButtonText(), "MONO");
    // In mono the channel button is greyed out: a semi-transparent background, grey text and no
    // toggling on click.
    EXPECT_TRUE (showsColours (editor->channelModeButton, 0x8C2D2D2D, 0xFF8E8E8E));
    EXPECT_FALSE (editor->channelModeButton.getClickingTogglesState());
    bool interceptsSelf = true, interceptsChildren = true;
    editor->channelModeButton.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    // Both flags started true, so if the call left them untouched this check would fail.
    EXPECT_FALSE (interceptsSelf);

    processor->setBusesLayout ({ { juce::AudioChannelSet::stereo() }, { juce::AudioChannelSet::stereo() } });
    step (48);
    EXPECT_EQ (editor->channelModeButton.getButtonText(), "STEREO");
    editor->channelModeButton.getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_TRUE (interceptsSelf);
}

TEST_F (EditorRefresh, ALimiterValueOutsideItsRangeShowsTheNearestMode)
{
    // A plain limiter parameter (not a choice) is read through its range.
    juce::AudioParameterFloat wide ({ "wideLimiter", 1 }, "Limiter", { -3.0f, 5.0f }, 0.0f);
    // With the choice parameter cleared, the editor reads the limiter through
    // limiterButtonParameter and that parameter's own range.
    editor->limiterChoiceParameter = nullptr;
    editor->limiterButtonParameter = &wide;

    // Each value maps to the nearest mode: -2 to OFF, 1.2 to SAFE and 4 to AGGRO, within a range
    // of -3 to 5.
    for (auto [value, text] : { std::pair { -2.0f, "OFF" }, std::pair { 1.2f, "SAFE" }, std::pair { 4.0f, "AGGRO" } })
    {
        wide.setValueNotifyingHost (wide.convertTo0to1 (value));
        step (16);
        EXPECT_EQ (editor->limiterModeButton.getButtonText(), text) << value;
    }
    // With no limiter parameter at all the button shows OFF. Clearing the pointer here also means
    // the editor never reads the local parameter after it goes out of scope.
    editor->limiterButtonParameter = nullptr;
    step (16);
    EXPECT_EQ (editor->limiterModeButton.getButtonText(), "OFF");
}

TEST_F (EditorRefresh, AChangeWhileHiddenStaysPending)
{
    processor->setSlotPresetName (0, "User/Lead");
    processor->notifyStateChanged();
    // The message loop runs for 100 ms while the editor is not showing. The reaction stays
    // pending, and the name keeps its old text.
    runMessageLoop (100);

    EXPECT_TRUE (editor->slotRefreshPending);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default ");
}
