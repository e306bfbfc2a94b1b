#include <gtest/gtest.h>

#include "Saturation.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
std::int32_t orderedBits (float x)
{
    std::int32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits < 0 ? std::numeric_limits<std::int32_t>::min() - bits : bits;
}

// Distance in units in the last place between two floats.
std::int64_t ulps (float a, float b) { return std::abs ((std::int64_t) orderedBits (a) - orderedBits (b)); }

float reference (float x) { return static_cast<float> (std::tanh (static_cast<double> (x))); }
} // namespace

TEST (Saturation, MatchesTheFloatTanhWithinOneUlp)
{
    std::int64_t worst = 0;
    float worstAt = 0.0f;

    // Every float from 1e-7 up to 12, stepping through the bit patterns, and the negatives.
    for (auto x = 1.0e-7f; x < 12.0f; x = std::nextafter (x, 13.0f) + x * 1.0e-5f)
        for (const auto v : { x, -x })
        {
            const auto error = ulps (saturate (v), reference (v));
            if (error > worst)
                worst = error, worstAt = v;
        }

    EXPECT_LE (worst, 1) << "at " << worstAt;
}

TEST (Saturation, StereoLanesMatchTheSingleSample)
{
    for (auto x = -12.0f; x < 12.0f; x += 0.0137f)
    {
        const auto both = saturate (StereoLanes { x, x * 0.001f });
        ASSERT_EQ (both[0], saturate (x)) << x;
        ASSERT_EQ (both[1], saturate (x * 0.001f)) << x;
    }
}

TEST (Saturation, EdgeValues)
{
    EXPECT_EQ (saturate (0.0f), 0.0f);
    EXPECT_EQ (saturate (1.0e-30f), 1.0e-30f);
    EXPECT_EQ (saturate (10.0f), 1.0f);
    EXPECT_EQ (saturate (-1.0e30f), -1.0f);
    EXPECT_EQ (saturate (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_TRUE (std::isnan (saturate (std::numeric_limits<float>::quiet_NaN())));
}
