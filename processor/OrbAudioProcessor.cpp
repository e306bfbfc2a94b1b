/*
 * Sets up the plugin processor: the parameter tree and its listeners, the preset manager, the A/B
 * slot defaults, a 16 ms timer and the fixed answers hosts ask for. The constructor caches the raw
 * parameter pointers and warms the listener lists before anything else can notify. The timer then
 * marks the host stopped when blocks cease, runs deferred slot dirty checks and steps the meters.
 * State changes reach the editor through notifyStateChanged, which folds a burst into one
 * asynchronous change message.
 */
#include "OrbAudioProcessor.h"

#include "OrbAudioProcessorEditor.h"
#include "ParameterLayout.h"
#include "PresetManager.h"
#include "ProcessorClock.h"
#include "ScopedLoadFlags.h"

// Main buses default to stereo; isBusesLayoutSupported also accepts mono to mono.
OrbAudioProcessor::OrbAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, ParameterIds::stateType, createParameterLayout())
{
    // Cached once, so later reads go straight to the parameter atomics without a lookup by
    // identifier.
    cacheRawParameterValues();

    // A listener is added only for an identifier the tree knows; the identifiers are kept so the
    // destructor can remove the same listeners.
    for (size_t i = 0; i < ParameterIds::tracked.size(); ++i)
    {
        trackedParameterIds[i] = ParameterIds::tracked[i];
        trackedParameters[i] = parameters.getParameter (trackedParameterIds[i]);

        if (trackedParameters[i] != nullptr)
            parameters.addParameterListener (trackedParameterIds[i], this);
    }

    // JUCE 8 gives a listener list its iteration storage on its first
    // notification: that first one happens here, on the message thread, so that
    // host automation never allocates on the audio thread. The raised load flag
    // keeps the slots' change tracking out of it.
    {
        const ScopedLoadFlags warmingUp (&stateLoading, nullptr);
        for (auto* parameter : getParameters())
            parameter->sendValueChangedMessageToListeners (parameter->getValue());
    }

    // The preset manager shares the swap and load flags and reports each loaded preset back
    // through handlePresetLoaded.
    presetManager = std::make_unique<PresetManager> (parameters, "lumora", "ORB", &stateSwapInProgress, &stateLoading,
                                                     [this] (const juce::String& key) { handlePresetLoaded (key); });
    // The lock is set before the default preset loads, so even that first load is serialised with
    // slot operations.
    presetManager->loadLock = &slotOperationLock;
    presetManager->loadDefaultPreset();
    // Both slots hold the default preset from the start, so A/B works before any
    // preparation (a standalone window without an audio device is never prepared).
    fillEmptySlotBlobs();

    // Starting both times at now keeps the first tick's elapsed-time checks small instead of
    // measured from the clock's zero.
    const auto now = nowSeconds();
    lastProcessSeconds = now;
    lastTimerSeconds = now;
    startTimer (16);
}

OrbAudioProcessor::~OrbAudioProcessor()
{
    // Pending async updates are cancelled first, so no change message is delivered while the
    // processor is being torn down.
    cancelPendingUpdate();

    for (auto& id : trackedParameterIds)
        if (id.isNotEmpty())
            parameters.removeParameterListener (id, this);

    stopTimer();
}

void OrbAudioProcessor::cacheRawParameterValues()
{
    namespace id = ParameterIds;
    inputGainRaw = parameters.getRawParameterValue (id::inputGain);
    orbDriveDbRaw = parameters.getRawParameterValue (id::orbDriveDb);
    orbFreqRaw = parameters.getRawParameterValue (id::orbFreq);
    orbAmountRaw = parameters.getRawParameterValue (id::orbAmount);
    outputGainRaw = parameters.getRawParameterValue (id::outputGain);
    bypassOnRaw = parameters.getRawParameterValue (id::bypassOn);
    limiterButtonRaw = parameters.getRawParameterValue (id::limiterButton);
    channelModeRaw = parameters.getRawParameterValue (id::channelMode);
    filterButtonRaw = parameters.getRawParameterValue (id::filterButton);
    hpfHzRaw = parameters.getRawParameterValue (id::hpfHz);
    lpfHzRaw = parameters.getRawParameterValue (id::lpfHz);
    wetPolarityRaw = parameters.getRawParameterValue (id::wetPolarity);
    msDelayForPhaseRaw = parameters.getRawParameterValue (id::msDelayForPhase);
    globalMixRaw = parameters.getRawParameterValue (id::globalMix);
}

//==============================================================================
const juce::String OrbAudioProcessor::getName() const { return "ORB"; }
void OrbAudioProcessor::releaseResources() {}
double OrbAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool OrbAudioProcessor::acceptsMidi() const { return false; }
bool OrbAudioProcessor::producesMidi() const { return false; }
bool OrbAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* OrbAudioProcessor::createEditor()
{
    return new OrbAudioProcessorEditor (*this);
}

int OrbAudioProcessor::getNumPrograms() { return 1; }
int OrbAudioProcessor::getCurrentProgram() { return 0; }
void OrbAudioProcessor::setCurrentProgram (int) {}

// VST3 hosts list the single program and require it to have a name.
const juce::String OrbAudioProcessor::getProgramName (int index) { return index == 0 ? "Default" : juce::String(); }
void OrbAudioProcessor::changeProgramName (int, const juce::String&) {}

// Main input and output must match and hold one or two channels: mono in with stereo out is
// refused, as is a layout with no input or no output bus.
bool OrbAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.inputBuses.isEmpty() || layouts.outputBuses.isEmpty())
        return false;

    const auto output = layouts.getMainOutputChannelSet();
    const auto channels = output.size();
    return (channels == 1 || channels == 2) && layouts.getMainInputChannelSet() == output;
}

//==============================================================================
void OrbAudioProcessor::notifyStateChanged()
{
    // The first call flips false to true and triggers the update; later calls see true and return
    // until handleAsyncUpdate clears it.
    if (changePending.exchange (true))
        return;

    triggerAsyncUpdate();
}

void OrbAudioProcessor::handleAsyncUpdate()
{
    // Cleared before sending, so a change announced during the broadcast schedules another message
    // rather than being lost.
    changePending = false;
    sendChangeMessage();
}

void OrbAudioProcessor::timerCallback()
{
    const auto now = nowSeconds();

    // If lastProcessSeconds has not moved for 0.2 s, the host counts as stopped.
    if (now - lastProcessSeconds.load (std::memory_order_relaxed) >= 0.2)
        hostPlaying.store (false, std::memory_order_relaxed);

    // Dirty checks deferred from other threads run here, on the message thread.
    processPendingDirtyCheck();
    stepMeters (now);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // JUCE's plugin entry point; the wrapper takes ownership of the new processor.
    return new OrbAudioProcessor();
}
