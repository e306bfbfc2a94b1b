#pragma once

#include "TanhLanes.h"

// The drive stage's saturation: a single-precision tanh (TanhLanes.h), odd, 0 for 0
// (-0 for -0), NaN for NaN and exactly +-1 from where it saturates. Every caller
// (the chain, the tests' model of it) goes through here, so they all get the same bits.
namespace Saturation
{
inline float tanh (float x) noexcept
{
    return TanhLanes<2>::tanh (TanhLanes<2>::Floats { x, 0.0f })[0];
}

// tanh of count floats in place, four at a time where the processor has AVX2
// (the same bits), else two at a time.
void tanhInPlace (float* values, int count) noexcept;

// The two-at-a-time loop, and the four-at-a-time one (call only where AVX2 runs).
void tanhInPlacePairs (float* values, int count) noexcept;
void tanhInPlaceQuads (float* values, int count) noexcept;
} // namespace Saturation
