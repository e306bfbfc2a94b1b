#include "Saturation.h"

namespace Saturation
{
void tanhInPlacePairs (float* values, int count) noexcept
{
    int i = 0;
    for (; i + 1 < count; i += 2)
    {
        const auto pair = _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (values + i)));
        _mm_store_sd (reinterpret_cast<double*> (values + i), _mm_castps_pd (tanhLanes<Sse2Lanes> (pair)));
    }
    if (i < count)
        values[i] = tanh (values[i]);
}

void tanhInPlace (float* values, int count) noexcept
{
    // Decided once: the wider loop gives the same bits (checked on every float by the tests).
    static const auto run = __builtin_cpu_supports ("avx2") ? tanhInPlaceQuads : tanhInPlacePairs;
    run (values, count);
}
} // namespace Saturation
