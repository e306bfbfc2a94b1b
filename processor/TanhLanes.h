#pragma once

#include <cstdint>

// The chain's tanh for N lanes at once, written once for every width: each step is
// one IEEE operation per lane in the same order (no fused multiply-add), so two
// lanes (SSE2) and four (AVX2, SaturationAvx2.cpp) give the same bits.
//
// For |x| in double precision: beyond 10 every tanh rounds to 1; otherwise
// 2|x| = k ln 2 + r with k the nearest integer and |r| <= ln 2 / 2, expm1 (r) by its
// Taylor series to r^9 (the rest is below 2e-11 of the value, a thousandth of a
// float's last bit), u = 2^k expm1 (r) + (2^k - 1), which cancels nothing, and
// tanh |x| = u / (u + 2). The double rounding errors stay far below a float's last
// bit, so the result is the correctly rounded float or, rarely, its neighbour; the
// sign comes back last, so -0 stays -0 and a NaN stays NaN.
template <int N>
struct TanhVectors;

template <>
struct TanhVectors<2>
{
    typedef float Floats __attribute__ ((vector_size (8)));
    typedef std::uint32_t Bits __attribute__ ((vector_size (8)));
    typedef double Doubles __attribute__ ((vector_size (16)));
    typedef std::uint64_t Longs __attribute__ ((vector_size (16)));
};

template <>
struct TanhVectors<4>
{
    typedef float Floats __attribute__ ((vector_size (16)));
    typedef std::uint32_t Bits __attribute__ ((vector_size (16)));
    typedef double Doubles __attribute__ ((vector_size (32)));
    typedef std::uint64_t Longs __attribute__ ((vector_size (32)));
};

template <int N>
struct TanhLanes
{
    using Floats = typename TanhVectors<N>::Floats;
    using Bits = typename TanhVectors<N>::Bits;
    using Doubles = typename TanhVectors<N>::Doubles;
    using Longs = typename TanhVectors<N>::Longs;

    [[gnu::always_inline]] static Floats tanh (Floats x) noexcept
    {
        const auto bits = (Bits) x;
        const Bits sign = bits & 0x80000000u;
        const Bits magnitudeBits = bits & 0x7fffffffu;

        // The comparison is false for a NaN, which then goes on as it is.
        const auto wide = __builtin_convertvector ((Floats) magnitudeBits, Doubles);
        const Doubles limit = Doubles {} + 10.0;
        const Doubles magnitude = limit < wide ? limit : wide;
        const Doubles twice = magnitude + magnitude;

        // Adding 1.5 * 2^52 rounds to the nearest integer (ties to even), which then
        // sits in the low bits.
        constexpr double rounder = 6755399441055744.0;
        const Doubles shifted = twice * 1.4426950408889634 + rounder;
        const Doubles k = shifted - rounder;
        const Doubles r = twice - k * 0.6931471805599453;

        constexpr double taylor[] = { 1.0 / 40320.0, 1.0 / 5040.0, 1.0 / 720.0, 1.0 / 120.0,
                                      1.0 / 24.0,    1.0 / 6.0,    0.5,         1.0 };
        Doubles p = Doubles {} + 1.0 / 362880.0;
        for (const auto c : taylor)
            p = p * r + c;
        const Doubles expm1R = p * r;

        // 2^k from its exponent bits.
        const Doubles scale = (Doubles) ((((Longs) shifted) + 1023u) << 52);
        const Doubles u = scale * expm1R + (scale - 1.0);
        const Doubles t = u / (u + 2.0);

        return (Floats) (((Bits) __builtin_convertvector (t, Floats)) | sign);
    }
};
