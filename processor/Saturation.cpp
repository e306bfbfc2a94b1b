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

// Decided when the module loads, not on the audio thread's first call (a local
// static's guard may lock): the wider loop gives the same bits (checked on every
// float by the tests).
static void (*const tanhLoop) (float*, int) noexcept = []
{
    __builtin_cpu_init(); // static initialisers may run before the compiler's own CPU probe
    return __builtin_cpu_supports ("avx2") ? tanhInPlaceQuads : tanhInPlacePairs;
}();

void tanhInPlace (float* values, int count) noexcept
{
    tanhLoop (values, count);
}
} // namespace Saturation
