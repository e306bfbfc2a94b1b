/*
 * Keeps the editor's controls in step with the processor's parameters and slot state. Every timer
 * tick runs the overlay animations and polls the parameters. Once slowTickIntervalMs has passed,
 * it also reads the transport, the bus layout and the meters. refreshFromParameters compares each
 * parameter with the last shown value in the shown* fields and calls the matching update*Display
 * only on a change; those methods read the parameters afresh and restyle their buttons through
 * applyColours. Change broadcasts from the processor set a pending flag and an async update, which
 * pulls both slots' preset names and dirty marks once the editor is showing.
 */
#include "OrbAudioProcessorEditor.h"

#include "MillisecondClock.h"
#include "PresetNameText.h"

namespace
{
// Background and text colours of the filled buttons that show a parameter.
enum class ColourSet { off, on, aggressive, shortcutsOn, stereo, dualMono, mono };

// The table is indexed by the enum's value, so its rows must stay in the enum's order.
void applyColours (BarButton& button, ColourSet set)
{
    struct Colours
    {
        juce::Colour background, text;
    };

    static const Colours sets[] {
        { juce::Colour (0xFF2D2D2D), juce::Colour (0xFFFFFFFF) }, // off
        { juce::Colour (0xFFE6E7E8), juce::Colour (0xFFFFFFFF) }, // on
        { juce::Colour (0xFFE6E7E8), juce::Colour (0xFF2D2D2D) }, // aggressive
        { juce::Colour (0xFFD368AC), juce::Colour (0xFFFFFFFF) }, // shortcuts on
        { juce::Colour (0xFF2D2D2D), juce::Colour (0xFFFFFFFF) }, // stereo
        { juce::Colour (0xFFE6E7E8), juce::Colour (0xFF000000) }, // dual mono
        { juce::Colour (0x8C2D2D2D), juce::Colour (0xFF8E8E8E) }, // mono: the dark colour at alpha 140
    };

    const auto& colours = sets[(size_t) set];
    button.setCustomColours (colours.background, colours.text);
}

bool isOn (const juce::RangedAudioParameter* parameter)
{
    // A parameter counts as on above half its normalised range; a missing one counts as off.
    return parameter != nullptr && parameter->getValue() > 0.5f;
}

constexpr int dimmerFadeMs = 200;
constexpr float dimmerAlpha = 0.72f;
} // namespace

//==============================================================================
void OrbAudioProcessorEditor::timerCallback()
{
    if (isClosing)
        return;

    const auto now = getMillisecondClock();
    tickAnimations (now);
    refreshFromParameters();

    // The unsigned subtraction still gives the elapsed time when the clock counter wraps.
    if (now - lastSlowTickMs < slowTickIntervalMs)
        return;

    lastSlowTickMs = now;
    transportActive = processorRef.hostPlaying;

    int in = 0, out = 0;
    readMainBusChannels (in, out);
    // The channel mode button is redone only when the main bus channel counts change.
    if (in != lastNumInputChannels || out != lastNumOutputChannels)
    {
        lastNumInputChannels = in;
        lastNumOutputChannels = out;
        updateChannelModeDisplay();
    }

    inputMeter.tick();
    outputMeter.tick();
}

void OrbAudioProcessorEditor::tickAnimations (juce::uint32 nowMs)
{
    panelToggleHitbox.tick (nowMs);
    bypassDimmer.tick (nowMs);
    presetFlash.tick (nowMs);
    buttonFlash.tick (nowMs);
    inputSlider.tick (nowMs);
    outputSlider.tick (nowMs);
    hpfTextOverlay.tick (nowMs);
    mixTextOverlay.tick (nowMs);
    lpfTextOverlay.tick (nowMs);
    phaseDelayControl.tick (nowMs);
}

void OrbAudioProcessorEditor::refreshFromParameters()
{
    const bool bypassed = isOn (bypassParameter);
    if (bypassed != shownBypassOn)
    {
        shownBypassOn = bypassed;
        // The LED is hidden for exactly as long as bypass is shown as on.
        ledImageComponent.setVisible (! bypassed);

        if (bypassed != bypassDimmerShown)
        {
            bypassDimmerShown = bypassed;
            const auto now = getMillisecondClock();

            if (bypassed)
            {
                // Holds at dimmerAlpha after a fade from 0 over dimmerFadeMs; the fade-out time is
                // set to 1 for this phase.
                bypassDimmer.mode = EphemeralOverlay::hold;
                bypassDimmer.fadeInMs = dimmerFadeMs;
                bypassDimmer.fadeOutMs = 1;
                bypassDimmer.targetAlpha = dimmerAlpha;
                bypassDimmer.repeatsLeft = 1;
                bypassDimmer.fadingOut = false;
                bypassDimmer.phaseStartMs = now;
                bypassDimmer.startAlpha = 0.0f;
                bypassDimmer.setAlpha (0.0f);
                bypassDimmer.setVisible (true);
                bypassDimmer.repaint();
            }
            else if (bypassDimmer.isVisible() || bypassDimmer.getAlpha() > 0.001f)
            {
                // Fades out from wherever a fade-in had got to.
                bypassDimmer.mode = EphemeralOverlay::hide;
                bypassDimmer.fadeInMs = 1;
                bypassDimmer.fadeOutMs = dimmerFadeMs;
                bypassDimmer.targetAlpha = 0.0f;
                bypassDimmer.repeatsLeft = 1;
                bypassDimmer.fadingOut = true;
                bypassDimmer.phaseStartMs = now;
                // The fade-out starts from the current alpha, so a half-done fade-in does not
                // jump.
                bypassDimmer.startAlpha = bypassDimmer.getAlpha();
                bypassDimmer.setVisible (true);
                bypassDimmer.repaint();
            }

            // Runs after the dimmer is shown or starts to hide, so the stacking takes it into
            // account.
            updateZOrder();
        }
    }

    const bool filterPost = isOn (filterButtonParameter);
    const bool polarityFlipped = isOn (wetPolarityParameter);
    // A change in either value redraws both buttons, since one method restyles both.
    if (filterPost != shownFilterButton || polarityFlipped != shownWetPolarity)
    {
        shownFilterButton = filterPost;
        shownWetPolarity = polarityFlipped;
        updateFilterAndPolarityDisplay();
    }

    const auto limiterIndex = readLimiterIndex();
    if (limiterIndex != shownLimiterIndex)
    {
        shownLimiterIndex = limiterIndex;
        updateLimiterDisplay();
    }

    const bool dualMono = isOn (channelModeParameter);
    if (dualMono != shownChannelMode)
    {
        shownChannelMode = dualMono;
        updateChannelModeDisplay();
    }

    const auto slot = currentSlot;
    // Dirty marks are compared only for slots 0 and 1; any other currentSlot value is ignored
    // here.
    if (slot == 0 || slot == 1)
    {
        const bool dirty = processorRef.slotDirty[slot];
        if (dirty != slotDirty[slot])
        {
            slotDirty[slot] = dirty;
            updatePresetDisplay();
        }
    }
}

void OrbAudioProcessorEditor::readMainBusChannels (int& in, int& out) const
{
    const auto layout = processorRef.getBusesLayout();
    in = layout.inputBuses.isEmpty() ? 0 : layout.inputBuses.getReference (0).size();
    out = layout.outputBuses.isEmpty() ? 0 : layout.outputBuses.getReference (0).size();
}

int OrbAudioProcessorEditor::readLimiterIndex() const
{
    float index = 0.0f;

    // The choice parameter wins; without it, the button parameter's normalised value is converted
    // to its own range.
    if (limiterChoiceParameter != nullptr)
        index = (float) limiterChoiceParameter->getIndex();
    else if (limiterButtonParameter != nullptr)
        index = limiterButtonParameter->convertFrom0to1 (limiterButtonParameter->getValue());

    // Rounding and clamping to 0–2 keep the index inside the three-entry tables in
    // updateLimiterDisplay. Example: 1.6 gives 2, and -0.4 gives 0.
    return juce::jlimit (0, 2, juce::roundToInt (index));
}

//==============================================================================
void OrbAudioProcessorEditor::updateFilterAndPolarityDisplay()
{
    const bool filterPost = isOn (filterButtonParameter);
    filterPlacementButton.setButtonText (filterPost ? "FILTERS: POST" : "FILTERS: PRE");
    applyColours (filterPlacementButton, filterPost ? ColourSet::on : ColourSet::off);
    filterPlacementButton.repaint();

    const bool polarityFlipped = isOn (wetPolarityParameter);
    polarityButton.setButtonText (polarityFlipped ? "PH 180" : "PH 0");
    applyColours (polarityButton, polarityFlipped ? ColourSet::on : ColourSet::off);
    polarityButton.repaint();
}

void OrbAudioProcessorEditor::updateLimiterDisplay()
{
    static const char* const texts[] { "OFF", "SAFE", "AGGRO" };
    static const ColourSet colours[] { ColourSet::off, ColourSet::on, ColourSet::aggressive };

    const auto index = readLimiterIndex();
    // The index is also stored on the button as the "modeIndex" property.
    limiterModeButton.getProperties().set ("modeIndex", index);
    limiterModeButton.setButtonText (texts[index]);
    applyColours (limiterModeButton, colours[index]);
    limiterModeButton.repaint();
}

void OrbAudioProcessorEditor::updateChannelModeDisplay()
{
    int in = 0, out = 0;
    readMainBusChannels (in, out);
    // Only exactly 2 inputs and 2 outputs on the main buses enable the mode toggle.
    const bool stereoCapable = in == 2 && out == 2;

    // Without a channel mode parameter, the button keeps its own toggle state.
    auto dualMono = channelModeButton.getToggleState();
    if (channelModeParameter != nullptr)
        dualMono = isOn (channelModeParameter);
    channelModeButton.setToggleState (dualMono, juce::dontSendNotification);

    if (stereoCapable)
    {
        channelModeButton.setInterceptsMouseClicks (true, true);
        channelModeButton.setClickingTogglesState (true);
        channelModeButton.disableHoverOutline();
        channelModeButton.setContrastText (true);
        channelModeButton.setButtonText (dualMono ? "DUAL MONO" : "STEREO");
        applyColours (channelModeButton, dualMono ? ColourSet::dualMono : ColourSet::stereo);
    }
    else
    {
        // Mono or unequal buses: the mode means nothing, so the button ignores the mouse.
        channelModeButton.setClickingTogglesState (false);
        channelModeButton.setInterceptsMouseClicks (false, false);
        channelModeButton.disableHoverOutline();
        // The hover is reset, since the button stops receiving the mouse events that would clear
        // it.
        channelModeButton.resetHover();
        channelModeButton.setContrastText (false);
        channelModeButton.setButtonText ("MONO");
        applyColours (channelModeButton, ColourSet::mono);
    }

    channelModeButton.repaint();
}

void OrbAudioProcessorEditor::updatePresetDisplay()
{
    // The slot is clamped to 0–1. An empty key shows as "Default", and so does a key whose name
    // part is empty.
    const auto slot = juce::jlimit (0, 1, currentSlot);
    auto key = slotPresetKeys[slot].trim();
    if (key.isEmpty())
        key = "Factory/Default";

    juce::String folder, name;
    if (! splitPresetKey (key, folder, name))
        name = key;
    if (name.isEmpty())
        name = "Default";

    // The dirty mark and presetNameWidth go into the text built for the button.
    presetNameButton.setButtonText (makePresetNameText (name, slotDirty[slot], presetNameButton.font, presetNameWidth));
}

void OrbAudioProcessorEditor::updateShortcutsButton()
{
    const bool enabled = processorRef.uiShortcutsEnabled;
    shortcutsButton.setToggleState (enabled, juce::dontSendNotification);
    applyColours (shortcutsButton, enabled ? ColourSet::shortcutsOn : ColourSet::off);
    shortcutsButton.repaint();
}

//==============================================================================
void OrbAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (isClosing)
        return;

    // Only the processor's broadcasts count, and only while a message manager exists to run the
    // async update.
    if (source == &processorRef && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
    {
        slotRefreshPending = true;
        triggerAsyncUpdate();
    }
}

void OrbAudioProcessorEditor::handleAsyncUpdate()
{
    // While hidden the refresh stays pending; showing the editor applies it.
    if (isClosing || ! isShowing())
        return;

    // exchange clears the flag in the same step as reading it, so several broadcasts before one
    // update cause a single refresh.
    if (! slotRefreshPending.exchange (false))
        return;

    takeSlotsFromProcessor();
}

void OrbAudioProcessorEditor::takeSlotsFromProcessor()
{
    syncSlotsFromProcessor();

    juce::String keys[2];
    processorRef.getSlotPresetNames (keys[0], keys[1]);

    for (int slot = 0; slot < 2; ++slot)
    {
        // An empty name from the processor leaves the editor's key as it was; the dirty mark is
        // always copied.
        if (keys[slot].isNotEmpty())
            slotPresetKeys[slot] = keys[slot];
        slotDirty[slot] = processorRef.slotDirty[slot];
    }

    updatePresetDisplay();
    repaint();
}

void OrbAudioProcessorEditor::syncSlotsFromProcessor()
{
    // The active slot follows isStateA, and both slots are reloaded, not just the active one.
    currentSlot = processorRef.isStateA ? 0 : 1;
    slotAButton.setActive (currentSlot == 0);
    slotBButton.setActive (currentSlot == 1);
    reloadSlot (0);
    reloadSlot (1);
}
