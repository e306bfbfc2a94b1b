#pragma once

#include "Biquad.h"
#include "ExactCompare.h"
#include "Lanes.h"
#include "Limiter.h"
#include "OrbAudioProcessor.h"
#include "ParameterReading.h"
#include "Saturation.h"
#include "StagePipeline.h"

#include <cstring>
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
// at 24 dB) and the frequency.
inline Biquad bandPassDesign (const OrbAudioProcessor& p, float driveDb, float frequency)
{
    const auto d = juce::jlimit (0.0f, 24.0f, driveDb);
    const auto q = d <= 12.0f ? 0.4f : 0.4f + (d - 12.0f) * 0.6f / 12.0f;
    const auto f = juce::jlimit (30.0f, std::min (5000.0f, cutoffLimit (p.preparedSampleRate)), frequency);
    Biquad design;
    design.setCoefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (p.preparedSampleRate, f, q));
    return design;
}

// Both channels take the one design, normalised once; the filters keep their state.
inline void updateBandPass (OrbAudioProcessor& p, const Biquad& design)
{
    p.bandPass[0].takeCoefficientsOf (design);
    p.bandPass[1].takeCoefficientsOf (design);
}

// Designs the band-pass for a drive and a frequency unless it already has that
// design: the same inputs give the same bits. Returns whether the design changed.
inline bool designBandPass (OrbAudioProcessor& p, float driveDb, float frequency)
{
    if (isExactly (driveDb, p.bandPassDrive) && isExactly (frequency, p.bandPassFrequency))
        return false;

    p.bandPassDrive = driveDb;
    p.bandPassFrequency = frequency;
    updateBandPass (p, bandPassDesign (p, driveDb, frequency));
    return true;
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
void readValues (ChainValues& v, OrbAudioProcessor& p, bool stereo, Read read)
{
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
}

inline ChainValues currentValues (OrbAudioProcessor& p, bool stereo)
{
    ChainValues v;
    readValues (v, p, stereo, [] (const juce::SmoothedValue<float>& s) { return s.getCurrentValue(); });
    v.driveGain = p.driveGain (p.driveSmoother.getCurrentValue());
    return v;
}

// What the per-sample path computes ahead of a chunk for each of its samples: the
// values, and the designs of the band-pass and of the user's filters.
struct RampStep
{
    ChainValues values;
    Biquad bandPass;
    StateVariableCoefficients highPass, lowPass;
};

// The per-sample path's step of every smoother, in the chain's order. The designs
// and the drive gain are recomputed only when their inputs moved; each sample's
// designs go to its step straight from where they were computed.
struct RampingValues
{
    OrbAudioProcessor& p;
    bool stereo;
    Biquad bandPass = p.bandPass[0];
    StateVariableCoefficients highPass = StateVariableCoefficients::of (p.preHighPass);
    StateVariableCoefficients lowPass = StateVariableCoefficients::of (p.preLowPass);

    void next (RampStep& step)
    {
        auto& v = step.values;
        readValues (v, p, stereo, [] (juce::SmoothedValue<float>& s) { return s.getNextValue(); });
        const auto frequency = p.freqSmoother.getNextValue();

        // The band-pass takes the drive before this sample's step.
        if (designBandPass (p, p.driveSmoother.getCurrentValue(), frequency))
            bandPass = p.bandPass[0];
        step.bandPass = bandPass;

        step.highPass = cutoff (p.preHighPass, p.postHighPass, p.hpfSmoother.getNextValue(), highPass);
        step.lowPass = cutoff (p.preLowPass, p.postLowPass, p.lpfSmoother.getNextValue(), lowPass);

        v.driveGain = p.driveGain (p.driveSmoother.getNextValue());
    }

    // One of the user's cutoffs, shared by the filters before and after the drive stage.
    static StateVariableCoefficients cutoff (StateVariableFilter& before, StateVariableFilter& after, float hz,
                                             StateVariableCoefficients& kept) noexcept
    {
        if (isExactly (hz, before.getCutoffFrequency()))
            return kept;

        const auto design = StateVariableFilter::designFor (before.sampleRate, hz);
        before.setDesign (hz, design);
        after.setDesign (hz, design);
        kept = StateVariableCoefficients::of (design);
        return StateVariableCoefficients::of (design);
    }
};

// The nine fixed-order stages of the drive path, for the lanes of T. A 0 dB stage
// that is an exact identity at this rate (most are, at most rates) gives x + 0,
// what its arithmetic gives, -0 included, and keeps its zero state.
template <typename T>
struct StageLanes
{
    [[gnu::always_inline]] explicit StageLanes (const OrbAudioProcessor& p)
        : highPass20 (p.highPass20), peak2500A (p.peak2500A), highPass12 (p.highPass12), lowShelf220 (p.lowShelf220),
          bandPass (p.bandPass), peak2500B (p.peak2500B), lowShelf300 (p.lowShelf300), highShelf900 (p.highShelf900),
          lowPassTop (p.lowPassTop)
    {
    }

    [[gnu::always_inline]] T process (T d, float driveGain) noexcept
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
        if (stage.isIdentity)
            return x + T {};
        return stage.process (x);
    }

    [[gnu::always_inline]] void storeState (OrbAudioProcessor& p) const noexcept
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


// The chain for one run of samples on the lanes of T. The flags are the block's
// decisions; on the per-sample path they only say that a stage may run, and the
// sample's own values decide. Returns whether the delay line took a non-finite sample.
//
// The samples go through in chunks, part by part over the whole chunk: the ramps'
// values, then the input gain and the filters before the drive stage with the
// fixed stages working behind them (one sample behind, or in a settled mono
// chunk a pipeline across SIMD lanes, StagePipeline.h), then the tanh, then the
// rest (four settled mono samples side by side where none waits for another). The
// steps of consecutive samples then overlap in the processor, where the whole
// chain for one sample is too long a wait to overlap, and a settled chunk's tanh
// takes as many lanes at a time as the processor has. Each sample still goes
// through every operation in the same order.
//
// The parts are lambdas for the state they share, inlined so that it stays in registers.
#define inlined __attribute__ ((always_inline))
template <typename T, bool limiting, bool ramping, bool pre, bool post, bool saturating>
bool runSamples (OrbAudioProcessor& p, float* const* samples, int n, BlockPeaks& peaks)
{
    constexpr auto stereo = LaneTraits<T>::count == 2;
    constexpr auto pipelined = ! stereo && ! ramping;
    // The pipeline fills and drains its lanes once a chunk: longer chunks spread that.
    constexpr std::size_t chunkCapacity = pipelined ? 256 : 32;
    constexpr auto chunkSize = static_cast<int> (chunkCapacity);
    Limiter limiter { p.limiterGainLeft, p.limiterGainRight, p.limiterGainLinked };
    RampingValues ramp { p, stereo };
    StageLanes<T> stages (p);
    FilterPairLanes<T> preFilters (p.preHighPass, p.preLowPass), postFilters (p.postHighPass, p.postLowPass);
    const auto settled = currentValues (p, stereo);
    T inputPeak {}, outputPeak {};
    T delayed {}; // adds w - w: 0 while every w is finite, NaN for good after any other

    RampStep steps[ramping ? chunkCapacity : 1];
    T input[chunkCapacity], gained[chunkCapacity], path[chunkCapacity];
    const auto valuesAt = [&] (int i) -> const ChainValues& { return ramping ? steps[i].values : settled; };
    const auto undelayed = ! ramping && p.delayLine.isUndelayed();
    auto previousDelayed = undelayed ? p.delayLine.newest<T>() : T {};
    // Decided for the block, as StageLanes decides which stages it skips.
    const auto stageLayout = pipelined ? StagePipeline::Layout (p) : StagePipeline::Layout {};

    // Settled mono without a delay or the limiter: past the filters after the drive
    // stage no sample waits for the one before, so four go side by side. Returns
    // how many of the chunk's first samples it took; the rest go one by one after them.
    constexpr auto mixesFourAtATime = pipelined && ! limiting;
    QuadLanes delayedQuads {}, outputPeakQuads {};
    const auto mixFourAtATime = [&] (int start, int length) inlined
    {
        const auto done = length - length % 4;
        const auto& v = settled;

        if constexpr (mixesFourAtATime)
        {
            if constexpr (post)
                for (int i = 0; i < done; ++i)
                    path[i] = path[i] + v.placement * (postFilters.process (path[i]) - path[i]);

            const auto load = [] (const float* source) inlined
            {
                QuadLanes quad;
                std::memcpy (&quad, source, sizeof quad);
                return quad;
            };

            for (int i = 0; i < done; i += 4)
            {
                const auto w = load (path + i);
                delayedQuads = delayedQuads + (w - w);

                const QuadLanes previous { previousDelayed, w[0], w[1], w[2] };
                for (int j = 0; j < 4; ++j)
                    p.delayLine.pushUndelayed (w[j]);
                previousDelayed = w[3];
                const auto d = p.delayLine.readUndelayed (w, previous);

                const auto s = (load (gained + i) + d * v.polarity * v.amount) * v.outputGain;
                const auto out = v.crossfade * s + (1.0f - v.crossfade) * load (input + i);
                std::memcpy (samples[0] + start + i, &out, sizeof out);
                outputPeakQuads = larger (outputPeakQuads, magnitudeIfFinite (out));
            }
        }
        return done;
    };

    for (int start = 0; start < n; start += chunkSize)
    {
        const auto length = std::min (chunkSize, n - start);

        if constexpr (ramping)
            for (int i = 0; i < length; ++i)
                ramp.next (steps[i]);

        // Input gain and the filters before the drive stage, then the fixed stages,
        // skewed by a sample so that the two overlap.
        const auto before = [&] (int i) inlined
        {
            const auto& v = valuesAt (i);
            T x {};
            for (int c = 0; c < LaneTraits<T>::count; ++c)
                setLane (x, c, samples[c][start + i]);
            x = sanitise (x);
            input[i] = x;

            auto d = x * v.inputGain;
            inputPeak = larger (inputPeak, magnitudeIfFinite (d));
            gained[i] = d;

            if constexpr (pre)
            {
                if constexpr (ramping)
                    preFilters.loadCoefficients (steps[i].highPass, steps[i].lowPass);
                if (! ramping || 1.0f - v.placement > inaudible)
                    d = d + (1.0f - v.placement) * (preFilters.process (d) - d);
            }
            return d;
        };
        const auto fixedStages = [&] (int i)
        {
            if constexpr (ramping)
                stages.bandPass.loadCoefficients (steps[i].bandPass);
            path[i] = stages.process (path[i], valuesAt (i).driveGain);
        };

        if constexpr (pipelined)
        {
            StagePipeline::withPipeline (p, stageLayout, settled.driveGain,
                                         [&] (auto pipeline) inlined
                                         {
                                             pipeline.run (path, length, before);
                                             pipeline.storeState (p);
                                         });
        }
        else
        {
            path[0] = before (0);
            for (int i = 1; i < length; ++i)
            {
                path[i] = before (i);
                fixedStages (i - 1);
            }
            fixedStages (length - 1);
        }

        if constexpr (saturating && ! ramping)
        {
            // Settled, every sample takes the tanh: as many lanes at a time as the processor has.
            static_assert (sizeof (T) == sizeof (float) * LaneTraits<T>::count);
            Saturation::tanhInPlace (reinterpret_cast<float*> (path), length * LaneTraits<T>::count);
        }
        else if constexpr (saturating)
        {
            for (int i = 0; i < length; ++i)
                if (! ramping || valuesAt (i).wet > inaudible)
                    path[i] = saturate (path[i]);
        }

        // The filters after the drive stage, the phase delay, the mix and the limiter.
        auto i = 0;
        if constexpr (mixesFourAtATime)
            if (undelayed)
                i = mixFourAtATime (start, length);

        for (; i < length; ++i)
        {
            const auto& v = valuesAt (i);
            auto w = path[i];

            if constexpr (post)
            {
                if constexpr (ramping)
                    postFilters.loadCoefficients (steps[i].highPass, steps[i].lowPass);
                if (! ramping || v.placement > inaudible)
                    w = w + v.placement * (postFilters.process (w) - w);
            }

            delayed = delayed + (w - w);
            // A settled block set the delay once; a ramping one sets it every sample.
            if constexpr (ramping)
                p.delayLine.setDelay (v.delay);
            w = undelayed ? p.delayLine.pushAndPopUndelayed (w, previousDelayed) : p.delayLine.pushAndPop (w);

            auto s = (gained[i] + w * v.polarity * v.amount) * v.outputGain;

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

            const auto out = v.crossfade * s + (1.0f - v.crossfade) * input[i];
            for (int c = 0; c < LaneTraits<T>::count; ++c)
                samples[c][start + i] = lane (out, c);
            outputPeak = larger (outputPeak, magnitudeIfFinite (out));
        }
    }

    if constexpr (! pipelined)
        stages.storeState (p);
    preFilters.storeState (p.preHighPass, p.preLowPass);
    postFilters.storeState (p.postHighPass, p.postLowPass);

    if constexpr (mixesFourAtATime)
    {
        for (int c = 0; c < 4; ++c)
        {
            delayed = delayed + lane (delayedQuads, c);
            outputPeak = larger (outputPeak, lane (outputPeakQuads, c));
        }

        // One by one, a silent run's peak is its last output's (+0 or -0).
        if (isExactly (outputPeak, 0.0f))
            outputPeak = magnitudeIfFinite (samples[0][n - 1]);
    }

    auto delayTookNonFinite = false;
    for (int c = 0; c < LaneTraits<T>::count; ++c)
    {
        peaks.input = std::max (peaks.input, lane (inputPeak, c));
        peaks.output[c] = lane (outputPeak, c);
        delayTookNonFinite = delayTookNonFinite || ! isExactly (lane (delayed, c), 0.0f);
    }
    return delayTookNonFinite;
}
#undef inlined
} // namespace ChainKernel
