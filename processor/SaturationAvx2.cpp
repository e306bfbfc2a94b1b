// Compiled for AVX2 (without fused multiply-add, which would change the bits):
// called only on processors that have it. It includes nothing with inline
// functions of its own that another file could end up using in AVX2 form.
#include "TanhLanes.h"

namespace
{
// Four lanes: the four floats of a register.
struct Avx2Lanes
{
    using Doubles = __m256d;
    static Doubles set (double v) noexcept { return _mm256_set1_pd (v); }
    static Doubles widen (__m128 x) noexcept { return _mm256_cvtps_pd (x); }
    static __m128 narrow (Doubles x) noexcept { return _mm256_cvtpd_ps (x); }
    static Doubles min (Doubles a, Doubles b) noexcept { return _mm256_min_pd (a, b); }
    static Doubles add (Doubles a, Doubles b) noexcept { return _mm256_add_pd (a, b); }
    static Doubles sub (Doubles a, Doubles b) noexcept { return _mm256_sub_pd (a, b); }
    static Doubles mul (Doubles a, Doubles b) noexcept { return _mm256_mul_pd (a, b); }
    static Doubles div (Doubles a, Doubles b) noexcept { return _mm256_div_pd (a, b); }
    static __m128i nearestInteger (Doubles x) noexcept { return _mm256_cvtpd_epi32 (x); }
    static Doubles toDoubles (__m128i k) noexcept { return _mm256_cvtepi32_pd (k); }

    // 2^k from its exponent bits.
    static Doubles powerOfTwo (__m128i k) noexcept
    {
        const auto wide = _mm256_cvtepi32_epi64 (k);
        return _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_add_epi64 (wide, _mm256_set1_epi64x (1023)), 52));
    }
};
} // namespace

namespace Saturation
{
void tanhInPlacePairs (float* values, int count) noexcept;

void tanhInPlaceQuads (float* values, int count) noexcept
{
    int i = 0;
    for (; i + 3 < count; i += 4)
        _mm_storeu_ps (values + i, tanhLanes<Avx2Lanes> (_mm_loadu_ps (values + i)));
    tanhInPlacePairs (values + i, count - i);
}
} // namespace Saturation
