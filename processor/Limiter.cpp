/*
 * Picks the limiter's release coefficient from its mode and the sample rate.
 */
#include "Limiter.h"

#include <algorithm>

float limiterReleaseCoefficient (int mode, float sampleRate) noexcept
{
    const auto releaseSeconds = mode == 2 ? 0.01f : 0.15f;
    return std::exp (-1.0f / (std::max (1.0f, sampleRate) * releaseSeconds));
}
