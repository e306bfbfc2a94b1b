#include <gtest/gtest.h>

#include "Metering.h"
#include "OrbAudioProcessor.h"
#include "ProcessorClock.h"

#include <limits>

TEST (Metering, DecibelsToMeterPositionTable)
{
    struct Case
    {
        float decibels, position;
    };
    const Case cases[] = {
        { 6, 1 },        { 0, 1 },           { -6, 0.875f },         { -12, 0.75f },     { -18, 0.625f },
        { -24, 0.5f },   { -30, 0.446429f }, { -60, 0.178571f },     { -79.9f, 0.000893f }, { -80, 0 },
        { -120, 0 },     { -79.95f, 0 }, // below the smallest position shown
    };
    for (const auto& c : cases)
        EXPECT_NEAR (decibelsToMeterPosition (c.decibels), c.position, 1.0e-6f) << c.decibels << " dB";

    EXPECT_EQ (decibelsToMeterPosition (std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ (gainToMeterPosition (1.0f), 1.0f);
    EXPECT_EQ (gainToMeterPosition (0.0f), 0.0f);
    EXPECT_NEAR (gainToMeterPosition (0.5f), decibelsToMeterPosition (-6.0206f), 1.0e-6f);
}

TEST (Metering, BlockEndStepRisesAtOnceAndFallsWithATenthOfASecond)
{
    std::atomic<float> level { 0.0f }, position { 0.0f };
    updateMeter (level, position, 0.5f, 44100.0, 512);
    EXPECT_EQ (level.load(), 0.5f);
    EXPECT_NEAR (position.load(), gainToMeterPosition (0.5f), 1.0e-7f);

    updateMeter (level, position, 0.5f, 44100.0, 512);
    EXPECT_EQ (level.load(), 0.5f); // a peak equal to the level holds it

    level = 1.0f;
    updateMeter (level, position, 0.0f, 44100.0, 512);
    EXPECT_NEAR (level.load(), std::exp (-(512.0 / 44100.0) / 0.1), 1.0e-6);
    EXPECT_NEAR (level.load(), 0.89f, 0.005f);

    // Non-finite and negative peaks count as silence; without a rate the level holds.
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f })
    {
        level = 0.25f;
        updateMeter (level, position, bad, 0.0, 512);
        EXPECT_EQ (level.load(), 0.25f);
        updateMeter (level, position, bad, 48000.0, 4800);
        EXPECT_NEAR (level.load(), 0.25f * std::exp (-1.0f), 1.0e-6f);
    }
}

TEST (Metering, KeptFallFactorFollowsEachBlocksLengthAndRate)
{
    // exp (-(n / rate) / 0.1): 512 and 64 samples at 44.1 kHz, 64 at 96 kHz.
    MeterFall fall;
    struct Case
    {
        double rate;
        int samples;
        float factor;
    };
    const Case cases[] = { { 44100.0, 512, 0.890386f }, { 44100.0, 512, 0.890386f }, { 44100.0, 64, 0.985592f },
                           { 96000.0, 64, 0.993356f },  { 0.0, 64, 1.0f },           { 96000.0, 0, 1.0f },
                           { 44100.0, 512, 0.890386f } };
    for (const auto& c : cases)
        EXPECT_NEAR (fall.forBlock (c.rate, c.samples), c.factor, 1.0e-6f) << c.rate << " Hz, " << c.samples;

    // Through the processor: a short block after long ones falls by its own length.
    OrbAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    buffer.clear();
    processor.processBlock (buffer, midi);
    processor.inputMeterLevel = 1.0f;
    juce::AudioBuffer<float> shortBlock (2, 64);
    shortBlock.clear();
    processor.processBlock (shortBlock, midi);
    EXPECT_NEAR (processor.inputMeterLevel.load(), 0.985592f, 1.0e-6f);
}

TEST (Metering, TimerLetsTheMetersFallOnceBlocksStop)
{
    OrbAudioProcessor processor;
    const auto t0 = 1000.0;
    processor.lastProcessSeconds = t0;
    processor.lastTimerSeconds = t0;
    processor.inputMeterLevel = 1.0f;
    processor.outputMeterLevel = 0.5f;
    processor.inputMeterPosition = 1.0f;
    processor.outputMeterPosition = gainToMeterPosition (0.5f);

    // Within 0.05 s of the last block the meters hold.
    auto now = t0;
    for (int tick = 0; tick < 3; ++tick)
    {
        now += 0.016;
        processor.stepMeters (now);
    }
    EXPECT_EQ (processor.inputMeterLevel.load(), 1.0f);
    EXPECT_EQ (processor.outputMeterLevel.load(), 0.5f);

    // Then each 16 ms tick takes off a factor of exp (-0.016 / 0.15), about 0.899.
    now += 0.016;
    processor.stepMeters (now);
    EXPECT_NEAR (processor.inputMeterLevel.load(), 0.8988f, 0.0001f);
    EXPECT_NEAR (processor.outputMeterLevel.load(), 0.5f * 0.8988f, 0.0001f);
    EXPECT_NEAR (processor.inputMeterPosition.load(), gainToMeterPosition (processor.inputMeterLevel.load()), 1.0e-7f);

    // A long stall counts for at most 0.15 s.
    now += 5.0;
    processor.stepMeters (now);
    EXPECT_NEAR (processor.inputMeterLevel.load(), 0.8988f * std::exp (-1.0f), 0.0001f);

    int ticks = 0;
    while (processor.outputMeterPosition.load() > 0.0f || processor.inputMeterLevel.load() > 0.0f)
    {
        now += 0.016;
        processor.stepMeters (now);
        ASSERT_LT (++ticks, 200);
    }
    // Both fell below 0.00001 together: all four are exactly 0 from then on.
    EXPECT_EQ (processor.inputMeterLevel.load(), 0.0f);
    EXPECT_EQ (processor.outputMeterLevel.load(), 0.0f);
    EXPECT_EQ (processor.inputMeterPosition.load(), 0.0f);
    EXPECT_EQ (processor.outputMeterPosition.load(), 0.0f);
}

TEST (Metering, TheTimerRunsTheMeterStep)
{
    OrbAudioProcessor processor;
    processor.lastProcessSeconds = nowSeconds() - 1.0;
    processor.inputMeterLevel = 1.0f;

    // One 16 ms tick takes the level to about 0.899; a busy machine may be late with it.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (processor.inputMeterLevel.load() >= 0.9f && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_LT (processor.inputMeterLevel.load(), 0.9f);
}
