#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "Biquad.h"
#include "LinearDelayLine.h"
#include "Metering.h"
#include "StateVariableFilter.h"
#include "ParameterIds.h"
#include "ParameterReading.h"

class PresetManager;

class OrbAudioProcessor : public juce::AudioProcessor,
                          public juce::ChangeBroadcaster,
                          private juce::Timer,
                          private juce::AsyncUpdater,
                          private juce::AudioProcessorValueTreeState::Listener
{
public:
    OrbAudioProcessor();
    ~OrbAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    //==============================================================================
    // Announces anything the editor shows; callable from any thread, never blocks,
    // and any burst of calls before the message thread runs yields one change message.
    void notifyStateChanged();

    // Slot blob of the live parameter state (every tracked parameter, no bypassOn).
    void captureCurrentState (juce::MemoryBlock& out);

    // A/B slots (index 0 is A, 1 is B; other indices are clamped).
    void setSlotPresetName (int slot, const juce::String& key);
    void getSlotPresetNames (juce::String& keyA, juce::String& keyB) const;
    void setSlotPresetNames (const juce::String& keyA, const juce::String& keyB);
    void captureSlotBaseline (int slot);

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;

    juce::SpinLock slotStateLock;

    std::atomic<float>* inputGainRaw = nullptr;
    std::atomic<float>* orbDriveDbRaw = nullptr;
    std::atomic<float>* orbFreqRaw = nullptr;
    std::atomic<float>* orbAmountRaw = nullptr;
    std::atomic<float>* outputGainRaw = nullptr;
    std::atomic<float>* bypassOnRaw = nullptr;
    std::atomic<float>* limiterButtonRaw = nullptr;
    std::atomic<float>* channelModeRaw = nullptr;
    std::atomic<float>* filterButtonRaw = nullptr;
    std::atomic<float>* hpfHzRaw = nullptr;
    std::atomic<float>* lpfHzRaw = nullptr;
    std::atomic<float>* wetPolarityRaw = nullptr;
    std::atomic<float>* msDelayForPhaseRaw = nullptr;
    std::atomic<float>* globalMixRaw = nullptr;

    std::atomic<float> inputMeterPosition { 0.0f };
    std::atomic<float> outputMeterPosition { 0.0f };
    std::atomic<float> inputMeterLevel { 0.0f };
    std::atomic<float> outputMeterLevel { 0.0f };
    std::atomic<double> lastProcessSeconds { 0.0 };
    std::atomic<double> lastTimerSeconds { 0.0 };

    juce::MemoryBlock slotStates[2];
    std::atomic<bool> isStateA { true };
    bool slotsInitialised = false;
    std::atomic<bool> stateSwapInProgress { false };

    juce::SpinLock slotNameLock;
    juce::String slotPresetNames[2] { "Factory/Default", "Factory/Default" };
    std::atomic<bool> slotDirty[2] { { false }, { false } };
    // Whole values read lock-free by the listener path, possibly on the audio thread.
    std::atomic<float> slotBaseline[2][ParameterIds::numTracked] {};
    std::atomic<bool> slotHasBaseline[2] { { false }, { false } };
    juce::String trackedParameterIds[ParameterIds::numTracked];
    juce::RangedAudioParameter* trackedParameters[ParameterIds::numTracked] {};
    std::atomic<juce::uint32> dirtySuppressUntilMs { 0 };
    std::atomic<bool> uiShortcutsEnabled { true };
    std::atomic<bool> changePending { false };
    std::atomic<bool> stateLoading { false };

    using FilterPair = std::array<Biquad, 2>;
    FilterPair highPass20, peak2500A, highPass12, lowShelf220, bandPass, peak2500B, lowShelf300, highShelf900, lowPassTop;
    // The drive and frequency the band-pass was designed for (NaN: none since the preparation).
    float bandPassDrive = std::numeric_limits<float>::quiet_NaN(), bandPassFrequency = bandPassDrive;
    LinearDelayLine delayLine;
    int maxDelaySamples = 0;
    juce::SmoothedValue<float> delaySmoother;
    StateVariableFilter preHighPass, preLowPass, postHighPass, postLowPass;
    juce::SmoothedValue<float> hpfSmoother, lpfSmoother;

    // Serialises slot operations, host state calls and preset loads (see the lock
    // order below). Recursive because slot operations call one another; never taken
    // on the audio thread. Declared before presetManager, which keeps its address.
    std::recursive_mutex slotOperationLock;
    std::unique_ptr<PresetManager> presetManager;

    float limiterGainLeft = 1.0f;
    float limiterGainRight = 1.0f;
    float limiterGainLinked = 1.0f;
    juce::SmoothedValue<float> limiterOnSmoother, releaseSmoother;
    int limiterMode = -1;
    juce::SmoothedValue<float> mixSmoother, driveSmoother, inputGainSmoother, outputGainSmoother, wetSmoother,
        amountSmoother, freqSmoother;
    DecibelsToGain inputGain, outputGain, driveGain;
    bool dualMonoActive = false;
    juce::SmoothedValue<float> dualMonoSmoother, polaritySmoother, placementSmoother;
    std::atomic<bool> hostPlaying { false };
    int preparedBlockSize = 0;

    //==============================================================================
    // Signal chain and meters (SignalChain.cpp, Metering.cpp)

    // The guarded rate of the last preparation: every part of the chain runs on it.
    double preparedSampleRate = 44100.0;
    MeterFall meterFall; // audio thread only

    // The timer's meter step at time `now` (seconds of the high-resolution clock):
    // the meters fall while no block has ended for 0.05 s.
    void stepMeters (double now);

    //==============================================================================
    // Host state and A/B slots (HostState.cpp, SlotOperations.cpp). Slot operations
    // run on the message thread, get and set state on host threads; those that
    // read or change slot data hold slotOperationLock, so a save never sees a
    // half-done switch or copy. Preset loads hold it too (PresetManager::loadLock).
    //
    // Lock order: slotOperationLock, then any one of slotStateLock, slotNameLock
    // and the parameter state's own lock (taken inside copyState and replaceState),
    // never the reverse. The two spin locks only guard copies: neither is held
    // together with the other or with the parameter state's lock. parameterChanged
    // may run under the parameter state's lock (inside replaceState), so it only
    // ever tries slotOperationLock; the audio thread takes none of these locks.
    bool applyStateBlob (const juce::MemoryBlock& blob);
    // Gives each empty slot blob the live parameter state.
    void fillEmptySlotBlobs();
    void switchToSlotA();
    void switchToSlotB();
    bool resetSlotToDefaults (int slot);
    bool copySlot (int from, int to);
    void setSlotInfo (int slot, const juce::String& key, bool dirty, bool hasBaseline, const std::vector<float>& baseline);
    bool storeSlotBlob (int slot, const juce::MemoryBlock& blob);
    bool isValidSlotBlob (const juce::MemoryBlock& blob) const;
    bool getSlotBlob (int slot, juce::MemoryBlock& out);
    bool getSlotStateTree (int slot, juce::ValueTree& out);
    void updateSlotDirty (int slot);
    // Given to the preset manager: names the active slot after the loaded preset and re-baselines it.
    void handlePresetLoaded (const juce::String& key);

    // The text a user reads for a parameter value; the modified flags compare these.
    static juce::String formatValueForComparison (const juce::String& parameterId, float value);

    // Raised by parameter changes off the message thread (host automation on the
    // audio thread); the timer or the next slot operation does the dirty check.
    std::atomic<bool> slotDirtyCheckPending { false };

private:
    void switchToSlot (int slot);
    // After a slot's blob was applied: the slot becomes active with a baseline and a fresh modified flag.
    void makeAppliedSlotActive (int slot);
    void processPendingDirtyCheck();
    int activeSlot() const noexcept { return isStateA ? 0 : 1; }

    void cacheRawParameterValues();

    void timerCallback() override;
    void handleAsyncUpdate() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrbAudioProcessor)
};
