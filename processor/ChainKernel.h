#pragma once

#include "Biquad.h"
#include "ExactCompare.h"
#include "Lanes.h"
#include "Limiter.h"
#include "OrbAudioProcessor.h"
#include "ParameterReading.h"
#include "Saturation.h"

#include <limits>

// The signal chain's per-sample work: the smoothers' values for each sample, the
// drive path's stages on the lanes of a mono sample or a stereo frame, and the
// loop over a block. Block processing (SignalChain.cpp) sets the targets and
// picks the instantiation that fits the block.
namespace ChainKernel
{
// Below this a fade or a stage counts as off.
constexpr float inaudible = 0.000001f;

// Highest cutoff the user's filters and the band-pass may take: safely below Nyquist.
inline float cutoffLimit (double sampleRate) { return 0.49f * static_cast<float> (sampleRate); }

// Non-finite samples count as 0 everywhere in the chain.
template <typename T>
T sanitise (T x) noexcept
{
    return isExactly (x - x, T {}) ? x : T {}; // inf - inf and NaN - NaN are NaN
}

template <typename T>
T magnitudeIfFinite (T x) noexcept
{
    const auto magnitude = absolute (x);
    return magnitude <= std::numeric_limits<float>::max() ? magnitude : T {};
}

// The block's input peak (after the input gain) and each channel's output peak.
struct BlockPeaks
{
    float input = 0.0f;
    float output[2] {};
};

// The chain's values for one sample, or for a whole block while nothing ramps.
struct ChainValues
{
    float inputGain, outputGain, wet, crossfade, placement, polarity, delay, amount, link, limiterAmount, release,
        driveGain;
};

inline float clampDelay (const OrbAudioProcessor& p, float delay)
{
    return juce::jlimit (0.0f, static_cast<float> (p.maxDelaySamples), sanitise (delay));
}

// The drive path's band-pass follows the drive (Q 0.4 up to 12 dB, rising to 1.0
// at 24 dB) and the frequency; its filters keep their state.
inline void updateBandPass (OrbAudioProcessor& p, float driveDb, float frequency)
{
    const auto d = juce::jlimit (0.0f, 24.0f, driveDb);
    const auto q = d <= 12.0f ? 0.4f : 0.4f + (d - 12.0f) * 0.6f / 12.0f;
    const auto f = juce::jlimit (30.0f, std::min (5000.0f, cutoffLimit (p.preparedSampleRate)), frequency);
    const auto design = juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (p.preparedSampleRate, f, q);

    for (auto& filter : p.bandPass)
        filter.setCoefficients (design);
}

// The user's cutoffs, shared by the filters before and after the drive stage.
inline void setFilterCutoffs (OrbAudioProcessor& p, float highPassHz, float lowPassHz)
{
    // Each setting recomputes the filter's coefficients: skip unchanged ones.
    if (! isExactly (highPassHz, p.preHighPass.getCutoffFrequency()))
    {
        p.preHighPass.setCutoffFrequency (highPassHz);
        p.postHighPass.setCutoffFrequency (highPassHz);
    }

    if (! isExactly (lowPassHz, p.preLowPass.getCutoffFrequency()))
    {
        p.preLowPass.setCutoffFrequency (lowPassHz);
        p.postLowPass.setCutoffFrequency (lowPassHz);
    }
}

// The chain's values from the smoothers: `read` either takes each smoother's
// current value (a settled block) or advances it by one step (the per-sample path).
template <typename Read>
ChainValues readValues (OrbAudioProcessor& p, bool stereo, Read read)
{
    ChainValues v;
    v.inputGain = read (p.inputGainSmoother);
    v.outputGain = read (p.outputGainSmoother);
    const auto mix = read (p.mixSmoother);
    v.wet = read (p.wetSmoother);
    v.crossfade = juce::jlimit (0.0f, 1.0f, mix * v.wet);
    v.placement = read (p.placementSmoother);
    v.polarity = read (p.polaritySmoother);
    v.delay = clampDelay (p, read (p.delaySmoother));
    v.amount = read (p.amountSmoother);
    // In mono the link weight is 1 and the dual-mono smoother does not move.
    v.link = stereo ? juce::jlimit (0.0f, 1.0f, read (p.dualMonoSmoother)) : 1.0f;
    v.limiterAmount = read (p.limiterOnSmoother);
    v.release = read (p.releaseSmoother);
    return v;
}

inline ChainValues currentValues (OrbAudioProcessor& p, bool stereo)
{
    auto v = readValues (p, stereo, [] (const juce::SmoothedValue<float>& s) { return s.getCurrentValue(); });
    v.driveGain = decibelsToGain (p.driveSmoother.getCurrentValue());
    return v;
}

// The per-sample path's step of every smoother, in the chain's order. The band-pass
// and the drive gain are recomputed only when their inputs moved.
struct RampingValues
{
    OrbAudioProcessor& p;
    bool stereo;
    float bandPassDrive = p.driveSmoother.getCurrentValue();
    float bandPassFrequency = p.freqSmoother.getCurrentValue();
    float driveDb = p.driveSmoother.getCurrentValue();
    float driveGain = decibelsToGain (driveDb);
    bool bandPassMoved = false;

    ChainValues next()
    {
        auto v = readValues (p, stereo, [] (juce::SmoothedValue<float>& s) { return s.getNextValue(); });
        const auto frequency = p.freqSmoother.getNextValue();

        // The band-pass takes the drive before this sample's step.
        const auto drive = p.driveSmoother.getCurrentValue();
        bandPassMoved = ! isExactly (drive, bandPassDrive) || ! isExactly (frequency, bandPassFrequency);
        if (bandPassMoved)
        {
            bandPassDrive = drive;
            bandPassFrequency = frequency;
            updateBandPass (p, drive, frequency);
        }

        const auto highPassHz = p.hpfSmoother.getNextValue();
        setFilterCutoffs (p, highPassHz, p.lpfSmoother.getNextValue());

        const auto nextDrive = p.driveSmoother.getNextValue();
        if (! isExactly (nextDrive, driveDb))
        {
            driveDb = nextDrive;
            driveGain = decibelsToGain (nextDrive);
        }
        v.driveGain = driveGain;
        return v;
    }
};

// The nine fixed-order stages of the drive path, for the lanes of T. With
// skipUnity the 0 dB stages, exact identities then, give x + 0 (what their
// arithmetic gives, -0 included) and keep their zero state.
template <typename T, bool skipUnity>
struct StageLanes
{
    explicit StageLanes (const OrbAudioProcessor& p)
        : highPass20 (p.highPass20), peak2500A (p.peak2500A), highPass12 (p.highPass12), lowShelf220 (p.lowShelf220),
          bandPass (p.bandPass), peak2500B (p.peak2500B), lowShelf300 (p.lowShelf300), highShelf900 (p.highShelf900),
          lowPassTop (p.lowPassTop)
    {
    }

    T process (T d, float driveGain) noexcept
    {
        auto w = highPass20.process (d);
        w = unity (peak2500A, w);
        w = highPass12.process (w * driveGain);
        w = unity (lowShelf220, w);
        w = bandPass.process (w);
        w = unity (peak2500B, w);
        w = unity (lowShelf300, w);
        w = unity (highShelf900, w);
        return lowPassTop.process (w);
    }

    static T unity (BiquadLanes<T>& stage, T x) noexcept
    {
        if constexpr (skipUnity)
            return x + T {};
        else
            return stage.process (x);
    }

    void storeState (OrbAudioProcessor& p) const noexcept
    {
        highPass20.storeState (p.highPass20);
        peak2500A.storeState (p.peak2500A);
        highPass12.storeState (p.highPass12);
        lowShelf220.storeState (p.lowShelf220);
        bandPass.storeState (p.bandPass);
        peak2500B.storeState (p.peak2500B);
        lowShelf300.storeState (p.lowShelf300);
        highShelf900.storeState (p.highShelf900);
        lowPassTop.storeState (p.lowPassTop);
    }

    BiquadLanes<T> highPass20, peak2500A, highPass12, lowShelf220, bandPass, peak2500B, lowShelf300, highShelf900,
        lowPassTop;
};

// The user's pair of state-variable filters, run per channel (the framework's filters).
template <typename T>
T filterPair (juce::dsp::StateVariableTPTFilter<float>& highPass, juce::dsp::StateVariableTPTFilter<float>& lowPass, T x)
{
    for (int c = 0; c < LaneTraits<T>::count; ++c)
        setLane (x, c, lowPass.processSample (c, highPass.processSample (c, lane (x, c))));
    return x;
}

// The chain for one run of samples on the lanes of T. The flags are the block's
// decisions; on the per-sample path they only say that a stage may run, and the
// sample's own values decide. Returns whether the delay line took a non-finite sample.
template <typename T, bool limiting, bool ramping, bool pre, bool post, bool saturating, bool skipUnity>
bool runSamples (OrbAudioProcessor& p, float* const* samples, int n, BlockPeaks& peaks)
{
    constexpr auto stereo = LaneTraits<T>::count == 2;
    Limiter limiter { p.limiterGainLeft, p.limiterGainRight, p.limiterGainLinked };
    RampingValues ramp { p, stereo };
    StageLanes<T, skipUnity> stages (p);
    auto v = currentValues (p, stereo);
    T inputPeak {}, outputPeak {};
    T delayed {}; // adds w - w: 0 while every w is finite, NaN for good after any other

    for (int i = 0; i < n; ++i)
    {
        if constexpr (ramping)
        {
            v = ramp.next();
            if (ramp.bandPassMoved)
                stages.bandPass.loadCoefficients (p.bandPass);
        }

        T x {};
        for (int c = 0; c < LaneTraits<T>::count; ++c)
            setLane (x, c, samples[c][i]);
        x = sanitise (x);

        auto d = x * v.inputGain;
        inputPeak = larger (inputPeak, magnitudeIfFinite (d));
        const auto d0 = d;

        if constexpr (pre)
            if (! ramping || 1.0f - v.placement > inaudible)
                d = d + (1.0f - v.placement) * (filterPair (p.preHighPass, p.preLowPass, d) - d);

        auto w = stages.process (d, v.driveGain);

        if constexpr (saturating)
            if (! ramping || v.wet > inaudible)
                w = saturate (w);

        if constexpr (post)
            if (! ramping || v.placement > inaudible)
                w = w + v.placement * (filterPair (p.postHighPass, p.postLowPass, w) - w);

        delayed = delayed + (w - w);
        // A settled block set the delay once; a ramping one sets it every sample.
        for (int c = 0; c < LaneTraits<T>::count; ++c)
        {
            p.delayLine.pushSample (c, lane (w, c));
            setLane (w, c, p.delayLine.popSample (c, ramping ? v.delay : -1.0f));
        }

        auto s = (d0 + w * v.polarity * v.amount) * v.outputGain;

        if constexpr (limiting)
        {
            if constexpr (stereo)
            {
                auto left = lane (s, 0), right = lane (s, 1);
                limiter.applyStereo (left, right, v.release, v.link, v.limiterAmount);
                setLane (s, 0, left);
                setLane (s, 1, right);
            }
            else
            {
                limiter.applyMono (s, v.release, v.limiterAmount);
            }
        }

        const auto out = v.crossfade * s + (1.0f - v.crossfade) * x;
        for (int c = 0; c < LaneTraits<T>::count; ++c)
            samples[c][i] = lane (out, c);
        outputPeak = larger (outputPeak, magnitudeIfFinite (out));
    }

    stages.storeState (p);

    auto delayTookNonFinite = false;
    for (int c = 0; c < LaneTraits<T>::count; ++c)
    {
        peaks.input = std::max (peaks.input, lane (inputPeak, c));
        peaks.output[c] = lane (outputPeak, c);
        delayTookNonFinite = delayTookNonFinite || ! isExactly (lane (delayed, c), 0.0f);
    }
    return delayTookNonFinite;
}
} // namespace ChainKernel
