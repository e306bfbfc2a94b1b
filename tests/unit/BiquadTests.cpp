/*
 * Checks that Biquad stages run through BiquadLanes compute exactly what the framework's IIR
 * filter computes, both as a single float lane and as a two-lane StereoLanes. BiquadLanes is built
 * from an array of two Biquads and takes their coefficients and state from it; storeState writes
 * its state back so a later BiquadLanes can resume. Further tests cover reset, the pass-through of
 * a default Biquad, designs that report themselves as identities, and BandPassDesign matching the
 * framework's band-pass coefficients bit for bit.
 */
#include <gtest/gtest.h>

#include "BandPassDesign.h"
#include "Biquad.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
using Designs = juce::dsp::IIR::ArrayCoefficients<float>;
}

// The chain's stages must compute exactly what the framework's IIR filter computes.
TEST (Biquad, MatchesTheFrameworkFilterSampleForSampleInBothLaneTypes)
{
    // Each design holds the framework's six array coefficients. The last one, 15680 Hz at a 32 kHz
    // rate, sits just below the 16 kHz Nyquist limit.
    const std::pair<const char*, std::array<float, 6>> designs[] = {
        { "high-pass 20 Hz", Designs::makeHighPass (44100.0, 20.0f, 0.7f) },
        { "peak 2500 Hz", Designs::makePeakFilter (48000.0, 2500.0f, 0.5f, 1.0f) },
        { "low shelf 220 Hz", Designs::makeLowShelf (96000.0, 220.0f, 0.707f, 1.0f) },
        { "band-pass 1 kHz", Designs::makeBandPass (48000.0, 1000.0f, 0.7f) },
        { "low-pass top", Designs::makeLowPass (32000.0, 15680.0f, 0.7f) },
    };

    for (const auto& [name, design] : designs)
    {
        SCOPED_TRACE (name);
        // Each channel needs its own reference filter, because each filter keeps its own history.
        juce::dsp::IIR::Filter<float> reference[2];
        std::array<Biquad, 2> filters;
        for (int c = 0; c < 2; ++c)
        {
            // Both sides get the same six numbers, so any mismatch comes from the arithmetic and
            // not from the design.
            reference[c].coefficients = new juce::dsp::IIR::Coefficients<float> (design);
            filters[(size_t) c].setCoefficients (design);
        }

        // The fixed seed gives the same 4000 samples on every run, so a failing index can be
        // reproduced.
        juce::Random random (11);
        // Both lane sets read the same filters and then run side by side. They still both match
        // the reference, so each must keep its state to itself while processing; only storeState
        // copies it back.
        BiquadLanes<float> mono (filters);
        BiquadLanes<StereoLanes> stereo (filters);
        for (int i = 0; i < 4000; ++i)
        {
            const auto left = random.nextFloat() * 2.0f - 1.0f;
            const auto right = random.nextFloat() * 2.0f - 1.0f;
            const auto expectedLeft = reference[0].processSample (left);
            const auto expectedRight = reference[1].processSample (right);

            // The comparison is exact float equality, not a tolerance, and the sample index is
            // printed when it fails.
            ASSERT_EQ (mono.process (left), expectedLeft) << i;
            const auto both = stereo.process (StereoLanes { left, right });
            ASSERT_EQ (both[0], expectedLeft) << i;
            ASSERT_EQ (both[1], expectedRight) << i;
        }

        // The state carries over through the stored filters.
        stereo.storeState (filters);
        // Built from the stored filters, the new lanes must produce the reference's 4001st output,
        // which shows the state carried over unchanged.
        BiquadLanes<StereoLanes> resumed (filters);
        const auto next = resumed.process (StereoLanes { 0.25f, -0.5f });
        EXPECT_EQ (next[0], reference[0].processSample (0.25f));
        EXPECT_EQ (next[1], reference[1].processSample (-0.5f));
    }
}

TEST (Biquad, ResetClearsTheStateAndADefaultFilterPassesTheSignal)
{
    std::array<Biquad, 2> filters;
    // A default-constructed Biquad must pass 0.3 through unchanged.
    EXPECT_EQ (BiquadLanes<float> (filters).process (0.3f), 0.3f);

    filters[0].setCoefficients (Designs::makeLowPass (48000.0, 1000.0f, 0.7f));
    BiquadLanes<float> lanes (filters);
    // One unit sample through the low-pass leaves nonzero state, which storeState then copies into
    // filters[0] so that reset has something to clear.
    lanes.process (1.0f);
    lanes.storeState (filters);
    filters[0].reset();
    EXPECT_EQ (filters[0].s1, 0.0f);
    EXPECT_EQ (filters[0].s2, 0.0f);
}

// The chain skips a stage that calls itself an identity: its own arithmetic must
// then give x + 0 for every finite sample and leave the state at zero.
TEST (Biquad, AnExactIdentityGivesEveryFiniteSamplePlusZeroAndKeepsItsStateAtZero)
{
    // Each design is a 0 dB boost, and at these rates and frequencies its coefficients round to an
    // exact identity.
    const std::pair<const char*, std::array<float, 6>> designs[] = {
        { "0 dB peak 2500 Hz at 48 kHz", Designs::makePeakFilter (48000.0, 2500.0f, 0.5f, 1.0f) },
        { "0 dB low shelf 300 Hz at 44.1 kHz", Designs::makeLowShelf (44100.0, 300.0f, 0.707f, 1.0f) },
        { "0 dB high shelf 900 Hz at 96 kHz", Designs::makeHighShelf (96000.0, 900.0f, 0.707f, 1.0f) },
    };

    for (const auto& [name, design] : designs)
    {
        SCOPED_TRACE (name);
        std::array<Biquad, 2> filters;
        filters[0].setCoefficients (design);
        ASSERT_TRUE (filters[0].isIdentity());

        juce::Random random (5);
        BiquadLanes<float> lanes (filters);
        for (int i = 0; i < 4000; ++i)
        {
            // The scale is 2 to a power drawn from [-140, 120). Samples therefore range from
            // subnormals below 2^-126 up to about 2^119.
            const auto scale = std::ldexp (1.0f, random.nextInt ({ -140, 120 }));
            // The first sample is -0.0. An identity computed as x + 0 must turn it into +0.0.
            const auto x = i == 0 ? -0.0f : (random.nextFloat() * 2.0f - 1.0f) * scale;
            const auto y = lanes.process (x);
            // The sign check is needed because -0.0 and +0.0 compare equal, so the next line alone
            // could not tell them apart.
            ASSERT_EQ (std::signbit (y), std::signbit (x + 0.0f)) << i;
            ASSERT_EQ (y, x) << i;
        }
        lanes.storeState (filters);
        // Stored state that is not zero makes isIdentity false (see shelf[1] below), so this
        // passing shows the state stayed at zero.
        EXPECT_TRUE (filters[0].isIdentity());
    }

    std::array<Biquad, 2> shelf;
    shelf[0].setCoefficients (Designs::makeLowShelf (22050.0, 220.0f, 0.707f, 1.0f));
    EXPECT_FALSE (shelf[0].isIdentity()) << "this 0 dB design rounds";
    // Default coefficients together with a tiny nonzero state must not count as an identity.
    shelf[1].s1 = 1.0e-9f;
    EXPECT_FALSE (shelf[1].isIdentity()) << "a default filter with state";
}

// The chain designs its band-pass in two halves around the tangent; together they
// must give the framework's design bit for bit, at every rate, frequency and Q the
// chain uses.
TEST (Biquad, TheBandPassDesignIsTheFrameworksBitForBit)
{
    // Frequencies grow by 1.3% per step from 30 Hz up to 5000 Hz, about 400 of them, for each of
    // the 5 rates and 5 Qs.
    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (auto frequency = 30.0f; frequency <= 5000.0f; frequency *= 1.013f)
            for (const auto q : { 0.4f, 0.45f, 0.7f, 0.95f, 1.0f })
            {
                const auto expected = Designs::makeBandPass (rate, frequency, q);
                // The tangent is computed here the same way the chain computes it, so both halves
                // of the design are tested together.
                const auto design = BandPassDesign::forTangent (std::tan (BandPassDesign::angle (rate, frequency)), q);
                // The framework normalises a0 to 1, so the own design has no a0 and the comparison
                // skips index 3.
                ASSERT_EQ (expected[3], 1.0f);
                const float own[] = { design.b0, design.b1, design.b2, design.a1, design.a2 };
                const float framework[] = { expected[0], expected[1], expected[2], expected[4], expected[5] };
                for (int k = 0; k < 5; ++k)
                    ASSERT_EQ (own[k], framework[k]) << rate << " Hz, " << frequency << " Hz, Q " << q << ", coefficient " << k;
            }
}
