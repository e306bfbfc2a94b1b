#pragma once

#include "Lanes.h"

#include <cmath>

// One of the user's filters (high-pass or low-pass, by which output the chain
// takes) for both channels: a topology-preserving state-variable filter computing
// exactly what the framework's StateVariableTPTFilter<float> computes (the same
// coefficients, the same single-precision steps), with its state in the open so
// that the chain can run it in registers (FilterPairLanes) and check it.
struct StateVariableFilter
{
    // A Butterworth response: resonance 1/sqrt(2), and the framework's damping term
    // 2R = 1 / resonance.
    static constexpr float resonance = static_cast<float> (0.70710678118654752440);
    static constexpr float r2 = static_cast<float> (1.0 / resonance);

    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        setCutoffFrequency (cutoff);
        reset();
    }

    // The coefficients for a cutoff.
    struct Design
    {
        float g, h;
    };

    static Design designFor (double sampleRate, float hz) noexcept
    {
        return designForTangent (static_cast<float> (std::tan (angleFor (sampleRate, hz))));
    }

    // The design's halves before and after its tangent: a run of designs can then
    // take its tangents one after the other.
    static double angleFor (double sampleRate, float hz) noexcept { return 3.141592653589793238 * hz / sampleRate; }

    static Design designForTangent (float g) noexcept
    {
        return { g, static_cast<float> (1.0 / (1.0 + r2 * g + g * g)) };
    }

    void setDesign (float hz, Design design) noexcept
    {
        cutoff = hz;
        g = design.g;
        h = design.h;
    }

    void setCutoffFrequency (float hz) noexcept { setDesign (hz, designFor (sampleRate, hz)); }

    float getCutoffFrequency() const noexcept { return cutoff; }

    void reset() noexcept { s1[0] = s1[1] = s2[0] = s2[1] = 0.0f; }

    // Whether a silent sample would still come out finite on both channels, and
    // leave the state finite.
    bool hasFiniteState() const noexcept;

    double sampleRate = 44100.0;
    float cutoff = 1000.0f;
    float g = 0.0f, h = 0.0f;
    float s1[2] {}, s2[2] {};
};

// A filter's coefficients as its steps use them.
struct StateVariableCoefficients
{
    float g, gPlusR2, h;

    static StateVariableCoefficients of (StateVariableFilter::Design d) noexcept
    {
        return { d.g, d.g + StateVariableFilter::r2, d.h };
    }

    static StateVariableCoefficients of (const StateVariableFilter& f) noexcept { return of (StateVariableFilter::Design { f.g, f.h }); }
};

// One filter's steps on the lanes of T, with both of its outputs.
template <typename T>
struct StateVariableLanes
{
    struct Outputs
    {
        T highPass, lowPass;
    };

    [[gnu::always_inline]] void load (const StateVariableCoefficients& c) noexcept
    {
        g = broadcast<T> (c.g);
        gPlusR2 = broadcast<T> (c.gPlusR2);
        h = broadcast<T> (c.h);
    }

    [[gnu::always_inline]] Outputs process (T x) noexcept
    {
        const T yHP = h * (x - s1 * gPlusR2 - s2);
        const T yBP = yHP * g + s1;
        s1 = yHP * g + yBP;
        const T yLP = yBP * g + s2;
        s2 = yBP * g + yLP;
        return { yHP, yLP };
    }

    T g {}, gPlusR2 {}, h {}, s1 {}, s2 {};
};

inline bool StateVariableFilter::hasFiniteState() const noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        StateVariableLanes<float> probe;
        probe.load (StateVariableCoefficients::of (*this));
        probe.s1 = s1[c];
        probe.s2 = s2[c];
        const auto out = probe.process (0.0f);
        if (! (std::isfinite (out.highPass) && std::isfinite (out.lowPass) && std::isfinite (probe.s1)
               && std::isfinite (probe.s2)))
            return false;
    }
    return true;
}

// The user's high-pass followed by their low-pass, for the lanes of T (the first
// channel, or both), loaded for a run of samples and stored back after it.
template <typename T>
struct FilterPairLanes
{
    using Stage = StateVariableLanes<T>;

    [[gnu::always_inline]] FilterPairLanes (const StateVariableFilter& highPassFilter, const StateVariableFilter& lowPassFilter) noexcept
    {
        loadCoefficients (highPassFilter, lowPassFilter);
        for (int c = 0; c < LaneTraits<T>::count; ++c)
        {
            setLane (highPass.s1, c, highPassFilter.s1[c]);
            setLane (highPass.s2, c, highPassFilter.s2[c]);
            setLane (lowPass.s1, c, lowPassFilter.s1[c]);
            setLane (lowPass.s2, c, lowPassFilter.s2[c]);
        }
    }

    [[gnu::always_inline]] void loadCoefficients (const StateVariableFilter& highPassFilter, const StateVariableFilter& lowPassFilter) noexcept
    {
        loadCoefficients (StateVariableCoefficients::of (highPassFilter), StateVariableCoefficients::of (lowPassFilter));
    }

    [[gnu::always_inline]] void loadCoefficients (const StateVariableCoefficients& highPassDesign,
                           const StateVariableCoefficients& lowPassDesign) noexcept
    {
        highPass.load (highPassDesign);
        lowPass.load (lowPassDesign);
    }

    [[gnu::always_inline]] void storeState (StateVariableFilter& highPassFilter, StateVariableFilter& lowPassFilter) const noexcept
    {
        for (int c = 0; c < LaneTraits<T>::count; ++c)
        {
            highPassFilter.s1[c] = lane (highPass.s1, c);
            highPassFilter.s2[c] = lane (highPass.s2, c);
            lowPassFilter.s1[c] = lane (lowPass.s1, c);
            lowPassFilter.s2[c] = lane (lowPass.s2, c);
        }
    }

    [[gnu::always_inline]] T process (T x) noexcept { return lowPass.process (highPass.process (x).highPass).lowPass; }

    Stage highPass, lowPass;
};
