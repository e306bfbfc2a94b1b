#pragma once

#include "Lanes.h"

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

    // Limits a stereo pair (StereoLimiterLanes below, for one sample).
    void applyStereo (float& l, float& r, float release, float link, float amount) noexcept;

private:
    // x + (y - x) a, written so that a = 1 gives y exactly: the difference form
    // loses y to rounding when x is loud and would let samples past the ceiling.
    static float blend (float x, float limited, float amount) noexcept
    {
        return limited * amount + x * (1.0f - amount);
    }
};

// The stereo limiter for a run of samples. The linked and the per-channel gains are
// both kept every sample, so the link weight (0 linked, 1 per channel) can fade
// freely. The three gains stay side by side in SSE lanes through the run
// [ linked, left, right, spare ], and the four products go side by side too, each
// lane computing what limiterGain and clampToCeiling compute.
struct StereoLimiterLanes
{
    explicit StereoLimiterLanes (const Limiter& memories) noexcept
        : gains (_mm_setr_ps (memories.linked, memories.left, memories.right, 1.0f))
    {
    }

    void storeState (Limiter& memories) const noexcept
    {
        alignas (16) float kept[4];
        _mm_store_ps (kept, gains);
        memories.linked = kept[0];
        memories.left = kept[1];
        memories.right = kept[2];
    }

    [[gnu::always_inline]] StereoLanes apply (StereoLanes sample, float release, float link, float amount) noexcept
    {
        // [ l, r, l, r ]
        const auto pair = _mm_castpd_ps (_mm_load1_pd (reinterpret_cast<const double*> (&sample)));
        const auto magnitudes = _mm_andnot_ps (_mm_set1_ps (-0.0f), pair);
        // [ the larger magnitude (the right one unless the left is larger), |l|, |r|, 0 ]
        const auto own = _mm_and_ps (_mm_shuffle_ps (magnitudes, magnitudes, _MM_SHUFFLE (0, 1, 0, 0)),
                                     _mm_castsi128_ps (_mm_setr_epi32 (-1, -1, -1, 0)));
        const auto peak = _mm_max_ss (own, _mm_shuffle_ps (magnitudes, magnitudes, _MM_SHUFFLE (1, 1, 1, 1)));
        gains = gainLanes (peak, gains, release);

        // [ linked L, linked R, own L, own R ]
        const auto limited = clampLanes (_mm_mul_ps (pair, _mm_shuffle_ps (gains, gains, _MM_SHUFFLE (2, 1, 0, 0))));
        const auto perChannel = _mm_movehl_ps (limited, limited);
        const auto linkLanes = _mm_set1_ps (link);
        const auto mixed = clampLanes (_mm_add_ps (_mm_mul_ps (perChannel, linkLanes),
                                                   _mm_mul_ps (limited, _mm_sub_ps (_mm_set1_ps (1.0f), linkLanes))));
        const auto amountLanes = _mm_set1_ps (amount);
        const auto out = _mm_add_ps (_mm_mul_ps (mixed, amountLanes),
                                     _mm_mul_ps (pair, _mm_sub_ps (_mm_set1_ps (1.0f), amountLanes)));
        StereoLanes result;
        _mm_storel_pi (reinterpret_cast<__m64*> (&result), out);
        return result;
    }

private:
    __m128 gains;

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
};

inline void Limiter::applyStereo (float& l, float& r, float release, float link, float amount) noexcept
{
    StereoLimiterLanes lanes (*this);
    const auto out = lanes.apply (StereoLanes { l, r }, release, link, amount);
    lanes.storeState (*this);
    l = out[0];
    r = out[1];
}
