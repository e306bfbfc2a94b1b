#pragma once

#include <cstdint>
#include <cstring>

// The drive stage's tanh in single precision. The C library's tanhf costs more
// than the rest of the chain together; here tanh comes from exp (2x) evaluated
// inline in double precision and is rounded once, which gives the float tanh to
// within 1 ulp at a fraction of the cost.
namespace SaturationDetail
{
// exp (x) for |x| <= 20 to about 1e-13 relative error: 2^k times e^r for the
// reduced argument |r| <= ln 2 / 2.
inline double exp (double x) noexcept
{
    constexpr double log2e = 1.4426950408889634;
    constexpr double ln2 = 0.6931471805599453;
    constexpr double roundingShift = 6755399441055744.0; // 1.5 x 2^52: adding it rounds to an integer

    const auto shifted = x * log2e + roundingShift;
    const auto k = shifted - roundingShift;
    const auto r = x - k * ln2;

    // Taylor series to r^10, evaluated in Estrin's form to keep the dependency chain short.
    const auto r2 = r * r;
    const auto r4 = r2 * r2;
    const auto q0 = 1.0 + r;
    const auto q1 = 1.0 / 2.0 + r * (1.0 / 6.0);
    const auto q2 = 1.0 / 24.0 + r * (1.0 / 120.0);
    const auto q3 = 1.0 / 720.0 + r * (1.0 / 5040.0);
    const auto q4 = 1.0 / 40320.0 + r * (1.0 / 362880.0);
    const auto q5 = 1.0 / 3628800.0;
    const auto low = (q0 + q1 * r2) + (q2 + q3 * r2) * r4;
    const auto high = q4 + q5 * r2;
    const auto p = low + high * (r4 * r4);

    // The low bits of `shifted` hold k; moved into the exponent field they make 2^k.
    std::uint64_t shiftedBits;
    std::memcpy (&shiftedBits, &shifted, sizeof shiftedBits);
    const auto bits = (shiftedBits + 1023) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}
} // namespace SaturationDetail

inline float saturate (float x) noexcept
{
    // Past ±10 the float tanh is ±1 exactly; the limit also keeps exp in range. NaN passes through.
    const auto v = x < -10.0f ? -10.0 : (x > 10.0f ? 10.0 : static_cast<double> (x));
    const auto e = SaturationDetail::exp (2.0 * v);
    const auto fromExp = (e - 1.0) / (e + 1.0);
    // Near 0, e - 1 cancels; there the series is exact to double precision.
    const auto series = v - v * v * v * (1.0 / 3.0);
    return static_cast<float> ((v < 0.0 ? -v : v) < 1.0e-3 ? series : fromExp);
}
