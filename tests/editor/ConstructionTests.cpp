/*
 * Checks the editor the fixture builds: its fixed size, which overlays start hidden, the refresh
 * timer, the text, font and rectangle of each child, the child stacking order, and how each knob,
 * fader and button is bound to its processor parameter. Most tests only read editor members right
 * after construction. Tests that need another starting state close the editor, change the
 * processor (active slot, bus layout), then call createEditor again, so the new editor picks up
 * that state as it is built. The last test builds a second processor and editor to show that
 * decoded pictures are shared between editors.
 */
#include "EditorFixture.h"
#include "GestureCounter.h"

TEST_F (EditorFixture, CreateEditorGivesTheDesignedWindowAtItsFixedSize)
{
    EXPECT_EQ (editor->getWidth(), 512);
    EXPECT_EQ (editor->getHeight(), 528);
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_EQ (processor->getActiveEditor(), editor.get());
    // Compares addresses, so the editor must be using its own phatLookAndFeel member rather than
    // any other look-and-feel object.
    EXPECT_EQ (&editor->getLookAndFeel(), &editor->phatLookAndFeel);
    // isValid is false for an image that failed to load, so these three lines catch a missing or
    // undecodable picture.
    EXPECT_TRUE (editor->backgroundImage.isValid());
    EXPECT_TRUE (editor->ledImageComponent.getImage().isValid());
    EXPECT_TRUE (editor->bypassButton.onImage.isValid());
    // The editor itself accepts keyboard focus; the on-screen dialog tests grab focus on it before
    // every test.
    EXPECT_TRUE (editor->getWantsKeyboardFocus());
}

TEST_F (EditorFixture, StartsWithPanelsAndOverlaysHiddenAndTheTimerRunning)
{
    // Each name is streamed on failure, so the message says which component was visible.
    for (auto* hidden : std::initializer_list<juce::Component*> { &editor->infoPanel, &editor->settingsPanel,
                                                                  &editor->bypassDimmer, &editor->presetFlash,
                                                                  &editor->buttonFlash })
        EXPECT_FALSE (hidden->isVisible()) << hidden->getName();

    EXPECT_TRUE (editor->isTimerRunning());
    // The interval is in milliseconds: 16 ms gives 62.5 ticks per second.
    EXPECT_EQ (editor->getTimerInterval(), 16);
    EXPECT_TRUE (editor->ledImageComponent.isVisible());
    // The flag is kept apart from the dimmer's visibility, and both must start off.
    EXPECT_FALSE (editor->bypassDimmerShown);
}

TEST_F (EditorFixture, ShowsTheActiveSlotAndTheDefaultPreset)
{
    // Slot index 0 is the A slot, and only A is lit.
    EXPECT_EQ (editor->currentSlot, 0);
    EXPECT_TRUE (editor->slotAButton.active);
    EXPECT_FALSE (editor->slotBButton.active);
    // The name is padded with one space on each side, and the padded string is compared exactly.
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default ");
    EXPECT_TRUE (editor->slotHasValues[0]);
}

TEST_F (EditorFixture, ConstructedWhileSlotBIsActiveLightsB)
{
    // The editor is rebuilt after the switch so the test sees which slot a newly built editor
    // lights.
    closeEditor();
    processor->switchToSlotB();
    createEditor();

    EXPECT_EQ (editor->currentSlot, 1);
    EXPECT_FALSE (editor->slotAButton.active);
    EXPECT_TRUE (editor->slotBButton.active);
}

TEST_F (EditorFixture, ChildrenCarryTheirTextsAndStyles)
{
    struct Expected
    {
        BarButton* button;
        const char* text;
        // Font heights are compared with EXPECT_FLOAT_EQ, which allows a few units in the last
        // place.
        float fontHeight;
    };

    // The displays show the default preset's values after the first refresh.
    const Expected table[] {
        { &editor->previousPresetButton, "<", 18.0f },      { &editor->nextPresetButton, ">", 18.0f },
        { &editor->presetNameButton, " Default ", 17.0f },  { &editor->slotAButton, "A", 18.0f },
        { &editor->slotBButton, "B", 18.0f },               { &editor->settingsToggleButton, "+", 23.0f },
        { &editor->channelModeButton, "STEREO", 15.0f },    { &editor->limiterModeButton, "OFF", 15.0f },
        { &editor->polarityButton, "PH 0", 15.0f },         { &editor->filterPlacementButton, "FILTERS: PRE", 15.0f },
        { &editor->manualButton, "MANUAL", 15.0f },         { &editor->websiteButton, "WEBSITE", 15.0f },
        { &editor->shortcutsButton, "SHORTCUTS", 15.0f },
    };

    for (const auto& row : table)
    {
        EXPECT_EQ (row.button->getButtonText(), row.text);
        // The expected text is streamed because the table holds no other readable name for the
        // button.
        EXPECT_FLOAT_EQ (row.button->font.getHeight(), row.fontHeight) << row.text;
    }

    // The six top-bar buttons share one flat style: no outline, with a background drawn only under
    // the mouse.
    for (auto* topBar : { &editor->previousPresetButton, &editor->nextPresetButton, &editor->presetNameButton,
                          &editor->slotAButton, &editor->slotBButton, &editor->settingsToggleButton })
    {
        EXPECT_FALSE (topBar->drawOutline) << topBar->getName();
        EXPECT_TRUE (topBar->hoverBackground) << topBar->getName();
    }

    // Zero corners give the name button square ends. It sits flush between the buttons on either
    // side: previous spans x 136 to 168, the name 168 to 344 and next 344 to 376, and those two
    // round only their outer corners.
    EXPECT_FLOAT_EQ (editor->presetNameButton.cornerSize, 0.0f);
    int presses = 0;
    editor->presetNameButton.onClick = [&presses] { ++presses; };
    // The press is sent at (20, 10), inside the 176 by 34 button, and no mouseUp follows.
    editor->presetNameButton.mouseDown (UiTest::mouseEvent (editor->presetNameButton, 20.0f, 10.0f, UiTest::leftButton()));
    EXPECT_EQ (presses, 1); // acts on the press, not the release
    EXPECT_TRUE (editor->previousPresetButton.roundTopLeft && editor->previousPresetButton.roundBottomLeft);
    EXPECT_FALSE (editor->previousPresetButton.roundTopRight || editor->previousPresetButton.roundBottomRight);
    EXPECT_TRUE (editor->nextPresetButton.roundTopRight && editor->nextPresetButton.roundBottomRight);
    EXPECT_FALSE (editor->nextPresetButton.roundTopLeft || editor->nextPresetButton.roundBottomLeft);
    // Only the settings toggle flips its own toggle state when clicked.
    EXPECT_TRUE (editor->settingsToggleButton.getClickingTogglesState());
    // The role is stored in the component's property set as a string.
    EXPECT_EQ (editor->shortcutsButton.getProperties()["role"].toString(), "shortcut");
    EXPECT_EQ (editor->versionLabel.getText(), "ORB v1.2.3");
    EXPECT_EQ (editor->hpfTextOverlay.caption, "hpf");
    EXPECT_EQ (editor->mixTextOverlay.displayMode, SmallKnobTextOverlay::percent);
    EXPECT_EQ (editor->mixKnob.getTextValueSuffix(), "%");
    EXPECT_EQ (editor->lpfKnob.getTextValueSuffix(), "Hz");
}

// Every child's rectangle, in its parent's coordinates.
TEST_F (EditorFixture, LaysEveryChildOutAtItsFixedRectangle)
{
    struct Row
    {
        juce::Component* child;
        juce::Component* parent;
        juce::Rectangle<int> bounds;
    };

    auto& e = *editor;
    // Rectangles are x, y, width, height in the parent's space. For example, manualButton at (56,
    // 152) inside infoPanel at (8, 72) lies at (64, 224) in the editor. The dimmer at (0, 64, 512,
    // 464) covers the whole 512 by 528 editor below the 64 px top bar.
    const Row table[] {
        { &e.previousPresetButton, &e, { 136, 15, 32, 34 } },   { &e.nextPresetButton, &e, { 344, 15, 32, 34 } },
        { &e.presetNameButton, &e, { 168, 15, 176, 34 } },      { &e.slotAButton, &e, { 382, 15, 34, 34 } },
        { &e.slotBButton, &e, { 422, 15, 34, 34 } },            { &e.settingsToggleButton, &e, { 462, 15, 34, 34 } },
        { &e.driveKnob, &e, { 152, 104, 80, 80 } },             { &e.amountKnob, &e, { 280, 104, 80, 80 } },
        { &e.freqKnob, &e, { 216, 184, 80, 80 } },              { &e.ledImageComponent, &e, { 216, 280, 80, 80 } },
        { &e.bypassButton, &e, { 232, 344, 48, 48 } },          { &e.inputMeter, &e, { 64, 176, 8, 176 } },
        { &e.outputMeter, &e, { 440, 176, 8, 176 } },           { &e.inputSlider, &e, { 38, 162, 60, 266 } },
        { &e.outputSlider, &e, { 414, 162, 60, 266 } },         { &e.panelToggleHitbox, &e, { 16, 0, 128, 64 } },
        { &e.infoPanel, &e, { 8, 72, 240, 288 } },              { &e.manualButton, &e.infoPanel, { 56, 152, 128, 32 } },
        { &e.websiteButton, &e.infoPanel, { 56, 192, 128, 32 } }, { &e.shortcutsButton, &e.infoPanel, { 56, 232, 128, 32 } },
        { &e.settingsPanel, &e, { 256, 72, 240, 344 } },
        { &e.channelModeButton, &e.settingsPanel, { 56, 24, 128, 32 } },
        { &e.limiterModeButton, &e.settingsPanel, { 56, 64, 128, 32 } },
        { &e.polarityButton, &e.settingsPanel, { 56, 104, 60, 32 } },
        { &e.phaseDelayControl, &e.settingsPanel, { 124, 104, 60, 32 } },
        { &e.filterPlacementButton, &e.settingsPanel, { 56, 144, 128, 32 } },
        { &e.hpfKnob, &e.settingsPanel, { 16, 200, 64, 64 } },   { &e.mixKnob, &e.settingsPanel, { 88, 200, 64, 64 } },
        { &e.lpfKnob, &e.settingsPanel, { 160, 200, 64, 64 } },
        { &e.hpfTextOverlay, &e.settingsPanel, { 16, 272, 64, 16 } },
        { &e.mixTextOverlay, &e.settingsPanel, { 88, 272, 64, 16 } },
        { &e.lpfTextOverlay, &e.settingsPanel, { 160, 272, 64, 16 } },
        { &e.versionLabel, &e.settingsPanel, { 16, 304, 208, 16 } },
        { &e.bypassDimmer, &e, { 0, 64, 512, 464 } },
    };

    for (const auto& row : table)
    {
        // The parent is checked as well as the bounds. A control under another parent with the
        // same numbers would otherwise pass while sitting somewhere else on screen.
        EXPECT_EQ (row.child->getParentComponent(), row.parent) << row.child->getName();
        // The actual rectangle is printed so a failure shows both values.
        EXPECT_EQ (row.child->getBounds(), row.bounds) << row.child->getName() << " at " << row.child->getBounds().toString();
    }
}

// The fader's track must cover its meter exactly: it starts 14 px below the fader's
// top and ends 16 px above its 60 px text zone.
TEST_F (EditorFixture, EachFaderTrackCoversItsMeter)
{
    for (auto [slider, meter] : { std::pair { &editor->inputSlider, &editor->inputMeter },
                                  std::pair { &editor->outputSlider, &editor->outputMeter } })
    {
        const auto geometry = slider->getGeometry();
        // Input fader y 162 plus the geometry top must equal the meter's y of 176, so top must be
        // 14.
        EXPECT_EQ (slider->getY() + geometry.top, meter->getY());
        // The meter's bottom is 176 + 176 = 352, so top + sliderHeight is 190. That leaves 266 -
        // 190 = 76 px below the track, which is the 16 px gap plus the 60 px text zone.
        EXPECT_EQ (slider->getY() + geometry.top + geometry.sliderHeight, meter->getBottom());
        // Centres match: the input fader's is 38 + 60 / 2 = 68 and its meter's is 64 + 8 / 2 = 68;
        // on the output side both are 444.
        EXPECT_EQ (slider->getBounds().getCentreX(), meter->getBounds().getCentreX());
    }
}

TEST_F (EditorFixture, StacksDimmerPanelsTopBarAndFlashesInOrder)
{
    auto& e = *editor;
    // A higher child index is painted later, so it sits in front of lower indices.
    const auto index = [&e] (juce::Component& c) { return e.getIndexOfChildComponent (&c); };

    // Meters behind their faders; the dimmer over the pedal; then panels, top bar, flashes.
    EXPECT_EQ (index (e.inputMeter) + 1, index (e.inputSlider));
    // Each meter sits directly behind its fader, one index apart, so the fader draws over it.
    EXPECT_EQ (index (e.outputMeter) + 1, index (e.outputSlider));
    // The pedal controls only need to be somewhere behind the dimmer; their order among themselves
    // is not checked.
    for (auto* pedal : std::initializer_list<juce::Component*> { &e.driveKnob, &e.freqKnob, &e.ledImageComponent,
                                                                 &e.bypassButton, &e.inputSlider, &e.outputSlider })
        EXPECT_LT (index (*pedal), index (e.bypassDimmer));

    const juce::Component* order[] { &e.bypassDimmer, &e.infoPanel, &e.settingsPanel, &e.previousPresetButton,
                                     &e.nextPresetButton, &e.presetNameButton, &e.slotAButton, &e.slotBButton,
                                     &e.settingsToggleButton, &e.presetFlash, &e.buttonFlash };
    // Starting at 1 compares each neighbouring pair. Requiring +1 means no other child may sit
    // between any two of them.
    for (size_t i = 1; i < std::size (order); ++i)
        EXPECT_EQ (e.getIndexOfChildComponent (order[i - 1]) + 1, e.getIndexOfChildComponent (order[i])) << i;
    // With no dialog open, the button flash is the editor's frontmost child.
    EXPECT_EQ (index (e.buttonFlash), e.getNumChildComponents() - 1);
}

TEST_F (EditorFixture, KnobsDrawNoTextAndDoubleClickToTheirParameterDefault)
{
    struct Row
    {
        InteractiveSlider* knob;
        const char* id;
        double defaultValue;
    };

    const Row table[] {
        { &editor->driveKnob, ParameterIds::orbDriveDb, 18.0 }, { &editor->amountKnob, ParameterIds::orbAmount, 0.5 },
        { &editor->freqKnob, ParameterIds::orbFreq, 1000.0 },   { &editor->hpfKnob, ParameterIds::hpfHz, 10.0 },
        { &editor->mixKnob, ParameterIds::globalMix, 100.0 },   { &editor->lpfKnob, ParameterIds::lpfHz, 20000.0 },
    };

    for (const auto& row : table)
    {
        // No knob draws its own value text; the knobs sit in 80 or 64 px squares with no text box.
        EXPECT_EQ (row.knob->getTextBoxPosition(), juce::Slider::NoTextBox) << row.id;
        EXPECT_EQ (row.knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << row.id;
        // The knobs never take keyboard focus.
        EXPECT_FALSE (row.knob->getWantsKeyboardFocus()) << row.id;
        EXPECT_TRUE (row.knob->isDoubleClickReturnEnabled()) << row.id;
        // The double-click value is compared within 1e-3 of the parameter default listed in the
        // table.
        EXPECT_NEAR (row.knob->getDoubleClickReturnValue(), row.defaultValue, 1e-3) << row.id;
    }

    // Only the type of the small knobs' look and feel is checked, not which object it is.
    EXPECT_NE (dynamic_cast<LumoraWhiteSmallKnobVectorLNF*> (&editor->hpfKnob.getLookAndFeel()), nullptr);
    EXPECT_EQ (&editor->driveKnob.getLookAndFeel(), &editor->phatLookAndFeel);
}

// Each control follows its parameter, and moving the control moves the parameter.
TEST_F (EditorFixture, ControlsAreAttachedToTheirParameters)
{
    struct SliderRow
    {
        juce::Slider* slider;
        const char* id;
        // Each knob's test value differs from its default in the previous test, so a control that
        // never moved cannot pass.
        float value;
    };

    const SliderRow sliders[] {
        { &editor->driveKnob, ParameterIds::orbDriveDb, 24.0f }, { &editor->amountKnob, ParameterIds::orbAmount, 0.25f },
        { &editor->freqKnob, ParameterIds::orbFreq, 2500.0f },  { &editor->inputSlider, ParameterIds::inputGain, -6.0f },
        { &editor->outputSlider, ParameterIds::outputGain, 3.5f }, { &editor->hpfKnob, ParameterIds::hpfHz, 200.0f },
        { &editor->mixKnob, ParameterIds::globalMix, 40.0f },   { &editor->lpfKnob, ParameterIds::lpfHz, 2000.0f },
    };

    for (const auto& row : sliders)
    {
        set (row.id, row.value);
        EXPECT_NEAR (row.slider->getValue(), row.value, 0.01) << row.id;
        // A synchronous notification makes the attachment write the parameter before get reads it
        // on the next line.
        row.slider->setValue (row.slider->getMinimum(), juce::sendNotificationSync);
        // The parameter must land at the slider's minimum in the same units as the slider, which
        // shows the attachment keeps both ranges aligned.
        EXPECT_NEAR (get (row.id), row.slider->getMinimum(), 0.01) << row.id;
    }

    struct ButtonRow
    {
        juce::Button* button;
        const char* id;
    };

    const ButtonRow buttons[] {
        { &editor->bypassButton, ParameterIds::bypassOn },     { &editor->polarityButton, ParameterIds::wetPolarity },
        { &editor->filterPlacementButton, ParameterIds::filterButton }, { &editor->channelModeButton, ParameterIds::channelMode },
    };

    for (const auto& row : buttons)
    {
        set (row.id, 1.0f);
        EXPECT_TRUE (row.button->getToggleState()) << row.id;
        row.button->setToggleState (false, juce::sendNotificationSync);
        // Turning the toggle off must drive the parameter to exactly zero.
        EXPECT_EQ (get (row.id), 0.0f) << row.id;
    }
}

TEST_F (EditorFixture, PhaseDelayControlDrivesItsParameterInOneGesture)
{
    auto& parameter = param (ParameterIds::msDelayForPhase);
    // Counts the begin and end gesture notifications the parameter sends.
    GestureCounter gestures (parameter);

    set (ParameterIds::msDelayForPhase, 1.25f);
    EXPECT_FLOAT_EQ (editor->phaseDelayControl.valueGetter(), 1.25f);

    editor->phaseDelayControl.onGestureBegin();
    // Asking for 9 leaves 6 in the parameter, and -1 below leaves 0, so values outside the
    // parameter's range end up at its nearest end.
    editor->phaseDelayControl.valueSetter (9.0f);
    editor->phaseDelayControl.onGestureEnd();
    EXPECT_FLOAT_EQ (get (ParameterIds::msDelayForPhase), 6.0f);
    // This write falls outside any begin/end pair. It still changes the parameter but adds no
    // gesture, so both counts stay at 1.
    editor->phaseDelayControl.valueSetter (-1.0f);
    EXPECT_FLOAT_EQ (get (ParameterIds::msDelayForPhase), 0.0f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (EditorFixture, MetersReadTheProcessorsMeterPositionsWhileTransportRuns)
{
    processor->inputMeterPosition = 0.3f;
    processor->outputMeterPosition = 0.6f;
    // The level sources are read when called, so fields set on the processor just before show up
    // at once.
    EXPECT_FLOAT_EQ (editor->inputMeter.levelSource(), 0.3f);
    EXPECT_FLOAT_EQ (editor->outputMeter.levelSource(), 0.6f);

    // With the transport stopped, both meters report inactive whatever their level.
    editor->transportActive = false;
    EXPECT_FALSE (editor->inputMeter.activeSource());
    EXPECT_FALSE (editor->outputMeter.activeSource());
}

TEST_F (EditorFixture, MonoBusesRecordedAtConstruction)
{
    closeEditor();
    // Resources are released before the layout change, and prepareToPlay runs again afterwards, so
    // the new editor is built over a prepared mono processor.
    processor->releaseResources();
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // ASSERT stops the test here if the processor refuses a mono-in, mono-out layout.
    ASSERT_TRUE (processor->setBusesLayout (mono));
    processor->prepareToPlay (sampleRate, blockSize);
    createEditor();

    EXPECT_EQ (editor->lastNumInputChannels, 1);
    EXPECT_EQ (editor->lastNumOutputChannels, 1);
    // The default stereo editor shows STEREO on this button; here the mono buses make it show
    // MONO.
    EXPECT_EQ (editor->channelModeButton.getButtonText(), "MONO");
}

TEST_F (EditorFixture, EveryEditorSharesOneDecodedCopyOfEachPicture)
{
    OrbAudioProcessor otherProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> other (otherProcessor.createEditorIfNeeded());
    auto& second = dynamic_cast<OrbAudioProcessorEditor&> (*other);

    // Equal pixel-data pointers mean both editors hold the same decoded picture, not two separate
    // decodes.
    EXPECT_EQ (second.backgroundImage.getPixelData(), editor->backgroundImage.getPixelData());
    EXPECT_EQ (second.ledImage.getPixelData(), editor->ledImage.getPixelData());
    EXPECT_EQ (second.toggleImage.getPixelData(), editor->toggleImage.getPixelData());
    EXPECT_EQ (second.phatLookAndFeel.knobImage.getPixelData(), editor->phatLookAndFeel.knobImage.getPixelData());
    // The background is 1024 px wide, twice the editor's 512 px width.
    EXPECT_EQ (editor->backgroundImage.getWidth(), 1024);

    // The processor is told before the unique_ptr deletes the editor at scope end, so it no longer
    // points at an editor that is about to be freed.
    otherProcessor.editorBeingDeleted (other.get());
}
