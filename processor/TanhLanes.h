#pragma once

#include <immintrin.h>

// The chain's tanh, written once for any width of double-precision lanes; the lane
// types below run it two (SSE2) or four (AVX2) at a time with the same bits, as
// every step is one IEEE operation per lane in the same order (no fused
// multiply-add). For |x| in double precision: beyond 10 every tanh rounds to 1;
// otherwise 2|x| = k ln 2 + r with |r| <= ln 2 / 2, expm1 (r) by its Taylor series
// to r^9 (the rest is below 2e-11 of the value, a thousandth of a float's last bit),
// u = 2^k expm1 (r) + (2^k - 1), which cancels nothing, and tanh |x| = u / (u + 2).
// The double rounding errors stay far below a float's last bit, so the result is
// the correctly rounded float or, rarely, its neighbour; the sign comes back last.
template <typename Lanes>
[[gnu::always_inline]] inline __m128 tanhLanes (__m128 x) noexcept
{
    using D = typename Lanes::Doubles;
    const auto signBit = _mm_set1_ps (-0.0f);
    const auto sign = _mm_and_ps (x, signBit);

    // min keeps a NaN: its second operand wins.
    const D magnitude = Lanes::min (Lanes::set (10.0), Lanes::widen (_mm_andnot_ps (signBit, x)));
    const D twice = Lanes::add (magnitude, magnitude);

    const auto k = Lanes::nearestInteger (Lanes::mul (twice, Lanes::set (1.4426950408889634)));
    const D r = Lanes::sub (twice, Lanes::mul (Lanes::toDoubles (k), Lanes::set (0.6931471805599453)));

    constexpr double taylor[] = { 1.0 / 40320.0, 1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0 };
    D p = Lanes::set (1.0 / 362880.0);
    for (const auto c : taylor)
        p = Lanes::add (Lanes::mul (p, r), Lanes::set (c));
    const D expm1R = Lanes::mul (p, r);

    const D scale = Lanes::powerOfTwo (k);
    const D u = Lanes::add (Lanes::mul (scale, expm1R), Lanes::sub (scale, Lanes::set (1.0)));
    const D t = Lanes::div (u, Lanes::add (u, Lanes::set (2.0)));

    return _mm_or_ps (Lanes::narrow (t), sign);
}

// Two lanes: the two low floats of a register (the high two come back meaningless).
struct Sse2Lanes
{
    using Doubles = __m128d;
    static Doubles set (double v) noexcept { return _mm_set1_pd (v); }
    static Doubles widen (__m128 x) noexcept { return _mm_cvtps_pd (x); }
    static __m128 narrow (Doubles x) noexcept { return _mm_cvtpd_ps (x); }
    static Doubles min (Doubles a, Doubles b) noexcept { return _mm_min_pd (a, b); }
    static Doubles add (Doubles a, Doubles b) noexcept { return _mm_add_pd (a, b); }
    static Doubles sub (Doubles a, Doubles b) noexcept { return _mm_sub_pd (a, b); }
    static Doubles mul (Doubles a, Doubles b) noexcept { return _mm_mul_pd (a, b); }
    static Doubles div (Doubles a, Doubles b) noexcept { return _mm_div_pd (a, b); }
    static __m128i nearestInteger (Doubles x) noexcept { return _mm_cvtpd_epi32 (x); }
    static Doubles toDoubles (__m128i k) noexcept { return _mm_cvtepi32_pd (k); }

    // 2^k from its exponent bits.
    static Doubles powerOfTwo (__m128i k) noexcept
    {
        const auto wide = _mm_unpacklo_epi32 (k, _mm_setzero_si128());
        return _mm_castsi128_pd (_mm_slli_epi64 (_mm_add_epi64 (wide, _mm_set1_epi64x (1023)), 52));
    }
};
