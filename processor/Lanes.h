#pragma once

#include <cstdint>
#include <type_traits>

// Lane types of the chain's inner loop. A mono sample is a float; a stereo frame
// is a pair of floats that the compiler keeps in one SIMD register, so both
// channels go through each stage with a single set of instructions. The same
// code serves both: arithmetic, comparisons and ?: work lane by lane.
using StereoLanes = float __attribute__ ((vector_size (8)));

template <typename T>
struct LaneTraits;

template <>
struct LaneTraits<float>
{
    static constexpr int count = 1;
    using Double = double;
    using Bits = std::uint64_t;
};

template <>
struct LaneTraits<StereoLanes>
{
    static constexpr int count = 2;
    using Double = double __attribute__ ((vector_size (16)));
    using Bits = std::uint64_t __attribute__ ((vector_size (16)));
};

// A constant in every lane. Written as a vector literal, it comes from the constant
// pool instead of being broadcast at run time.
template <typename V, typename Scalar>
constexpr V splat (Scalar s) noexcept
{
    if constexpr (std::is_arithmetic_v<V>)
        return static_cast<V> (s);
    else
        return V { s, s };
}

inline float lane (float v, int) noexcept { return v; }
inline float lane (StereoLanes v, int c) noexcept { return v[c]; }
inline void setLane (float& v, int, float x) noexcept { v = x; }
inline void setLane (StereoLanes& v, int c, float x) noexcept { v[c] = x; }

inline double widen (float v) noexcept { return v; }
inline LaneTraits<StereoLanes>::Double widen (StereoLanes v) noexcept
{
    return __builtin_convertvector (v, LaneTraits<StereoLanes>::Double);
}

inline float narrow (double v) noexcept { return static_cast<float> (v); }
inline StereoLanes narrow (LaneTraits<StereoLanes>::Double v) noexcept { return __builtin_convertvector (v, StereoLanes); }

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
