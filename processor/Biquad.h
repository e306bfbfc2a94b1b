#pragma once

#include <array>

// One channel of a second-order IIR stage. It computes exactly what the
// framework's IIR filter computes for a second-order design (transposed direct
// form II in single precision, coefficients normalised by a0), but holds its
// coefficients inline, so the chain's per-sample loop makes no calls and no
// pointer chases.
class Biquad
{
public:
    // A design as the framework's ArrayCoefficients make it: b0, b1, b2, a0, a1, a2.
    void setCoefficients (const std::array<float, 6>& design) noexcept
    {
        const auto a0 = design[3];
        const auto a0Inverse = a0 != 0.0f ? 1.0f / a0 : 0.0f;
        b0 = design[0] * a0Inverse;
        b1 = design[1] * a0Inverse;
        b2 = design[2] * a0Inverse;
        a1 = design[4] * a0Inverse;
        a2 = design[5] * a0Inverse;
    }

    void reset() noexcept { s1 = s2 = 0.0f; }

    float processSample (float x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    // Normalised coefficients; a default Biquad passes the signal unchanged.
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;

private:
    float s1 = 0.0f, s2 = 0.0f;
};
