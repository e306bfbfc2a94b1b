#pragma once

#include "ExactCompare.h"
#include "Lanes.h"

#include <array>
#include <cstddef>

// One channel of a second-order IIR stage: its normalised coefficients and its
// state. BiquadLanes below runs it exactly as the framework's IIR filter runs a
// second-order design (transposed direct form II in single precision), with the
// coefficients and the state in registers, for one channel or both at once.
struct Biquad
{
    // A design as the framework's ArrayCoefficients make it (b0, b1, b2, a0, a1, a2),
    // normalised by a0 the way the framework's coefficients are.
    void setCoefficients (const std::array<float, 6>& design) noexcept
    {
        const auto a0 = design[3];
        const auto a0Inverse = isExactly (a0, 0.0f) ? 0.0f : 1.0f / a0;
        b0 = design[0] * a0Inverse;
        b1 = design[1] * a0Inverse;
        b2 = design[2] * a0Inverse;
        a1 = design[4] * a0Inverse;
        a2 = design[5] * a0Inverse;
    }

    void takeCoefficientsOf (const Biquad& other) noexcept
    {
        b0 = other.b0;
        b1 = other.b1;
        b2 = other.b2;
        a1 = other.a1;
        a2 = other.a2;
    }

    void reset() noexcept { s1 = s2 = 0.0f; }

    // With b0 == 1, b1 == a1 and b2 == a2 the feedback cancels the feed-forward terms
    // bit for bit: from a zero state every finite sample x comes out as x + 0 and the
    // state stays zero, so the stage may be skipped for x + 0.
    bool isIdentity() const noexcept
    {
        return isExactly (b0, 1.0f) && isExactly (b1, a1) && isExactly (b2, a2) && isExactly (s1, 0.0f) && isExactly (s2, 0.0f);
    }

    // A default Biquad passes the signal unchanged.
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
};

// A stage's filters for the lanes of T (float: the first channel; StereoLanes: both),
// loaded for a run of samples and stored back after it.
template <typename T>
struct BiquadLanes
{
    [[gnu::always_inline]] explicit BiquadLanes (const std::array<Biquad, 2>& filters) noexcept
    {
        loadCoefficients (filters);
        for (int c = 0; c < LaneTraits<T>::count; ++c)
        {
            const auto& f = filters[static_cast<std::size_t> (c)];
            setLane (s1, c, f.s1);
            setLane (s2, c, f.s2);
            isIdentity = isIdentity && f.isIdentity();
        }
    }

    [[gnu::always_inline]] void loadCoefficients (const std::array<Biquad, 2>& filters) noexcept
    {
        for (int c = 0; c < LaneTraits<T>::count; ++c)
        {
            const auto& f = filters[static_cast<std::size_t> (c)];
            setLane (b0, c, f.b0);
            setLane (b1, c, f.b1);
            setLane (b2, c, f.b2);
            setLane (a1, c, f.a1);
            setLane (a2, c, f.a2);
        }
    }

    // The same design on every lane.
    [[gnu::always_inline]] void loadCoefficients (const Biquad& design) noexcept
    {
        b0 = broadcast<T> (design.b0);
        b1 = broadcast<T> (design.b1);
        b2 = broadcast<T> (design.b2);
        a1 = broadcast<T> (design.a1);
        a2 = broadcast<T> (design.a2);
    }

    [[gnu::always_inline]] void storeState (std::array<Biquad, 2>& filters) const noexcept
    {
        for (int c = 0; c < LaneTraits<T>::count; ++c)
        {
            filters[static_cast<std::size_t> (c)].s1 = lane (s1, c);
            filters[static_cast<std::size_t> (c)].s2 = lane (s2, c);
        }
    }

    [[gnu::always_inline]] T process (T x) noexcept
    {
        const T y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    T b0 {}, b1 {}, b2 {}, a1 {}, a2 {}, s1 {}, s2 {};
    // Whether the stage passed every lane through unchanged when it was loaded.
    bool isIdentity = true;
};
