#pragma once

#include "Lanes.h"

#include <cstring>

// The drive stage's tanh in single precision. The C library's tanhf costs more
// than the rest of the chain together; here tanh comes from exp (2x) evaluated
// inline in double precision and is rounded once, which gives the float tanh to
// within 1 ulp at a fraction of the cost. It works on a sample or on the lanes
// of a stereo frame.
namespace SaturationDetail
{
// exp (x) for |x| <= 20 to about 1e-13 relative error: 2^k times e^r for the
// reduced argument |r| <= ln 2 / 2.
template <typename Double, typename Bits>
[[gnu::always_inline]] inline Double exp (Double x) noexcept
{
    const auto c = [] (double value) { return splat<Double> (value); };
    const auto roundingShift = c (6755399441055744.0); // 1.5 x 2^52: adding it rounds to an integer

    const Double shifted = x * c (1.4426950408889634) + roundingShift; // x log2 (e)
    const Double k = shifted - roundingShift;
    const Double r = x - k * c (0.6931471805599453); // ln 2

    // Taylor series to r^10, evaluated in Estrin's form to keep the dependency chain short.
    const Double r2 = r * r;
    const Double r4 = r2 * r2;
    const Double q0 = c (1.0) + r;
    const Double q1 = c (1.0 / 2.0) + r * c (1.0 / 6.0);
    const Double q2 = c (1.0 / 24.0) + r * c (1.0 / 120.0);
    const Double q3 = c (1.0 / 720.0) + r * c (1.0 / 5040.0);
    const Double q4 = c (1.0 / 40320.0) + r * c (1.0 / 362880.0);
    const Double q5 = c (1.0 / 3628800.0);
    const Double low = (q0 + q1 * r2) + (q2 + q3 * r2) * r4;
    const Double high = q4 + q5 * r2;
    const Double p = low + high * (r4 * r4);

    // The low bits of `shifted` hold k; moved into the exponent field they make 2^k.
    Bits bits;
    std::memcpy (&bits, &shifted, sizeof bits);
    bits = (bits + splat<Bits> (std::uint64_t { 1023 })) << 52;
    Double scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}
} // namespace SaturationDetail

template <typename T>
[[gnu::always_inline]] inline T saturate (T x) noexcept
{
    using Double = typename LaneTraits<T>::Double;
    using Bits = typename LaneTraits<T>::Bits;
    const auto c = [] (double value) { return splat<Double> (value); };

    // Past ±10 the float tanh is ±1 exactly; the limit also keeps exp in range. NaN passes through.
    Double v = widen (x);
    v = v < c (-10.0) ? c (-10.0) : v;
    v = v > c (10.0) ? c (10.0) : v;

    const Double e = SaturationDetail::exp<Double, Bits> (c (2.0) * v);
    const Double fromExp = (e - c (1.0)) / (e + c (1.0));
    // Near 0, e - 1 cancels; there the series is exact to double precision.
    const Double series = v - v * v * v * c (1.0 / 3.0);
    return narrow (absolute (v) < c (1.0e-3) ? series : fromExp);
}
