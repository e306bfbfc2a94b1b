#include "Saturation.h"

#include <cstring>

namespace Saturation
{
void tanhInPlacePairs (float* values, int count) noexcept
{
    int i = 0;
    for (; i + 1 < count; i += 2)
    {
        TanhLanes<2>::Floats pair;
        std::memcpy (&pair, values + i, sizeof pair);
        pair = TanhLanes<2>::tanh (pair);
        std::memcpy (values + i, &pair, sizeof pair);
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
