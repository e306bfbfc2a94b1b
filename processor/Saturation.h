#pragma once

#include "Lanes.h"

#include <emmintrin.h>

// The drive stage's saturation: a single-precision tanh, odd, 0 for 0 (-0 for -0),
// NaN for NaN and exactly +-1 from where it saturates. Two lanes at once through
// SSE2 double precision: tanh |x| = u / (u + 2) with u = expm1 (2 |x|), whose double
// rounding errors stay far below a float's last bit, so the result is the correctly
// rounded float or, rarely, its neighbour. Every caller (the chain, the tests' model
// of it) goes through here, so they all get the same bits.
namespace Saturation
{
// tanh of the two low floats of x (the high two are left meaningless).
[[gnu::always_inline]] inline __m128 tanhOfLowPair (__m128 x) noexcept
{
    const auto signBit = _mm_set1_ps (-0.0f);
    const auto sign = _mm_and_ps (x, signBit);

    // Beyond 10 every tanh rounds to 1; min keeps a NaN (its second operand wins).
    const auto magnitude = _mm_min_pd (_mm_set1_pd (10.0), _mm_cvtps_pd (_mm_andnot_ps (signBit, x)));
    const auto twice = _mm_add_pd (magnitude, magnitude);

    // 2|x| = k ln 2 + r with |r| <= ln 2 / 2; k at most 29, so k ln 2 is near exact.
    const auto ln2 = _mm_set1_pd (0.6931471805599453);
    const auto k = _mm_cvtpd_epi32 (_mm_mul_pd (twice, _mm_set1_pd (1.4426950408889634)));
    const auto kd = _mm_cvtepi32_pd (k);
    const auto r = _mm_sub_pd (twice, _mm_mul_pd (kd, ln2));

    // expm1 (r) by its Taylor series to r^9: the rest is below 2e-11 of the value,
    // a thousandth of a float's last bit.
    auto p = _mm_set1_pd (1.0 / 362880.0);
    for (const auto c : { 1.0 / 40320.0, 1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0 })
        p = _mm_add_pd (_mm_mul_pd (p, r), _mm_set1_pd (c));
    const auto expm1R = _mm_mul_pd (p, r);

    // 2^k from its exponent bits; u = 2^k expm1 (r) + (2^k - 1) cancels nothing.
    const auto exponent = _mm_slli_epi64 (_mm_add_epi64 (_mm_unpacklo_epi32 (k, _mm_setzero_si128()),
                                                         _mm_set1_epi64x (1023)),
                                          52);
    const auto scale = _mm_castsi128_pd (exponent);
    const auto one = _mm_set1_pd (1.0);
    const auto u = _mm_add_pd (_mm_mul_pd (scale, expm1R), _mm_sub_pd (scale, one));
    const auto t = _mm_div_pd (u, _mm_add_pd (u, _mm_set1_pd (2.0)));

    return _mm_or_ps (_mm_cvtpd_ps (t), sign);
}

inline float tanh (float x) noexcept
{
    return _mm_cvtss_f32 (tanhOfLowPair (_mm_set_ss (x)));
}
} // namespace Saturation

[[gnu::always_inline]] inline float saturate (float w) noexcept
{
    return Saturation::tanh (w);
}

// Two mono samples at once.
[[gnu::always_inline]] inline void saturatePair (float& first, float& second) noexcept
{
    const auto result = Saturation::tanhOfLowPair (_mm_setr_ps (first, second, 0.0f, 0.0f));
    first = _mm_cvtss_f32 (result);
    second = _mm_cvtss_f32 (_mm_shuffle_ps (result, result, 1));
}

[[gnu::always_inline]] inline StereoLanes saturate (StereoLanes w) noexcept
{
    saturatePair (w[0], w[1]);
    return w;
}
