/*
 * Builds the pedal editor. The constructor attaches each knob, fader and toggle to its parameter,
 * sets up the panels, top bar, overlays and slot mirrors, and then runs one timer frame. resized
 * places everything at fixed coordinates. updateZOrder keeps the dimmer, panels, top bar and
 * flashes, then any open call-outs, then the top dialog, stacked in that order. Showing and hiding
 * start and stop the timer. Teardown runs in an order that closes host gestures through
 * still-living attachments and touches components only on the message thread; off that thread,
 * only pointers are cleared.
 */
#include "OrbAudioProcessorEditor.h"

#include "EmbeddedPictures.h"
#include "EmbeddedTypefaces.h"
#include "InfoKeyListener.h"
#include "MillisecondClock.h"
#include "PresetManager.h"

#include <BinaryData.h>

namespace
{
// The small white knobs of every editor share one look-and-feel, alive while the
// module is loaded.
LumoraWhiteSmallKnobVectorLNF& getWhiteSmallKnobLookAndFeel()
{
    // A function-local static, so every editor shares it and it outlives each knob that points to
    // it.
    static LumoraWhiteSmallKnobVectorLNF instance;
    return instance;
}
} // namespace

OrbAudioProcessorEditor::OrbAudioProcessorEditor (OrbAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processorRef (p),
      presetManager (p.presetManager.get())
{
    // Set first and cleared last in the destructor.
    setLookAndFeel (&phatLookAndFeel);
    preloadTypefaces();
    // Must run before loadSlotMirror, which reads slotParameters, and before the first refresh,
    // which compares the shown flags.
    cacheParameterPointers();
    processorRef.addChangeListener (this);

    // mouseDown takes the focus itself, and only when nothing inside the editor has
    // it: the framework's own grab on click would take it from a focused control.
    setWantsKeyboardFocus (true);
    // Clicks do not grab focus by themselves; mouseDown decides whether to take it.
    setMouseClickGrabsKeyboardFocus (false);

    keyListener = std::make_unique<InfoKeyListener> (*this);
    addKeyListener (keyListener.get());
    // Only the VST3 wrapper counts as a host window here, so this helper exists only there.
    // mayTakeKeyboardFocus treats its absence as permission.
    if (isInHostWindow())
        hostKeyboardFocus = std::make_unique<HostKeyboardFocus> (*this, [this] { return wantsKeys(); });

    backgroundImage = getEmbeddedPicture (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize);
    background.setPicture (backgroundImage);
    ledImage = getEmbeddedPicture (BinaryData::MIR_PEDALS_OD_LED_png, BinaryData::MIR_PEDALS_OD_LED_pngSize);
    toggleImage = getEmbeddedPicture (BinaryData::TAV_PEDALS_CMP_TOGGLE_png, BinaryData::TAV_PEDALS_CMP_TOGGLE_pngSize);

    auto& state = processorRef.parameters;
    // Each attachment ties one control to a parameter id in the processor's state. Each one is
    // reset explicitly in the destructor.
    const auto attachSlider = [&state] (juce::Slider& slider, const char* id)
    { return std::make_unique<SliderAttachment> (state, id, slider); };
    const auto attachButton = [&state] (juce::Button& button, const char* id)
    { return std::make_unique<ButtonAttachment> (state, id, button); };

    // The three pedal knobs.
    setupMainKnob (driveKnob);
    driveAttachment = attachSlider (driveKnob, ParameterIds::orbDriveDb);
    // Alt plus double-click returns the knob to the parameter's default, converted into the
    // parameter's real units.
    setDoubleClickDefault (driveKnob, ParameterIds::orbDriveDb);
    setupMainKnob (amountKnob);
    amountAttachment = attachSlider (amountKnob, ParameterIds::orbAmount);
    setDoubleClickDefault (amountKnob, ParameterIds::orbAmount);
    setupMainKnob (freqKnob);
    freqAttachment = attachSlider (freqKnob, ParameterIds::orbFreq);
    setDoubleClickDefault (freqKnob, ParameterIds::orbFreq);

    // The faders, each with its meter just behind it.
    addAndMakeVisible (inputSlider);
    // The 16 px thumb size is part of the track geometry that resized lines up with the meters.
    inputSlider.setThumbSize (16);
    inputGainAttachment = attachSlider (inputSlider, ParameterIds::inputGain);
    addAndMakeVisible (outputSlider);
    outputSlider.setThumbSize (16);
    outputGainAttachment = attachSlider (outputSlider, ParameterIds::outputGain);

    addAndMakeVisible (inputMeter);
    addAndMakeVisible (outputMeter);
    // Meters sit behind the faders; resized repeats this after layout.
    inputMeter.toBehind (&inputSlider);
    outputMeter.toBehind (&outputSlider);
    // The meters poll the processor's atomic positions and the editor's transport flag through
    // these closures. Both teardown paths clear them before the editor goes away.
    inputMeter.setSources ([this] { return processorRef.inputMeterPosition.load(); }, [this] { return transportActive; });
    outputMeter.setSources ([this] { return processorRef.outputMeterPosition.load(); }, [this] { return transportActive; });

    addAndMakeVisible (ledImageComponent);
    ledImageComponent.setImage (ledImage);
    // The LED picture ignores mouse clicks, so clicks reach the components beneath it.
    ledImageComponent.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (bypassButton);
    bypassButton.setOnImage (toggleImage);
    // The toggle picture is drawn only while the bypass button is down.
    bypassButton.setDrawOnlyWhenDown (true);
    bypassAttachment = attachButton (bypassButton, ParameterIds::bypassOn);

    addAndMakeVisible (settingsPanel);
    settingsPanel.setOpaque (false);
    // Both panels start hidden; toggling shows them.
    settingsPanel.setVisible (false);
    addAndMakeVisible (infoPanel);
    infoPanel.setOpaque (false);
    infoPanel.setVisible (false);

    addAndMakeVisible (panelToggleHitbox);
    // The hitbox draws nothing: no text, and transparent colours for every state.
    panelToggleHitbox.setButtonText ({});
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId,
                     juce::TextButton::textColourOnId })
        panelToggleHitbox.setColour (id, juce::Colours::transparentBlack);
    panelToggleHitbox.setWantsKeyboardFocus (false);
    hitboxLookAndFeel = std::make_unique<LumoraHitboxLNF>();
    panelToggleHitbox.setLookAndFeel (hitboxLookAndFeel.get());
    // Clicking the top-left area toggles the information panel.
    panelToggleHitbox.onClick = [this] { toggleInfoPanel(); };

    // The information panel's buttons.
    for (auto* button : { &manualButton, &websiteButton, &shortcutsButton })
    {
        // All three buttons are added to the info panel and report clicks to the editor as
        // listener.
        infoPanel.addAndMakeVisible (*button);
        button->addListener (this);
        button->drawOutline = false;
        button->lightText = false;
        button->filled = true;
        button->roleColouring = true;
        button->contrastText = true;
    }
    shortcutsButton.getProperties().set ("role", "shortcut");
    updateShortcutsButton();

    // The settings panel's buttons and phase-delay control.
    const auto styleSettingsButton = [] (BarButton& button)
    {
        // This shared style covers the settings panel's plain buttons.
        button.drawOutline = false;
        button.lightText = false;
        button.filled = true;
        button.contrastText = true;
    };

    settingsPanel.addAndMakeVisible (channelModeButton);
    channelModeButton.addListener (this);
    // The channel-mode toggle flips its state on each click and is bound to the channelMode
    // parameter.
    channelModeButton.setClickingTogglesState (true);
    channelModeButton.drawOutline = false;
    channelModeButton.lightText = false;
    channelModeButton.filled = true;
    channelModeButton.justification = juce::Justification::centred;
    channelModeButton.setCornerSize (12.0f);
    channelModeButton.setRoundedCorners (true, true, true, true);
    channelModeButton.disableHoverOutline();
    channelModeAttachment = attachButton (channelModeButton, ParameterIds::channelMode);

    settingsPanel.addAndMakeVisible (limiterModeButton);
    limiterModeButton.addListener (this);
    // No attachment is made for the limiter button; its clicks reach the editor as listener.
    styleSettingsButton (limiterModeButton);

    settingsPanel.addAndMakeVisible (polarityButton);
    polarityButton.addListener (this);
    polarityButton.setClickingTogglesState (true);
    styleSettingsButton (polarityButton);
    polarityAttachment = attachButton (polarityButton, ParameterIds::wetPolarity);

    // The control drives its parameter directly; the parameter outlives the editor.
    settingsPanel.addAndMakeVisible (phaseDelayControl);
    // The raw parameter pointer may be null, and each callback checks it. The destructor clears
    // these callbacks after closing open gestures.
    auto* delay = state.getParameter (ParameterIds::msDelayForPhase);
    phaseDelayControl.setCallbacks (
        [delay] { return delay != nullptr ? delay->convertFrom0to1 (delay->getValue()) : 0.0f; },
        [delay] (float milliseconds)
        {
            if (delay != nullptr)
                delay->setValueNotifyingHost (delay->convertTo0to1 (juce::jlimit (0.0f, 6.0f, milliseconds)));
        },
        [delay]
        {
            if (delay != nullptr)
                delay->beginChangeGesture();
        },
        [delay]
        {
            if (delay != nullptr)
                delay->endChangeGesture();
        });

    settingsPanel.addAndMakeVisible (filterPlacementButton);
    filterPlacementButton.addListener (this);
    filterPlacementButton.setClickingTogglesState (true);
    styleSettingsButton (filterPlacementButton);
    filterAttachment = attachButton (filterPlacementButton, ParameterIds::filterButton);

    // The small knobs of the settings panel with their text overlays.
    const auto addSmallKnob = [&] (InteractiveSlider& knob, const char* id, const char* suffix,
                                   std::unique_ptr<SliderAttachment>& attachment, SmallKnobTextOverlay& overlay,
                                   const char* caption, int displayMode)
    {
        // The order is style, shared look-and-feel, suffix, attachment, Alt default, then the
        // overlay, which points back to the knob.
        setupWhiteKnob (knob);
        knob.setLookAndFeel (&getWhiteSmallKnobLookAndFeel());
        knob.setTextValueSuffix (suffix);
        attachment = attachSlider (knob, id);
        setDoubleClickDefault (knob, id);
        settingsPanel.addAndMakeVisible (knob);
        setupKnobTextOverlay (overlay, knob, caption, displayMode);
    };
    addSmallKnob (hpfKnob, ParameterIds::hpfHz, "Hz", hpfAttachment, hpfTextOverlay, "hpf", SmallKnobTextOverlay::hertz);
    addSmallKnob (mixKnob, ParameterIds::globalMix, "%", mixAttachment, mixTextOverlay, "mix", SmallKnobTextOverlay::percent);
    addSmallKnob (lpfKnob, ParameterIds::lpfHz, "Hz", lpfAttachment, lpfTextOverlay, "lpf", SmallKnobTextOverlay::hertz);

    // These closures capture the overlays by raw pointer. prepareForDestruction clears them again.
    wireSmallKnob (hpfKnob, hpfTextOverlay);
    wireSmallKnob (mixKnob, mixTextOverlay);
    wireSmallKnob (lpfKnob, lpfTextOverlay);

    settingsPanel.addAndMakeVisible (versionLabel);
    // The version text is fixed at construction and takes no mouse clicks.
    versionLabel.setText (juce::String ("ORB v") + JucePlugin_VersionString, juce::dontSendNotification);
    versionLabel.setFont (makeBoldFont (16.0f));
    versionLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setInterceptsMouseClicks (false, false);

    // The top bar.
    addTopBarButton (previousPresetButton, false);
    addTopBarButton (nextPresetButton, false);
    for (auto* button : { &previousPresetButton, &nextPresetButton })
    {
        button->lightText = true;
        button->setWantsKeyboardFocus (false);
    }

    addTopBarButton (presetNameButton, false);
    presetNameButton.justification = juce::Justification::centred;
    presetNameButton.lightText = true;
    // The preset name fires on mouse-down rather than mouse-up.
    presetNameButton.setTriggeredOnMouseDown (true);

    addTopBarButton (slotAButton, false);
    addTopBarButton (slotBButton, false);
    const bool stateA = processorRef.isStateA;
    slotAButton.setActive (stateA);
    slotBButton.setActive (! stateA);
    // The active slot follows the processor's isStateA at opening time.
    currentSlot = stateA ? 0 : 1;
    // Right-clicking a slot button opens its state menu anchored to that button.
    slotAButton.onRightClick = [this] (const juce::MouseEvent&) { showStateMenu (0, slotAButton); };
    slotBButton.onRightClick = [this] (const juce::MouseEvent&) { showStateMenu (1, slotBButton); };

    addTopBarButton (settingsToggleButton, true);
    settingsToggleButton.onClick = [this] { setSettingsPanelVisible (settingsToggleButton.getToggleState()); };

    for (auto* button : { &previousPresetButton, &nextPresetButton, &presetNameButton, &slotAButton, &slotBButton,
                          &settingsToggleButton })
    {
        button->drawOutline = false;
        button->hoverBackground = true;
        button->setCornerSize (12.0f);
        button->setRoundedCorners (true, true, true, true);
    }
    // After the common rounding, the name button is square, the previous button is rounded on the
    // left and the next button on the right. Together the three form one bar.
    presetNameButton.setCornerSize (0.0f);
    presetNameButton.setRoundedCorners (false, false, false, false);
    previousPresetButton.setRoundedCorners (true, false, false, true);
    nextPresetButton.setRoundedCorners (false, true, true, false);

    // The dimmer and the two flashes start hidden.
    addAndMakeVisible (bypassDimmer);
    // The dimmer is black, starts hidden and lets clicks pass through.
    bypassDimmer.setVisible (false);
    bypassDimmer.setInterceptsMouseClicks (false, false);
    bypassDimmer.setOverlayColour (juce::Colour (0xFF000000));
    bypassDimmer.setCornerSize (0.0f);
    addAndMakeVisible (presetFlash);
    presetFlash.setVisible (false);
    presetFlash.setOverlayColour (juce::Colour (0xFFFFFFFF));
    presetFlash.setCornerSize (0.0f);
    presetFlash.setRoundedCorners (false, false, false, false);
    addAndMakeVisible (buttonFlash);
    buttonFlash.setVisible (false);

    // Both slot mirrors from the processor.
    for (int slot = 0; slot < 2; ++slot)
    {
        // Mirrors are cleared first, so a slot whose loadSlotMirror fails stays at zeros with no
        // values.
        slotHasValues[slot] = false;
        slotDirty[slot] = false;
        std::fill (std::begin (slotValues[slot]), std::end (slotValues[slot]), 0.0f);
    }
    loadSlotMirror (0);
    loadSlotMirror (1);
    // If the active slot still has no values, its key is refreshed and the mirror is filled from a
    // processor baseline, captured if none exists.
    if (! slotHasValues[currentSlot])
    {
        refreshSlotPresetKey (currentSlot);
        syncSlotMirror (currentSlot);
    }

    updatePresetDisplay();

    readMainBusChannels (lastNumInputChannels, lastNumOutputChannels);
    updateChannelModeDisplay();

    // setSize triggers resized, which lays out and stacks everything.
    setSize (editorWidth, editorHeight);
    refreshFromParameters();

    lastSlowTickMs = getMillisecondClock();
    // Both lastSlowTickMs and the timer start here, and one frame then runs at once.
    startTimer (timerIntervalMs);

    // One frame now, so animations and displays are current before the first tick.
    timerCallback();
}

OrbAudioProcessorEditor::~OrbAudioProcessorEditor()
{
    setGlobalMouseCloserRegistered (false);
    // Set early, so updateZOrder, handleShowingChanged and showStateMenu return immediately from
    // here on.
    isClosing = true;

    inputMeter.clearSources();
    outputMeter.clearSources();

    // The phase-delay control outlives the settings panel it sits in; its gesture
    // end must reach the parameter now, while the editor is whole, and never later.
    // This only tells the parameter: no component is touched.
    phaseDelayControl.endOpenGestures();
    // Cleared only after the open gestures have been ended through them.
    phaseDelayControl.valueGetter = nullptr;
    phaseDelayControl.valueSetter = nullptr;
    phaseDelayControl.onGestureBegin = nullptr;
    phaseDelayControl.onGestureEnd = nullptr;

    // Off the message thread no component may be touched: only the pointers go.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    // This decides, once for the whole destructor, whether components may be touched.
    const bool onMessageThread = messageManager != nullptr && messageManager->isThisTheMessageThread();
    if (onMessageThread)
    {
        // Runs before the attachments are reset below, so an interrupted drag still ends its host
        // gesture.
        endSliderDrags();
        cancelPendingUpdate();
        animator.cancelAllAnimations (true);
        closePresetBrowser();
        closeStateMenu();
        prepareForDestruction();
    }
    else
    {
        // Off the message thread, the call-outs are only forgotten, not dismissed.
        presetCallout = nullptr;
        stateMenuCallout = nullptr;
    }

    // Oldest first; the result callbacks of these dialogs never run.
    for (auto& dialog : embeddedDialogs)
        dialog.reset();
    // Every dialog is destroyed, and the list is emptied before its top is recomputed or cleared.
    embeddedDialogs.clear();

    if (onMessageThread)
    {
        updateEmbeddedDialogTop();
    }
    else
    {
        topEmbeddedDialog = nullptr;
        embeddedDialogCount = 0;
    }

    // Attachments are destroyed before the sliders and buttons, which as members are destroyed
    // only after this body.
    driveAttachment.reset();
    amountAttachment.reset();
    freqAttachment.reset();
    inputGainAttachment.reset();
    outputGainAttachment.reset();
    hpfAttachment.reset();
    lpfAttachment.reset();
    mixAttachment.reset();
    bypassAttachment.reset();
    filterAttachment.reset();
    polarityAttachment.reset();
    channelModeAttachment.reset();

    settingsToggleButton.onClick = nullptr;
    panelToggleHitbox.onClick = nullptr;

    for (auto* button : { &previousPresetButton, &nextPresetButton, &presetNameButton, &slotAButton, &slotBButton,
                          &settingsToggleButton, &manualButton, &websiteButton, &shortcutsButton, &channelModeButton,
                          &limiterModeButton, &polarityButton, &filterPlacementButton })
        button->removeListener (this);

    processorRef.removeChangeListener (this);

    // The listener is removed before it is freed.
    if (keyListener != nullptr)
    {
        removeKeyListener (keyListener.get());
        keyListener.reset();
    }

    // The hitbox's look-and-feel is detached before it is freed.
    panelToggleHitbox.setLookAndFeel (nullptr);
    hitboxLookAndFeel.reset();

    setLookAndFeel (nullptr);
}

void OrbAudioProcessorEditor::prepareForDestruction()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    // Returns without doing anything unless called on the message thread.
    if (messageManager == nullptr || ! messageManager->isThisTheMessageThread())
        return;

    stopTimer();
    inputMeter.clearSources();
    outputMeter.clearSources();

    for (auto* knob : { &hpfKnob, &mixKnob, &lpfKnob })
    {
        // These callbacks hold raw overlay pointers and must not fire during teardown.
        knob->onDragStart = nullptr;
        knob->onDragEnd = nullptr;
        knob->onValueChange = nullptr;
    }

    for (auto* overlay : { &hpfTextOverlay, &mixTextOverlay, &lpfTextOverlay })
    {
        // Each overlay goes back to showing its caption with the value text hidden.
        overlay->state = SmallKnobTextOverlay::showingCaption;
        overlay->valueAlpha = 0.0f;
        overlay->repaint();
    }
}

void OrbAudioProcessorEditor::endSliderDrags()
{
    // A drag's end reaches the host only through the slider's attachment, which
    // teardown destroys before the slider: a window closed mid-drag would leave the
    // host's change gesture open for good.
    for (auto* slider : std::initializer_list<juce::Slider*> { &driveKnob, &amountKnob, &freqKnob, &inputSlider,
                                                               &outputSlider, &hpfKnob, &mixKnob, &lpfKnob })
    {
        // A thumb index below zero means the slider is not being dragged.
        if (slider->getThumbBeingDragged() < 0)
            continue;

        const auto now = juce::Time::getCurrentTime();
        const auto position = slider->getLocalBounds().getCentre().toFloat();
        // A synthetic mouse-up at the slider's centre ends the drag the normal way.
        slider->mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                                           juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, slider, slider,
                                           now, position, now, 1, false));
    }
}

//==============================================================================
void OrbAudioProcessorEditor::setupMainKnob (InteractiveSlider& knob)
{
    addAndMakeVisible (knob);
    setupWhiteKnob (knob);
}

void OrbAudioProcessorEditor::setupWhiteKnob (InteractiveSlider& knob)
{
    knob.setWantsKeyboardFocus (false);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

void OrbAudioProcessorEditor::setDoubleClickDefault (InteractiveSlider& knob, const juce::String& parameterId)
{
    const auto* parameter = processorRef.parameters.getParameter (parameterId);
    // The default comes from the parameter in real units. A missing parameter falls back to the
    // knob's current value.
    const auto value = parameter != nullptr ? (double) parameter->convertFrom0to1 (parameter->getDefaultValue())
                                            : knob.getValue();
    knob.setDoubleClickReturnValue (true, value, juce::ModifierKeys::altModifier);
}

void OrbAudioProcessorEditor::setupKnobTextOverlay (SmallKnobTextOverlay& overlay, InteractiveSlider& knob,
                                                    const juce::String& caption, int displayMode)
{
    settingsPanel.addAndMakeVisible (overlay);
    overlay.caption = caption;
    overlay.displayMode = displayMode;
    overlay.repaint();
    // The overlay keeps a raw pointer to its knob.
    overlay.slider = &knob;
}

void OrbAudioProcessorEditor::wireSmallKnob (InteractiveSlider& knob, SmallKnobTextOverlay& overlay)
{
    auto* shown = &overlay;
    knob.onDragStart = [shown] { shown->beginValueDisplay(); };
    knob.onValueChange = [shown] { shown->updateValueText(); };
    // The fade-out of the value display starts from the drag-end time.
    knob.onDragEnd = [shown] { shown->endValueDisplay (getMillisecondClock()); };
}

void OrbAudioProcessorEditor::addTopBarButton (BarButton& button, bool clickingTogglesState)
{
    addAndMakeVisible (button);
    button.addListener (this);
    // Only toggle-style top-bar buttons flip their state when clicked.
    if (clickingTogglesState)
        button.setClickingTogglesState (true);
}

void OrbAudioProcessorEditor::cacheParameterPointers()
{
    auto& state = processorRef.parameters;
    bypassParameter = state.getParameter (ParameterIds::bypassOn);
    filterButtonParameter = state.getParameter (ParameterIds::filterButton);
    wetPolarityParameter = state.getParameter (ParameterIds::wetPolarity);
    channelModeParameter = state.getParameter (ParameterIds::channelMode);
    limiterButtonParameter = state.getParameter (ParameterIds::limiterButton);
    // This is null when the limiter parameter is not a choice parameter.
    limiterChoiceParameter = dynamic_cast<juce::AudioParameterChoice*> (limiterButtonParameter);

    // ParameterIds::tracked must not have more entries than slotParameters holds.
    for (size_t i = 0; i < ParameterIds::tracked.size(); ++i)
        slotParameters[i] = state.getParameter (ParameterIds::tracked[i]);

    // The opposite of what the displays must show, so the first refresh sets them all.
    const auto isOn = [] (const juce::RangedAudioParameter* parameter)
    { return parameter != nullptr && parameter->getValue() > 0.5f; };
    // A parameter counts as on above 0.5 normalised, and a missing one counts as off. Each shown
    // flag starts as the opposite, so the first refresh updates every display.
    shownBypassOn = ! isOn (bypassParameter);
    shownFilterButton = ! isOn (filterButtonParameter);
    shownWetPolarity = ! isOn (wetPolarityParameter);
    shownChannelMode = ! isOn (channelModeParameter);
}

//==============================================================================
void OrbAudioProcessorEditor::resized()
{
    previousPresetButton.setBounds (136, 15, 32, 34);
    nextPresetButton.setBounds (344, 15, 32, 34);
    presetNameButton.setBounds (168, 15, presetNameWidth, 34);
    slotAButton.setBounds (382, 15, 34, 34);
    slotBButton.setBounds (422, 15, 34, 34);
    settingsToggleButton.setBounds (462, 15, 34, 34);

    driveKnob.setBounds (152, 104, 80, 80);
    amountKnob.setBounds (280, 104, 80, 80);
    freqKnob.setBounds (216, 184, 80, 80);
    ledImageComponent.setBounds (216, 280, 80, 80);
    bypassButton.setBounds (232, 344, 48, 48);

    // Each fader's track (14 px below its top, 16 + 60 px above its bottom with a
    // 16 px thumb) lies exactly over its 176 px meter.
    inputMeter.setBounds (64, 176, 8, 176);
    outputMeter.setBounds (440, 176, 8, 176);
    // The fader top 162 plus 14 gives 176, the meter's top. The bottom 162 + 266 = 428 minus 16 +
    // 60 gives 352, which is 176 + 176.
    inputSlider.setBounds (38, 162, 60, 266);
    outputSlider.setBounds (414, 162, 60, 266);
    inputMeter.toBehind (&inputSlider);
    outputMeter.toBehind (&outputSlider);

    panelToggleHitbox.setBounds (16, 0, 128, 64);
    infoPanel.setBounds (8, 72, 240, 288);
    manualButton.setBounds (56, 152, 128, 32);
    websiteButton.setBounds (56, 192, 128, 32);
    shortcutsButton.setBounds (56, 232, 128, 32);

    settingsPanel.setBounds (256, 72, 240, 344);
    channelModeButton.setBounds (56, 24, 128, 32);
    limiterModeButton.setBounds (56, 64, 128, 32);
    polarityButton.setBounds (56, 104, 60, 32);
    phaseDelayControl.setBounds (124, 104, 60, 32);
    filterPlacementButton.setBounds (56, 144, 128, 32);
    hpfKnob.setBounds (16, 200, 64, 64);
    mixKnob.setBounds (88, 200, 64, 64);
    lpfKnob.setBounds (160, 200, 64, 64);
    hpfTextOverlay.setBounds (16, 272, 64, 16);
    mixTextOverlay.setBounds (88, 272, 64, 16);
    lpfTextOverlay.setBounds (160, 272, 64, 16);
    versionLabel.setBounds (16, 304, 208, 16);

    // The dimmer covers everything below the 64 px top bar, and jmax keeps its height at zero or
    // more for a very short editor.
    bypassDimmer.setBounds (0, 64, getWidth(), juce::jmax (0, getHeight() - 64));

    updateZOrder();
}

void OrbAudioProcessorEditor::updateZOrder()
{
    if (isClosing)
        return;

    // Each toFront lands above the previous one, so the button flash ends up topmost among these.
    for (auto* child : std::initializer_list<juce::Component*> { &bypassDimmer, &infoPanel, &settingsPanel,
                                                                 &previousPresetButton, &nextPresetButton,
                                                                 &presetNameButton, &slotAButton, &slotBButton,
                                                                 &settingsToggleButton, &presetFlash, &buttonFlash })
        child->toFront (false);

    // Call-outs go above the editor's own children, and only when visible and showing. They take
    // focus when allowed.
    for (auto* callout : { presetCallout.getComponent(), stateMenuCallout.getComponent() })
        if (auto* box = dynamic_cast<juce::CallOutBox*> (callout); box != nullptr && box->isVisible() && box->isShowing())
            box->toFront (mayTakeKeyboardFocus());

    // The top embedded dialog is stacked last, so it stays above the call-outs.
    bringTopDialogToFront();
}

bool OrbAudioProcessorEditor::isTextEditorFocused() const
{
    // The walk goes from the focused component up through its parents, so a focused child of a
    // TextEditor also counts.
    for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
            return true;

    return false;
}

void OrbAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The picture belongs to the fixed layout: bounds that the window manager or a
    // host forced on the editor must not stretch it away from the controls.
    background.draw (g, { 0, 0, editorWidth, editorHeight });
}

//==============================================================================
bool OrbAudioProcessorEditor::isInHostWindow() const
{
    // Only the VST3 wrapper counts as a host window; every other wrapper type returns false.
    return processorRef.wrapperType == juce::AudioProcessor::wrapperType_VST3;
}

bool OrbAudioProcessorEditor::mayTakeKeyboardFocus() const
{
    // Focus may be taken when there is no host-focus helper, or when keys do not come through the
    // host's view.
    return hostKeyboardFocus == nullptr || ! hostKeyboardFocus->keysComeThroughView();
}

void OrbAudioProcessorEditor::visibilityChanged() { handleShowingChanged(); }

void OrbAudioProcessorEditor::parentHierarchyChanged() { handleShowingChanged(); }

void OrbAudioProcessorEditor::handleShowingChanged()
{
    if (isClosing)
        return;

    // The standalone program's window is the editor's own: not resizable.
    if (processorRef.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        standaloneWindowHints.hold (getTopLevelComponent());

    // Hidden editors stop the timer. On showing again, the timer restarts with a fresh slow-tick
    // time and one frame runs at once.
    if (! isShowing())
    {
        stopTimer();
        return;
    }

    updateChannelModeDisplay();
    startTimer (timerIntervalMs);
    lastSlowTickMs = getMillisecondClock();
    // The frame runs before any parked slot refresh is handled.
    timerCallback();

    // A change that arrived while hidden was parked; show it now.
    if (slotRefreshPending)
        handleAsyncUpdate();
}

void OrbAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const auto now = getMillisecondClock();
    const auto position = e.getScreenPosition();

    // One press delivered here and to the global closer toggles the panel once.
    if (now == lastOutsideClickMs && position == lastOutsideClickPosition)
        return;

    // A click outside the visible info panel closes it asynchronously. The timestamp and screen
    // position are recorded so the same press arriving again is ignored.
    if (isClickOutsideInfoPanel (position))
    {
        lastOutsideClickMs = now;
        lastOutsideClickPosition = position;
        juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<OrbAudioProcessorEditor> (this)]
        {
            // The check runs again when the async call fires, so a panel already closed by then is
            // not reopened.
            if (safeThis != nullptr && safeThis->infoPanel.isVisible())
                safeThis->toggleInfoPanel();
        });
        return;
    }

    // Focus is taken only for clicks on the editor itself, and only when nothing inside it is
    // already focused.
    if (e.eventComponent == this && ! hasKeyboardFocus (true))
        grabKeyboardFocus();
}
