#pragma once

#include "ExactCompare.h"

#include <atomic>
#include <cmath>
#include <limits>

// Lock-free reads of the raw parameter values on the audio thread. A missing
// pointer or a non-finite value falls back to a default, so a bad value from a
// host never reaches the chain.

inline float readParameter (const std::atomic<float>* raw, float fallback, float low, float high) noexcept
{
    auto value = fallback;

    if (raw != nullptr)
    {
        const auto v = raw->load (std::memory_order_relaxed);
        if (std::isfinite (v))
            value = v;
    }

    return value < low ? low : (value > high ? high : value);
}

// A choice index rounded half away from zero, then limited to 0..highest.
inline int readChoiceIndex (const std::atomic<float>* raw, int highest) noexcept
{
    auto value = 0.0f;

    if (raw != nullptr)
    {
        const auto v = raw->load (std::memory_order_relaxed);
        if (std::isfinite (v))
            value = v;
    }

    // lroundf limited to 0..highest is the number of thresholds k + 0.5 (k < highest)
    // that the value reaches: each is exact, so no rounding call is needed.
    auto index = 0;
    while (index < highest && value >= static_cast<float> (index) + 0.5f)
        ++index;
    return index;
}

// The bools count as on above 0.5; a missing value counts as off.
inline bool readSwitch (const std::atomic<float>* raw) noexcept
{
    return raw != nullptr && raw->load (std::memory_order_relaxed) > 0.5f;
}

inline float decibelsToGain (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

// decibelsToGain of the last level asked for, kept: while a level stays, its gain
// costs no power function (the same level gives the same bits).
struct DecibelsToGain
{
    float operator() (float decibels) noexcept
    {
        if (! isExactly (decibels, lastDecibels))
        {
            lastDecibels = decibels;
            lastGain = decibelsToGain (decibels);
        }
        return lastGain;
    }

    float lastDecibels = std::numeric_limits<float>::quiet_NaN();
    float lastGain = 0.0f;
};
