#pragma once

#include <cmath>
#include <emmintrin.h>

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
    // The three gains and the four products go side by side through SSE lanes,
    // each lane computing what limiterGain and clampToCeiling compute.
    void applyStereo (float& l, float& r, float release, float link, float amount) noexcept
    {
        const auto absL = std::abs (l);
        const auto absR = std::abs (r);
        alignas (16) float gains[4];
        _mm_store_ps (gains, gainLanes (_mm_setr_ps (absL > absR ? absL : absR, absL, absR, 0.0f),
                                        _mm_setr_ps (linked, left, right, 1.0f), release));
        linked = gains[0];
        left = gains[1];
        right = gains[2];

        // [ linked L, linked R, own L, own R ]
        const auto input = _mm_setr_ps (l, r, l, r);
        const auto limited = clampLanes (_mm_mul_ps (input, _mm_setr_ps (linked, linked, left, right)));
        const auto own = _mm_movehl_ps (limited, limited);
        const auto linkLanes = _mm_set1_ps (link);
        const auto mixed = clampLanes (_mm_add_ps (_mm_mul_ps (own, linkLanes),
                                                   _mm_mul_ps (limited, _mm_sub_ps (_mm_set1_ps (1.0f), linkLanes))));
        const auto amountLanes = _mm_set1_ps (amount);
        const auto out = _mm_add_ps (_mm_mul_ps (mixed, amountLanes),
                                     _mm_mul_ps (input, _mm_sub_ps (_mm_set1_ps (1.0f), amountLanes)));
        l = _mm_cvtss_f32 (out);
        r = _mm_cvtss_f32 (_mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
    }

private:
    // limiterGain, lane by lane.
    static __m128 gainLanes (__m128 magnitude, __m128 previousGain, float release) noexcept
    {
        const auto threshold = _mm_set1_ps (limiterThreshold);
        const auto one = _mm_set1_ps (1.0f);
        const auto above = _mm_cmpgt_ps (magnitude, threshold);
        const auto target = _mm_or_ps (_mm_and_ps (above, _mm_div_ps (threshold, magnitude)), _mm_andnot_ps (above, one));
        const auto releaseLanes = _mm_set1_ps (release);
        const auto recovering = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (one, releaseLanes), target),
                                            _mm_mul_ps (releaseLanes, previousGain));
        const auto falling = _mm_cmpgt_ps (previousGain, target);
        return _mm_or_ps (_mm_and_ps (falling, target), _mm_andnot_ps (falling, recovering));
    }

    // clampToCeiling, lane by lane: max and min return their second operand for a
    // NaN, so a NaN stays NaN as it does there.
    static __m128 clampLanes (__m128 x) noexcept
    {
        return _mm_min_ps (_mm_set1_ps (limiterCeiling), _mm_max_ps (_mm_set1_ps (-limiterCeiling), x));
    }

    // x + (y - x) a, written so that a = 1 gives y exactly: the difference form
    // loses y to rounding when x is loud and would let samples past the ceiling.
    static float blend (float x, float limited, float amount) noexcept
    {
        return limited * amount + x * (1.0f - amount);
    }
};
