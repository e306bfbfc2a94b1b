#pragma once

#include "BandPassDesign.h"
#include "Biquad.h"
#include "ExactCompare.h"
#include "Lanes.h"
#include "Limiter.h"
#include "OrbAudioProcessor.h"
#include "ParameterReading.h"
#include "Saturation.h"
#include "StagePipeline.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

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
    float inputGain, outputGain, wet, crossfade, placement, polarity, amount, link, limiterAmount, release, driveGain;
};

inline float clampDelay (const OrbAudioProcessor& p, float delay)
{
    return juce::jlimit (0.0f, static_cast<float> (p.maxDelaySamples), sanitise (delay));
}

// The drive path's band-pass follows the drive (Q 0.4 up to 12 dB, rising to 1.0
// at 24 dB) and the frequency: its angle and Q.
struct BandPassShape
{
    float angle, q;
};

inline BandPassShape bandPassShape (const OrbAudioProcessor& p, float driveDb, float frequency)
{
    const auto d = juce::jlimit (0.0f, 24.0f, driveDb);
    const auto q = d <= 12.0f ? 0.4f : 0.4f + (d - 12.0f) * 0.6f / 12.0f;
    const auto f = juce::jlimit (30.0f, std::min (5000.0f, cutoffLimit (p.preparedSampleRate)), frequency);
    return { BandPassDesign::angle (p.preparedSampleRate, f), q };
}

inline Biquad bandPassDesign (const OrbAudioProcessor& p, float driveDb, float frequency)
{
    const auto shape = bandPassShape (p, driveDb, frequency);
    return BandPassDesign::forTangent (std::tan (shape.angle), shape.q);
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

// The chain's values for a settled block: each smoother's current value.
inline ChainValues currentValues (OrbAudioProcessor& p, bool stereo)
{
    ChainValues v;
    v.inputGain = p.inputGainSmoother.getCurrentValue();
    v.outputGain = p.outputGainSmoother.getCurrentValue();
    v.wet = p.wetSmoother.getCurrentValue();
    v.crossfade = juce::jlimit (0.0f, 1.0f, p.mixSmoother.getCurrentValue() * v.wet);
    v.placement = p.placementSmoother.getCurrentValue();
    v.polarity = p.polaritySmoother.getCurrentValue();
    v.amount = p.amountSmoother.getCurrentValue();
    // In mono the link weight is 1 and the dual-mono smoother does not move.
    v.link = stereo ? juce::jlimit (0.0f, 1.0f, p.dualMonoSmoother.getCurrentValue()) : 1.0f;
    v.limiterAmount = p.limiterOnSmoother.getCurrentValue();
    v.release = p.releaseSmoother.getCurrentValue();
    v.driveGain = p.driveGain (p.driveSmoother.getCurrentValue());
    return v;
}

// The per-sample path's values and designs for a chunk of samples, one array per
// value. The smoothers step across the whole chunk ahead of the chain, so their
// serial chains overlap in the processor, and each design runs in three passes
// over the chunk: its arithmetic before and after the library call in SIMD lanes,
// the calls back to back. Each sample still gets exactly what stepping every
// smoother once per sample and designing for that sample gives: the smoothers
// are independent of one another, and the same inputs give the same designs.
struct RampChunk
{
    static constexpr int size = 32;

    struct BandPassDesigns
    {
        float b0[size], b1[size], b2[size], a1[size], a2[size];

        Biquad at (int i) const noexcept { return { b0[i], b1[i], b2[i], a1[i], a2[i] }; }

        void set (int i, const Biquad& design) noexcept
        {
            b0[i] = design.b0;
            b1[i] = design.b1;
            b2[i] = design.b2;
            a1[i] = design.a1;
            a2[i] = design.a2;
        }
    };

    struct CutoffDesigns
    {
        float g[size], gPlusR2[size], h[size];

        StateVariableCoefficients at (int i) const noexcept { return { g[i], gPlusR2[i], h[i] }; }

        void set (int i, const StateVariableCoefficients& c) noexcept
        {
            g[i] = c.g;
            gPlusR2[i] = c.gPlusR2;
            h[i] = c.h;
        }
    };

    float inputGain[size], outputGain[size], mix[size], wet[size], crossfade[size], placement[size], polarity[size],
        delay[size], amount[size], link[size], limiterAmount[size], release[size], frequency[size], highPassHz[size],
        lowPassHz[size], drive[size], driveGain[size];
    LinearDelayLine::Delay delays[size];
    BandPassDesigns bandPass;
    CutoffDesigns highPass, lowPass;

    ChainValues at (int i) const noexcept
    {
        return { inputGain[i], outputGain[i], wet[i],           crossfade[i], placement[i], polarity[i],
                 amount[i],    link[i],       limiterAmount[i], release[i],   driveGain[i] };
    }

    // The smoothers' values for the next `length` samples, then the designs that follow them.
    void next (OrbAudioProcessor& p, bool stereo, int length) noexcept
    {
        // The band-pass takes the drive before each sample's step.
        float driveBefore[size];
        driveBefore[0] = p.driveSmoother.getCurrentValue();

        Steps steps (length);
        steps.add (p.inputGainSmoother, inputGain);
        steps.add (p.outputGainSmoother, outputGain);
        const auto mixMoves = steps.add (p.mixSmoother, mix);
        const auto wetMoves = steps.add (p.wetSmoother, wet);
        steps.add (p.placementSmoother, placement);
        steps.add (p.polaritySmoother, polarity);
        const auto delayMoves = steps.add (p.delaySmoother, delay);
        steps.add (p.amountSmoother, amount);
        // In mono the link weight is 1 and the dual-mono smoother does not move.
        const auto linkMoves = stereo && steps.add (p.dualMonoSmoother, link);
        steps.add (p.limiterOnSmoother, limiterAmount);
        steps.add (p.releaseSmoother, release);
        steps.add (p.freqSmoother, frequency);
        steps.add (p.hpfSmoother, highPassHz);
        steps.add (p.lpfSmoother, lowPassHz);
        steps.add (p.driveSmoother, drive);
        steps.run();

        // What follows from a smoother that stays put is the same for the whole chunk.
        const auto derive = [length] (bool moves, auto* values, auto valueAt)
        {
            if (! moves)
                std::fill (values, values + length, valueAt (0));
            else
                for (int i = 0; i < length; ++i)
                    values[i] = valueAt (i);
        };
        derive (mixMoves || wetMoves, crossfade, [&] (int i) { return juce::jlimit (0.0f, 1.0f, mix[i] * wet[i]); });
        derive (delayMoves, delays, [&] (int i) { return p.delayLine.split (clampDelay (p, delay[i])); });
        derive (linkMoves, link, [&] (int i) { return stereo ? juce::jlimit (0.0f, 1.0f, link[i]) : 1.0f; });

        for (int i = 1; i < length; ++i)
            driveBefore[i] = drive[i - 1];
        designBandPasses (p, driveBefore, length);
        designCutoffs (p.preHighPass, p.postHighPass, highPassHz, highPass, length);
        designCutoffs (p.preLowPass, p.postLowPass, lowPassHz, lowPass, length);
        computeDriveGains (p.driveGain, length);
    }

private:
    // Each smoother's values for the chunk. One that stays put gives its target; those
    // that move step two at a time, so that their chains of additions overlap, each
    // in a local copy that stays in registers.
    struct Steps
    {
        explicit Steps (int chunkLength) noexcept : length (chunkLength) {}

        int length;
        std::pair<juce::SmoothedValue<float>*, float*> moving[15];
        int count = 0;

        // Returns whether the smoother moves.
        bool add (juce::SmoothedValue<float>& smoother, float* values) noexcept
        {
            if (! smoother.isSmoothing())
            {
                std::fill (values, values + length, smoother.getTargetValue());
                return false;
            }
            moving[count++] = { &smoother, values };
            return true;
        }

        void run() noexcept
        {
            for (int k = 0; k + 1 < count; k += 2)
            {
                auto first = *moving[k].first, second = *moving[k + 1].first;
                for (int i = 0; i < length; ++i)
                {
                    moving[k].second[i] = first.getNextValue();
                    moving[k + 1].second[i] = second.getNextValue();
                }
                *moving[k].first = first;
                *moving[k + 1].first = second;
            }

            if (count % 2 != 0)
            {
                auto last = *moving[count - 1].first;
                for (int i = 0; i < length; ++i)
                    moving[count - 1].second[i] = last.getNextValue();
                *moving[count - 1].first = last;
            }
        }
    };

    // A design whose inputs stayed where they were is kept as it is; the last one is
    // kept for the next chunk.
    void designBandPasses (OrbAudioProcessor& p, const float* driveBefore, int length) noexcept
    {
        auto unchanged = true;
        for (int i = 0; i < length; ++i)
            unchanged = unchanged && isExactly (driveBefore[i], p.bandPassDrive)
                        && isExactly (frequency[i], p.bandPassFrequency);

        if (unchanged)
        {
            for (int i = 0; i < length; ++i)
                bandPass.set (i, p.bandPass[0]);
            return;
        }

        float angle[size], q[size], tangent[size];
        for (int i = 0; i < length; ++i)
        {
            const auto shape = bandPassShape (p, driveBefore[i], frequency[i]);
            angle[i] = shape.angle;
            q[i] = shape.q;
        }
        for (int i = 0; i < length; ++i)
            tangent[i] = std::tan (angle[i]);
        for (int i = 0; i < length; ++i)
            bandPass.set (i, BandPassDesign::forTangent (tangent[i], q[i]));

        p.bandPassDrive = driveBefore[length - 1];
        p.bandPassFrequency = frequency[length - 1];
        updateBandPass (p, bandPass.at (length - 1));
    }

    // One of the user's cutoffs, shared by the filters before and after the drive stage.
    static void designCutoffs (StateVariableFilter& before, StateVariableFilter& after, const float* hz,
                               CutoffDesigns& designs, int length) noexcept
    {
        auto unchanged = true;
        for (int i = 0; i < length; ++i)
            unchanged = unchanged && isExactly (hz[i], before.getCutoffFrequency());

        if (unchanged)
        {
            for (int i = 0; i < length; ++i)
                designs.set (i, StateVariableCoefficients::of (before));
            return;
        }

        double angle[size];
        for (int i = 0; i < length; ++i)
            angle[i] = StateVariableFilter::angleFor (before.sampleRate, hz[i]);
        for (int i = 0; i < length; ++i)
            designs.g[i] = static_cast<float> (std::tan (angle[i]));
        for (int i = 0; i < length; ++i)
            designs.set (i, StateVariableCoefficients::of (StateVariableFilter::designForTangent (designs.g[i])));

        const StateVariableFilter::Design last { designs.g[length - 1], designs.h[length - 1] };
        before.setDesign (hz[length - 1], last);
        after.setDesign (hz[length - 1], last);
    }

    void computeDriveGains (DecibelsToGain& gain, int length) noexcept
    {
        auto unchanged = true;
        for (int i = 0; i < length; ++i)
            unchanged = unchanged && isExactly (drive[i], gain.lastDecibels);

        if (unchanged)
        {
            std::fill (driveGain, driveGain + length, gain.lastGain);
            return;
        }

        for (int i = 0; i < length; ++i)
            driveGain[i] = decibelsToGain (drive[i]);
        gain.lastDecibels = drive[length - 1];
        gain.lastGain = driveGain[length - 1];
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
    constexpr std::size_t chunkCapacity = pipelined ? 256 : RampChunk::size;
    constexpr auto chunkSize = static_cast<int> (chunkCapacity);
    // The limiter's gains stay in registers for the run (the output's stores could
    // change any float of the processor's), and are stored back after it.
    auto gainLeft = p.limiterGainLeft, gainRight = p.limiterGainRight, gainLinked = p.limiterGainLinked;
    Limiter limiter { gainLeft, gainRight, gainLinked };
    StereoLimiterLanes stereoLimiter (limiter);
    StageLanes<T> stages (p);
    FilterPairLanes<T> preFilters (p.preHighPass, p.preLowPass), postFilters (p.postHighPass, p.postLowPass);
    const auto settled = ramping ? ChainValues {} : currentValues (p, stereo);
    T inputPeak {}, outputPeak {};
    T delayed {}; // adds w - w: 0 while every w is finite, NaN for good after any other

    // Only the per-sample path has a chunk of ramps.
    [[maybe_unused]] std::conditional_t<ramping, RampChunk, std::tuple<>> ramp;
    T input[chunkCapacity], gained[chunkCapacity], path[chunkCapacity];
    const auto valuesAt = [&] (int i) -> decltype (auto)
    {
        if constexpr (ramping)
            return ramp.at (i);
        else
            return (settled);
    };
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
            ramp.next (p, stereo, length);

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
                    preFilters.loadCoefficients (ramp.highPass.at (i), ramp.lowPass.at (i));
                if (! ramping || 1.0f - v.placement > inaudible)
                    d = d + (1.0f - v.placement) * (preFilters.process (d) - d);
            }
            return d;
        };
        const auto fixedStages = [&] (int i)
        {
            if constexpr (ramping)
                stages.bandPass.loadCoefficients (ramp.bandPass.at (i));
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
            // Ramping, the whole chunk takes the wide tanh too, and a sample whose wet
            // fade is inaudible keeps its unsaturated value.
            T dry[chunkCapacity];
            std::copy (path, path + length, dry);
            Saturation::tanhInPlace (reinterpret_cast<float*> (path), length * LaneTraits<T>::count);
            for (int i = 0; i < length; ++i)
                if (! (ramp.wet[i] > inaudible))
                    path[i] = dry[i];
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
                    postFilters.loadCoefficients (ramp.highPass.at (i), ramp.lowPass.at (i));
                if (! ramping || v.placement > inaudible)
                    w = w + v.placement * (postFilters.process (w) - w);
            }

            delayed = delayed + (w - w);
            // A settled block set the delay once; a ramping one has one for every sample.
            if constexpr (ramping)
                w = p.delayLine.pushAndPop (w, ramp.delays[i]);
            else
                w = undelayed ? p.delayLine.pushAndPopUndelayed (w, previousDelayed) : p.delayLine.pushAndPop (w);

            auto s = (gained[i] + w * v.polarity * v.amount) * v.outputGain;

            if constexpr (limiting)
            {
                if constexpr (stereo)
                    s = stereoLimiter.apply (s, v.release, v.link, v.limiterAmount);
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

    if constexpr (ramping)
        p.delayLine.setDelay (clampDelay (p, p.delaySmoother.getCurrentValue()));
    if constexpr (stereo)
        stereoLimiter.storeState (limiter);
    p.limiterGainLeft = gainLeft;
    p.limiterGainRight = gainRight;
    p.limiterGainLinked = gainLinked;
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
