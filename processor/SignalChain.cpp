#include "ChainKernel.h"
#include "Metering.h"
#include "ProcessorClock.h"
#include "SlotBlob.h"

#include <limits>
#include <type_traits>

namespace
{
using namespace ChainKernel;
using Designs = juce::dsp::IIR::ArrayCoefficients<float>;

// Ramp lengths: the filter cutoffs and the placement use a double constant, the
// other 0.02 s smoothers the single-precision one (one step shorter at 44.1 kHz).
constexpr double filterRampSeconds = 0.02;
constexpr double rampSeconds = static_cast<double> (0.02f);
constexpr double modeRampSeconds = static_cast<double> (0.023f);
constexpr double polarityRampSeconds = static_cast<double> (0.05f);

void resetTo (juce::SmoothedValue<float>& smoother, double sampleRate, double rampLength, float value)
{
    smoother.reset (sampleRate, rampLength);
    smoother.setCurrentAndTargetValue (value);
}

void prepareFilterPair (OrbAudioProcessor::FilterPair& pair, const std::array<float, 6>& design)
{
    for (auto& filter : pair)
    {
        filter.setCoefficients (design);
        filter.reset();
    }
}

// Every smoother's value as the parameters ask for it, guarded: missing or
// non-finite values take their defaults, cutoffs stay below Nyquist.
struct Targets
{
    float wet, inputGain, outputGain, mix, drive, frequency, amount, placement, polarity, highPassHz, lowPassHz,
        delaySamples;
    int limiterMode;
    bool dualMono;
};

Targets readTargets (OrbAudioProcessor& p)
{
    const auto fs = p.preparedSampleRate;
    Targets t;
    t.wet = readSwitch (p.bypassOnRaw) ? 0.0f : 1.0f;
    t.inputGain = p.inputGain (readParameter (p.inputGainRaw, 0.0f, -30.0f, 30.0f));
    t.outputGain = p.outputGain (readParameter (p.outputGainRaw, 0.0f, -30.0f, 30.0f));
    t.mix = readParameter (p.globalMixRaw, 100.0f, 0.0f, 100.0f) / 100.0f;
    t.drive = readParameter (p.orbDriveDbRaw, 18.0f, 0.0f, 36.0f);
    t.frequency = readParameter (p.orbFreqRaw, 1000.0f, 30.0f, 5000.0f);
    t.amount = readParameter (p.orbAmountRaw, 0.5f, 0.0f, 1.0f);
    t.placement = readChoiceIndex (p.filterButtonRaw, 1) == 1 ? 1.0f : 0.0f;
    t.polarity = readSwitch (p.wetPolarityRaw) ? -1.0f : 1.0f;
    t.highPassHz = readParameter (p.hpfHzRaw, 10.0f, 10.0f, cutoffLimit (fs));
    t.lowPassHz = readParameter (p.lpfHzRaw, 20000.0f, 10.0f, cutoffLimit (fs));
    const auto delay = readParameter (p.msDelayForPhaseRaw, 0.0f, 0.0f, 6.0f) * 0.001f * static_cast<float> (fs);
    t.delaySamples = juce::jlimit (0.0f, static_cast<float> (p.maxDelaySamples), delay);
    t.limiterMode = readChoiceIndex (p.limiterButtonRaw, 2);
    t.dualMono = readChoiceIndex (p.channelModeRaw, 1) == 1;
    return t;
}


// Before the first preparation a restored host state may already have filled a
// slot; only an empty one takes the live state, captured once outside the lock.
} // namespace

//==============================================================================
void OrbAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto fs = std::isfinite (sampleRate) && sampleRate >= 8000.0 ? sampleRate : 44100.0;
    preparedSampleRate = fs;
    preparedBlockSize = maximumExpectedSamplesPerBlock < 1 ? 64 : maximumExpectedSamplesPerBlock;

    if (! slotsInitialised)
    {
        fillEmptySlotBlobs();
        slotsInitialised = true;
    }

    for (auto* meter : { &inputMeterPosition, &outputMeterPosition, &inputMeterLevel, &outputMeterLevel })
        meter->store (0.0f);

    const auto now = nowSeconds();
    lastProcessSeconds = now;
    lastTimerSeconds = now;

    maxDelaySamples = juce::jlimit (0, 8192, static_cast<int> (std::ceil (static_cast<float> (fs) * 0.006f)));
    const auto t = readTargets (*this);

    dualMonoActive = t.dualMono;
    resetTo (dualMonoSmoother, fs, modeRampSeconds, dualMonoActive ? 1.0f : 0.0f);

    const auto peak2500 = Designs::makePeakFilter (fs, 2500.0f, 0.5f, 1.0f);
    prepareFilterPair (highPass20, Designs::makeHighPass (fs, 20.0f, 0.7f));
    prepareFilterPair (highPass12, Designs::makeHighPass (fs, 12.0f, 0.707f));
    prepareFilterPair (lowShelf220, Designs::makeLowShelf (fs, 220.0f, 0.707f, 1.0f));
    prepareFilterPair (bandPass, Designs::makePeakFilter (fs, 850.0f, 0.65f, 1.0f));
    bandPassDrive = bandPassFrequency = std::numeric_limits<float>::quiet_NaN();
    prepareFilterPair (lowPassTop, Designs::makeLowPass (fs, std::min (cutoffLimit (fs), 20000.0f), 0.7f));
    prepareFilterPair (peak2500A, peak2500);
    prepareFilterPair (peak2500B, peak2500);
    prepareFilterPair (lowShelf300, Designs::makeLowShelf (fs, 300.0f, 0.707f, 1.0f));
    prepareFilterPair (highShelf900, Designs::makeHighShelf (fs, 900.0f, 0.707f, 1.0f));

    for (auto* filter : { &preHighPass, &preLowPass, &postHighPass, &postLowPass })
        filter->prepare (fs);

    preHighPass.setCutoffFrequency (t.highPassHz);
    postHighPass.setCutoffFrequency (t.highPassHz);
    preLowPass.setCutoffFrequency (t.lowPassHz);
    postLowPass.setCutoffFrequency (t.lowPassHz);

    resetTo (hpfSmoother, fs, filterRampSeconds, t.highPassHz);
    resetTo (lpfSmoother, fs, filterRampSeconds, t.lowPassHz);
    resetTo (placementSmoother, fs, filterRampSeconds, t.placement);

    limiterGainLeft = limiterGainRight = limiterGainLinked = 1.0f;

    resetTo (driveSmoother, fs, rampSeconds, t.drive);
    resetTo (freqSmoother, fs, rampSeconds, t.frequency);
    resetTo (amountSmoother, fs, rampSeconds, t.amount);
    resetTo (inputGainSmoother, fs, rampSeconds, t.inputGain);
    resetTo (outputGainSmoother, fs, rampSeconds, t.outputGain);

    limiterMode = t.limiterMode;
    resetTo (limiterOnSmoother, fs, modeRampSeconds, limiterMode != 0 ? 1.0f : 0.0f);
    resetTo (releaseSmoother, fs, modeRampSeconds, limiterReleaseCoefficient (limiterMode, static_cast<float> (fs)));

    resetTo (mixSmoother, fs, rampSeconds, t.mix);
    resetTo (wetSmoother, fs, rampSeconds, t.wet);
    resetTo (polaritySmoother, fs, polarityRampSeconds, t.polarity);

    delayLine.prepare (maxDelaySamples + 8);
    resetTo (delaySmoother, fs, modeRampSeconds, t.delaySamples);
}

//==============================================================================
namespace
{
bool isHostPlaying (const OrbAudioProcessor& p)
{
    if (auto* head = p.getPlayHead())
        if (const auto position = head->getPosition())
            return position->getIsPlaying() || position->getIsRecording();

    return true;
}

// While a state swap replaces the parameters (or before any preparation) the audio
// passes through untouched, non-finite samples zeroed, and the chain keeps its
// state for the resume. The meters still follow the audio.
void passThrough (const OrbAudioProcessor& p, float* const* samples, int n, int channels, BlockPeaks& peaks)
{
    const auto gain = decibelsToGain (p.inputGainRaw != nullptr ? p.inputGainRaw->load (std::memory_order_relaxed) : 0.0f);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
        {
            const auto x = sanitise (samples[c][i]);
            samples[c][i] = x;
            peaks.input = std::max (peaks.input, magnitudeIfFinite (gain * x));
            peaks.output[c] = std::max (peaks.output[c], std::abs (x));
        }
}

void setTargets (OrbAudioProcessor& p, bool stereo)
{
    const auto t = readTargets (p);

    p.wetSmoother.setTargetValue (t.wet);
    p.inputGainSmoother.setTargetValue (t.inputGain);
    p.outputGainSmoother.setTargetValue (t.outputGain);
    p.mixSmoother.setTargetValue (t.mix);

    if (t.limiterMode != p.limiterMode)
    {
        p.limiterMode = t.limiterMode;
        p.limiterOnSmoother.setTargetValue (p.limiterMode != 0 ? 1.0f : 0.0f);
        p.releaseSmoother.setTargetValue (limiterReleaseCoefficient (p.limiterMode, static_cast<float> (p.preparedSampleRate)));
    }

    const auto dual = stereo && t.dualMono;
    if (stereo && dual != p.dualMonoActive)
    {
        // The new mode starts from where the old one stands, so the link fade cannot jump.
        for (auto* gain : { &p.limiterGainLeft, &p.limiterGainRight, &p.limiterGainLinked })
            if (! std::isfinite (*gain))
                *gain = 1.0f;

        if (dual)
            p.limiterGainLeft = p.limiterGainRight = p.limiterGainLinked;
        else
            p.limiterGainLinked = std::min (p.limiterGainLeft, p.limiterGainRight);

        p.dualMonoActive = dual;
    }
    p.dualMonoSmoother.setTargetValue (dual ? 1.0f : 0.0f);

    p.driveSmoother.setTargetValue (t.drive);
    p.freqSmoother.setTargetValue (t.frequency);
    p.amountSmoother.setTargetValue (t.amount);

    designBandPass (p, p.driveSmoother.getCurrentValue(), p.freqSmoother.getCurrentValue());

    p.placementSmoother.setTargetValue (t.placement);
    p.polaritySmoother.setTargetValue (t.polarity);
    p.hpfSmoother.setTargetValue (t.highPassHz);
    p.lpfSmoother.setTargetValue (t.lowPassHz);
    p.delaySmoother.setTargetValue (t.delaySamples);
}

bool anySmootherRamping (const OrbAudioProcessor& p)
{
    for (auto* smoother : { &p.hpfSmoother, &p.lpfSmoother, &p.placementSmoother, &p.driveSmoother, &p.freqSmoother,
                            &p.amountSmoother, &p.inputGainSmoother, &p.outputGainSmoother, &p.mixSmoother,
                            &p.wetSmoother, &p.dualMonoSmoother, &p.limiterOnSmoother, &p.releaseSmoother,
                            &p.delaySmoother, &p.polaritySmoother })
        if (smoother->isSmoothing())
            return true;

    return false;
}

// Calls f with each runtime flag turned into a compile-time constant, so the
// per-sample loop carries no branch that the block decides once.
template <bool... decided, typename Function>
auto withConstants (Function&& f)
{
    return f (std::bool_constant<decided> {}...);
}

template <bool... decided, typename Function, typename... Flags>
auto withConstants (Function&& f, bool flag, Flags... rest)
{
    if (flag)
        return withConstants<decided..., true> (std::forward<Function> (f), rest...);
    return withConstants<decided..., false> (std::forward<Function> (f), rest...);
}

// One absurd but finite sample (3e38, say) overflows inside the drive path and
// leaves NaN in the stages' memories, where it would stay until the next
// preparation. At the block's end each stage whose state is no longer finite starts
// again from silence, so such a sample costs at most its own block. (The limiter's
// gains stay finite by themselves: a NaN peak aims them at 1, an infinite one at 0.)
void discardNonFiniteState (OrbAudioProcessor& p, bool delayTookNonFinite)
{
    if (delayTookNonFinite)
        p.delayLine.reset();

    const auto stages = { &p.highPass20, &p.peak2500A, &p.highPass12, &p.lowShelf220, &p.bandPass, &p.peak2500B,
                          &p.lowShelf300, &p.highShelf900, &p.lowPassTop };

    const auto userFilters = { &p.preHighPass, &p.preLowPass, &p.postHighPass, &p.postLowPass };

    // One test per block for the usual case: a sum of magnitudes stays NaN or
    // infinite once any term is, and states this far inside the float range are
    // finite and keep a silent sample finite through the user's filters too.
    auto magnitudes = 0.0f;
    for (auto* pair : stages)
        for (auto& filter : *pair)
            magnitudes += std::abs (filter.s1) + std::abs (filter.s2);
    for (auto* filter : userFilters)
        magnitudes += std::abs (filter->s1[0]) + std::abs (filter->s1[1]) + std::abs (filter->s2[0]) + std::abs (filter->s2[1]);

    if (magnitudes <= 1.0e30f)
        return;

    for (auto* pair : stages)
        for (auto& filter : *pair)
            if (! (std::isfinite (filter.s1) && std::isfinite (filter.s2)))
                filter.reset();

    for (auto* filter : userFilters)
        if (! filter->hasFiniteState())
            filter->reset();
}

void runChain (OrbAudioProcessor& p, float* const* samples, int n, int channels, BlockPeaks& peaks)
{
    const auto stereo = channels == 2;
    setTargets (p, stereo);

    const auto limiterActive = p.limiterOnSmoother.getCurrentValue() > inaudible
                               || p.limiterOnSmoother.getTargetValue() > inaudible;
    const auto ramping = anySmootherRamping (p);
    auto pre = true, post = true, saturating = true;

    if (! ramping)
    {
        setFilterCutoffs (p, p.hpfSmoother.getCurrentValue(), p.lpfSmoother.getCurrentValue());
        p.delayLine.setDelay (clampDelay (p, p.delaySmoother.getCurrentValue()));
        const auto placement = p.placementSmoother.getCurrentValue();
        pre = 1.0f - placement > inaudible;
        post = placement > inaudible;
        saturating = p.wetSmoother.getCurrentValue() > inaudible;
    }

    const auto delayTookNonFinite = withConstants (
        [&] (auto isStereo, auto isLimiting, auto isRamping, auto hasPre, auto hasPost, auto isSaturating)
        {
            using Lanes = std::conditional_t<isStereo, StereoLanes, float>;
            return runSamples<Lanes, isLimiting, isRamping, hasPre, hasPost, isSaturating> (p, samples, n, peaks);
        },
        stereo, limiterActive, ramping, pre, post, saturating);

    discardNonFiniteState (p, delayTookNonFinite);

    if (! limiterActive)
    {
        p.limiterGainLeft = p.limiterGainRight = p.limiterGainLinked = 1.0f;
        p.limiterOnSmoother.skip (n);
        p.releaseSmoother.skip (n);
    }
}
} // namespace

void OrbAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const auto n = buffer.getNumSamples();
    const auto channels = std::min (buffer.getNumChannels(), 2);
    const auto limit = std::max (preparedBlockSize, 1);

    if (n > limit)
    {
        // Chunks refer to the host's data; only the first two channels are ever touched.
        for (int start = 0; start < n; start += limit)
        {
            juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), channels, start, std::min (n - start, limit));
            processBlock (chunk, midi);
        }
        return;
    }

    if (n >= 1 && channels >= 1)
    {
        hostPlaying.store (isHostPlaying (*this), std::memory_order_relaxed);

        auto* const* samples = buffer.getArrayOfWritePointers();
        BlockPeaks peaks;

        // Unprepared, the delay line has no channels yet: pass the audio through.
        if (stateSwapInProgress.load (std::memory_order_acquire) || preparedBlockSize == 0)
            passThrough (*this, samples, n, channels, peaks);
        else
            runChain (*this, samples, n, channels, peaks);

        const auto outputPeak = channels == 2 ? std::max (peaks.output[0], peaks.output[1]) : peaks.output[0];
        const auto fall = meterFall.forBlock (preparedSampleRate, n);
        updateMeter (inputMeterLevel, inputMeterPosition, peaks.input, fall);
        updateMeter (outputMeterLevel, outputMeterPosition, outputPeak, fall);
    }

    lastProcessSeconds.store (nowSeconds(), std::memory_order_relaxed);
}

//==============================================================================
void OrbAudioProcessor::stepMeters (double now)
{
    // While blocks arrive, the block-end updates own the meters.
    if (now - lastProcessSeconds.load (std::memory_order_relaxed) < 0.05)
    {
        lastTimerSeconds.store (now, std::memory_order_relaxed);
        return;
    }

    const auto last = lastTimerSeconds.load (std::memory_order_relaxed);
    const auto tick = last > 0.0 ? now - last : 1.0 / 60.0;
    lastTimerSeconds.store (now, std::memory_order_relaxed);

    fallMeters (inputMeterLevel, inputMeterPosition, outputMeterLevel, outputMeterPosition, tick);
}
