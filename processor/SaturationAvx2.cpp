// Compiled for AVX2 (without fused multiply-add, which would change the bits):
// called only on processors that have it. It includes nothing with inline
// functions that another file could end up using in their AVX2 form.
#include "TanhLanes.h"

#include <cstring>

namespace Saturation
{
void tanhInPlacePairs (float* values, int count) noexcept;

void tanhInPlaceQuads (float* values, int count) noexcept
{
    int i = 0;
    for (; i + 3 < count; i += 4)
    {
        TanhLanes<4>::Floats quad;
        std::memcpy (&quad, values + i, sizeof quad);
        quad = TanhLanes<4>::tanh (quad);
        std::memcpy (values + i, &quad, sizeof quad);
    }
    tanhInPlacePairs (values + i, count - i);
}
} // namespace Saturation
