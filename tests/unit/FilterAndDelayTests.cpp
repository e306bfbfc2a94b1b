// The chain's own state-variable filters and phase delay must compute exactly what
// the framework's StateVariableTPTFilter and linear DelayLine compute, in both
// lane types, also while their settings move every sample.

#include <gtest/gtest.h>

#include "LinearDelayLine.h"
#include "StateVariableFilter.h"

#include <juce_dsp/juce_dsp.h>

#include <limits>

TEST (StateVariableFilter, MatchesTheFrameworkFilterPairWhileTheCutoffsMove)
{
    for (const auto rate : { 22050.0, 44100.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        const juce::dsp::ProcessSpec spec { rate, 64, 2 };
        juce::dsp::StateVariableTPTFilter<float> highPass, lowPass;
        highPass.setType (juce::dsp::StateVariableTPTFilterType::highpass);
        lowPass.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        StateVariableFilter ownHighPass, ownLowPass;
        for (auto* f : { &highPass, &lowPass })
        {
            f->prepare (spec);
            f->setResonance (static_cast<float> (1.0 / std::sqrt (2.0)));
        }
        ownHighPass.prepare (rate);
        ownLowPass.prepare (rate);

        juce::Random random (3);
        for (int i = 0; i < 3000; ++i)
        {
            // A new pair of cutoffs now and then, within the rate's range.
            if (i % 7 == 0)
            {
                const auto top = 0.49f * (float) rate;
                const auto hp = 10.0f + random.nextFloat() * (top - 10.0f);
                const auto lp = 10.0f + random.nextFloat() * (top - 10.0f);
                highPass.setCutoffFrequency (hp);
                lowPass.setCutoffFrequency (lp);
                ownHighPass.setCutoffFrequency (hp);
                ownLowPass.setCutoffFrequency (lp);
            }

            const auto left = random.nextFloat() * 2.0f - 1.0f, right = random.nextFloat() * 2.0f - 1.0f;
            const auto expectedLeft = lowPass.processSample (0, highPass.processSample (0, left));
            const auto expectedRight = lowPass.processSample (1, highPass.processSample (1, right));

            // Loaded for each sample and stored back: the state carries over through the filters.
            FilterPairLanes<StereoLanes> stereo (ownHighPass, ownLowPass);
            const auto both = stereo.process (StereoLanes { left, right });
            stereo.storeState (ownHighPass, ownLowPass);
            ASSERT_EQ (both[0], expectedLeft) << i;
            ASSERT_EQ (both[1], expectedRight) << i;
        }

        // The mono lanes take the first channel.
        FilterPairLanes<float> mono (ownHighPass, ownLowPass);
        EXPECT_EQ (mono.process (0.25f), lowPass.processSample (0, highPass.processSample (0, 0.25f)));
    }
}

TEST (StateVariableFilter, AStateThatASilentSampleTurnsNonFiniteIsNotFinite)
{
    StateVariableFilter filter;
    filter.prepare (48000.0);
    filter.setCutoffFrequency (1000.0f);
    EXPECT_TRUE (filter.hasFiniteState());

    // Finite, but the next step overflows.
    filter.s1[1] = 3.0e38f;
    EXPECT_FALSE (filter.hasFiniteState());
    filter.reset();
    EXPECT_TRUE (filter.hasFiniteState());
    filter.s2[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (filter.hasFiniteState());
}

TEST (LinearDelayLine, MatchesTheFrameworkDelayLineForFixedAndMovingDelays)
{
    constexpr int maximum = 273;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> reference;
    reference.setMaximumDelayInSamples (maximum);
    reference.prepare ({ 44100.0, 64, 2 });
    LinearDelayLine own;
    own.prepare (maximum);
    EXPECT_EQ (own.getMaximumDelayInSamples(), reference.getMaximumDelayInSamples());
    EXPECT_EQ (own.samples().size(), 2u * (maximum + 1));

    juce::Random random (9);
    for (int i = 0; i < 5000; ++i)
    {
        // Whole, fractional, zero and the largest delays, held for a while or moving.
        const float delays[] = { 0.0f, 3.0f, 264.6f, (float) maximum, random.nextFloat() * maximum };
        const auto delay = std::min ((float) maximum, delays[(i / 300) % 5] + (i >= 3000 ? 0.001f * (float) (i % 11) : 0.0f));
        own.setDelay (delay);

        // -0 inputs show whether the interpolation's + 0 is computed as the framework does.
        const auto left = i % 13 == 0 ? -0.0f : random.nextFloat() * 2.0f - 1.0f;
        const auto right = random.nextFloat() * 2.0f - 1.0f;
        reference.pushSample (0, left);
        reference.pushSample (1, right);
        const auto expectedLeft = reference.popSample (0, delay);
        const auto expectedRight = reference.popSample (1, delay);

        const auto both = own.pushAndPop (StereoLanes { left, right });
        ASSERT_EQ (both[0], expectedLeft) << i;
        // At the maximum delay the second sample, weighted 0, is the newest under
        // JUCE 7 and the oldest under JUCE 8, which keeps one sample more: there
        // only a zero's sign can differ, and this line reads as JUCE 7 does.
        if (delay < (float) maximum)
        {
            ASSERT_EQ (std::signbit (both[0]), std::signbit (expectedLeft)) << i;
        }
        ASSERT_EQ (both[1], expectedRight) << i;
    }

    own.reset();
    for (const auto sample : own.samples())
        ASSERT_EQ (sample, 0.0f);
    own.setDelay (0.5f);
    EXPECT_EQ (own.pushAndPop (1.0f), 0.5f) << "after a reset the delay line holds silence";
}

TEST (LinearDelayLine, WithoutADelayTheShortcutGivesWhatTheFullReadGives)
{
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> reference;
    reference.setMaximumDelayInSamples (40);
    reference.prepare ({ 48000.0, 64, 2 });
    LinearDelayLine own;
    own.prepare (40);

    // A delay first, so that the shortcut starts from a line with a history.
    juce::Random random (4);
    own.setDelay (7.5f);
    for (int i = 0; i < 100; ++i)
    {
        const auto x = random.nextFloat() - 0.5f;
        reference.pushSample (0, x);
        reference.pushSample (1, -x);
        reference.popSample (0, 7.5f);
        reference.popSample (1, 7.5f);
        own.pushAndPop (StereoLanes { x, -x });
    }

    own.setDelay (0.0f);
    ASSERT_TRUE (own.isUndelayed());
    auto previous = own.newest<StereoLanes>();
    for (int i = 0; i < 500; ++i)
    {
        // -0 after a positive sample: the + 0 * (previous - x) must keep or drop its sign as the full read does.
        const auto x = i % 5 == 0 ? -0.0f : random.nextFloat() - 0.5f;
        reference.pushSample (0, x);
        reference.pushSample (1, x * 0.5f);
        const auto expectedLeft = reference.popSample (0, 0.0f);
        const auto expectedRight = reference.popSample (1, 0.0f);

        const auto both = own.pushAndPopUndelayed (StereoLanes { x, x * 0.5f }, previous);
        ASSERT_EQ (both[0], expectedLeft) << i;
        ASSERT_EQ (std::signbit (both[0]), std::signbit (expectedLeft)) << i;
        ASSERT_EQ (both[1], expectedRight) << i;
    }

    // The line moved on as the full read moves it.
    own.setDelay (3.0f);
    reference.pushSample (0, 0.25f);
    EXPECT_EQ (own.pushAndPop (StereoLanes { 0.25f, 0.0f })[0], reference.popSample (0, 3.0f));
}
