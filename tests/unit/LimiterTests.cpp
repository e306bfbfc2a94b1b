/*
 * Checks the peak limiter's constants, release coefficients and per-sample gain rules. Gains owns
 * the left, right and linked gain memories and hands them to a Limiter. The limiter updates these
 * memories as it runs, and the tests read them back directly. The cases cover the instant attack,
 * recovery with the release, the ceiling under extreme input, the link weight and the wet amount.
 */
#include <gtest/gtest.h>

#include "Limiter.h"

#include <juce_core/juce_core.h>

namespace
{
// The three gains are declared before the limiter, so they are set up first, and each starts at
// unity.
struct Gains
{
    float left = 1.0f, right = 1.0f, linked = 1.0f;
    Limiter limiter { left, right, linked };
};
} // namespace

TEST (Limiter, ThresholdAndCeilingAreTheirDecibelValues)
{
    // 10^-0.0005 is -0.01 dB and 10^-0.00015 is -0.003 dB, so the ceiling sits slightly above the
    // threshold.
    EXPECT_EQ (limiterThreshold, std::pow (10.0f, -0.0005f));
    EXPECT_EQ (limiterCeiling, std::pow (10.0f, -0.00015f));
}

TEST (Limiter, ReleaseCoefficientsOfTheModes)
{
    struct Case
    {
        int mode;
        float rate, coefficient;
    };
    // Modes 0 and 1 release with a 0.15 s time constant, for example exp(-1 / (0.15 × 44100)) ≈
    // 0.99984884. Mode 2 uses 0.01 s: exp(-1 / 441) ≈ 0.99773502.
    const Case cases[] = {
        { 0, 44100, 0.99984884f }, { 1, 44100, 0.99984884f }, { 2, 44100, 0.99773502f },
        { 0, 48000, 0.99986112f }, { 1, 48000, 0.99986112f }, { 2, 48000, 0.99791884f },
        { 2, 0.5f, std::exp (-1.0f / 0.01f) }, // a rate below 1 counts as 1
    };
    for (const auto& c : cases)
        EXPECT_NEAR (limiterReleaseCoefficient (c.mode, c.rate), c.coefficient, 1.0e-7f) << c.mode << " at " << c.rate;
}

TEST (Limiter, PeakFallsToTheThresholdAtOnceAndRecoversWithTheRelease)
{
    const auto release = limiterReleaseCoefficient (1, 44100.0f);

    for (const auto sign : { 1.0f, -1.0f })
    {
        Gains g;
        auto loud = 2.0f * sign;
        g.limiter.applyMono (loud, release, 1.0f);
        // A peak of 2 drops the gain at once to threshold / 2, so the output equals the threshold
        // with the input's sign.
        EXPECT_FLOAT_EQ (loud, 0.99884939f * sign);
        EXPECT_FLOAT_EQ (g.left, limiterThreshold / 2.0f);

        // The next quiet sample lets the gain recover only (1 - b) of the way to 1.
        const auto before = g.left;
        auto quiet = 0.5f * sign;
        g.limiter.applyMono (quiet, release, 1.0f);
        // With gain g and release b, one quiet sample moves the gain to g + (1 − b)(1 − g).
        EXPECT_FLOAT_EQ (g.left, before + (1.0f - release) * (1.0f - before));
        EXPECT_FLOAT_EQ (quiet, 0.5f * sign * g.left);
    }
}

TEST (Limiter, NothingAboveTheCeilingAtFullAmount)
{
    juce::Random random (3);
    for (const auto mode : { 1, 2 })
        for (const auto link : { 0.0f, 0.3f, 1.0f })
        {
            Gains g;
            const auto release = limiterReleaseCoefficient (mode, 48000.0f);
            for (int i = 0; i < 20000; ++i)
            {
                // Up to 120 dB over full scale: far beyond what rounding may lose.
                const auto loudness = std::pow (10.0f, random.nextFloat() * 6.0f);
                auto l = (random.nextFloat() * 2.0f - 1.0f) * loudness;
                auto r = (random.nextFloat() * 2.0f - 1.0f) * 3.0f;
                auto m = l;
                g.limiter.applyStereo (l, r, release, link, 1.0f);
                g.limiter.applyMono (m, release, 1.0f);
                // At full amount all three outputs stay within the ceiling, for every mode and
                // link weight.
                ASSERT_LE (std::abs (l), limiterCeiling);
                ASSERT_LE (std::abs (r), limiterCeiling);
                ASSERT_LE (std::abs (m), limiterCeiling);
            }
        }
}

TEST (Limiter, LinkedGainLowersBothChannelsDualMonoOnlyTheLoudOne)
{
    const auto release = limiterReleaseCoefficient (1, 48000.0f);

    Gains linked;
    float l = 4.0f, r = 0.5f;
    // A link weight of 0 applies the loud channel's gain to both channels. The right channel
    // therefore becomes 0.5 × threshold / 4.
    linked.limiter.applyStereo (l, r, release, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ (r, 0.5f * limiterThreshold / 4.0f);
    EXPECT_FLOAT_EQ (l, limiterThreshold);

    Gains dual;
    l = 4.0f, r = 0.5f;
    // A link weight of 1 limits each channel on its own, so the right channel at 0.5 passes
    // unchanged.
    dual.limiter.applyStereo (l, r, release, 1.0f, 1.0f);
    EXPECT_EQ (r, 0.5f);
    EXPECT_FLOAT_EQ (l, limiterThreshold);

    // Every gain memory follows its own signal whatever the link weight.
    EXPECT_FLOAT_EQ (dual.linked, limiterThreshold / 4.0f);
    EXPECT_EQ (dual.right, 1.0f);
}

TEST (Limiter, AmountBlendsTheLimitedSampleIn)
{
    Gains g;
    auto x = 2.0f;
    g.limiter.applyMono (x, 0.9f, 0.25f);
    // An amount of 0.25 moves the sample a quarter of the way from 2 toward the limited value, and
    // 0 leaves it exactly as it was.
    EXPECT_FLOAT_EQ (x, 2.0f + (limiterThreshold - 2.0f) * 0.25f);

    Gains off;
    x = 2.0f;
    off.limiter.applyMono (x, 0.9f, 0.0f);
    EXPECT_EQ (x, 2.0f);
}
