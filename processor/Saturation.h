#pragma once

#include "Lanes.h"

#include <cmath>

// The drive stage's saturation: the C library's single-precision tanh, lane by lane.
template <typename T>
T saturate (T w) noexcept
{
    for (int c = 0; c < LaneTraits<T>::count; ++c)
        setLane (w, c, std::tanh (lane (w, c)));
    return w;
}
