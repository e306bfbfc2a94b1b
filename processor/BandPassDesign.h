#pragma once

#include "Biquad.h"

#include <juce_core/juce_core.h>

// The framework's second-order band-pass design (ArrayCoefficients::makeBandPass),
// computed in two halves around its tangent, so that a run of designs can take its
// tangents one after the other: the angle first, then the coefficients from the
// angle's tangent. Its a0 is 1, so the coefficients need no normalising.
namespace BandPassDesign
{
inline float angle (double sampleRate, float frequency) noexcept
{
    return juce::MathConstants<float>::pi * frequency / static_cast<float> (sampleRate);
}

inline Biquad forTangent (float tangent, float q) noexcept
{
    const auto n = 1 / tangent;
    const auto nSquared = n * n;
    const auto invQ = 1 / q;
    const auto c1 = 1 / (1 + invQ * n + nSquared);
    return { c1 * n * invQ, 0, -c1 * n * invQ, c1 * 2 * (1 - nSquared), c1 * (1 - invQ * n + nSquared) };
}
} // namespace BandPassDesign
