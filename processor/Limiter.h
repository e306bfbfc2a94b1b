#pragma once

#include <cmath>

// Peak limiter: instant attack, one-pole release, a hard clip at the ceiling.

// -0.01 dBFS, powf (10, -0.0005f): peaks above it are pulled down to it.
inline constexpr float limiterThreshold = 0.99884939f;
// -0.003 dBFS, powf (10, -0.00015f): no limited sample leaves above it.
inline constexpr float limiterCeiling = 0.99965465f;

// One-pole release coefficient of a limiter mode (0 Off, 1 Safe, 2 Aggro).
float limiterReleaseCoefficient (int mode, float sampleRate) noexcept;

// The gain for a sample of magnitude m given the previous gain: falls at once,
// recovers with the release coefficient.
inline float limiterGain (float magnitude, float previousGain, float release) noexcept
{
    const auto target = magnitude > limiterThreshold ? limiterThreshold / magnitude : 1.0f;
    return previousGain > target ? target : (1.0f - release) * target + release * previousGain;
}

inline float clampToCeiling (float x) noexcept
{
    return x < -limiterCeiling ? -limiterCeiling : (x > limiterCeiling ? limiterCeiling : x);
}

// Applies the limiter to samples in place, keeping its gain memories: the single
// channel (or left), the right, and the linked stereo gain. All three start at 1.
struct Limiter
{
    float& left;
    float& right;
    float& linked;

    // Limits one mono sample, blended in by the limiter amount a.
    void applyMono (float& sample, float release, float amount) noexcept
    {
        left = limiterGain (std::abs (sample), left, release);
        const auto y = clampToCeiling (sample * left);
        sample = blend (sample, y, amount);
    }

    // Limits a stereo pair. The linked and the per-channel gains are both kept
    // every sample, so the link weight (0 linked, 1 per channel) can fade freely.
    void applyStereo (float& l, float& r, float release, float link, float amount) noexcept
    {
        const auto absL = std::abs (l);
        const auto absR = std::abs (r);
        linked = limiterGain (absL > absR ? absL : absR, linked, release);
        left = limiterGain (absL, left, release);
        right = limiterGain (absR, right, release);

        const auto linkedL = clampToCeiling (l * linked);
        const auto linkedR = clampToCeiling (r * linked);
        const auto ownL = clampToCeiling (l * left);
        const auto ownR = clampToCeiling (r * right);

        l = blend (l, clampToCeiling (ownL * link + linkedL * (1.0f - link)), amount);
        r = blend (r, clampToCeiling (ownR * link + linkedR * (1.0f - link)), amount);
    }

private:
    // x + (y - x) a, written so that a = 1 gives y exactly: the difference form
    // loses y to rounding when x is loud and would let samples past the ceiling.
    static float blend (float x, float limited, float amount) noexcept
    {
        return limited * amount + x * (1.0f - amount);
    }
};
