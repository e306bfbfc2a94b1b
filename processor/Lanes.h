#pragma once

#include <cmath>

// Lane types of the chain's inner loop. A mono sample is a float; a stereo frame
// is a pair of floats that the compiler keeps in one SIMD register, so both
// channels go through each stage with a single set of instructions. The same
// code serves both: arithmetic, comparisons and ?: work lane by lane.
using StereoLanes = float __attribute__ ((vector_size (8)));
// Four mono samples side by side, where no step depends on the sample before.
using QuadLanes = float __attribute__ ((vector_size (16)));

template <typename T>
struct LaneTraits;

template <>
struct LaneTraits<float>
{
    static constexpr int count = 1;
};

template <>
struct LaneTraits<StereoLanes>
{
    static constexpr int count = 2;
};

template <>
struct LaneTraits<QuadLanes>
{
    static constexpr int count = 4;
};

inline float lane (float v, int) noexcept { return v; }
inline float lane (StereoLanes v, int c) noexcept { return v[c]; }
inline float lane (QuadLanes v, int c) noexcept { return v[c]; }
inline void setLane (float& v, int, float x) noexcept { v = x; }
inline void setLane (StereoLanes& v, int c, float x) noexcept { v[c] = x; }

template <typename T>
T broadcast (float x) noexcept
{
    T v;
    for (int c = 0; c < LaneTraits<T>::count; ++c)
        setLane (v, c, x);
    return v;
}

template <typename T>
T absolute (T v) noexcept
{
    return v < T {} ? -v : v;
}

template <typename T>
T larger (T a, T b) noexcept
{
    return a > b ? a : b;
}
