/*
 * Runs the processor's whole chain through the shared fixture in four groups: settings where the
 * output must equal a known signal bit for bit, robustness against non-finite or huge samples and
 * against extreme settings at every common rate and block size, what preparation derives from the
 * rate and the stored parameters, and how the parameters shape the output. Most tests set
 * parameters, prepare, feed noise and then compare samples exactly or read the processor's members
 * directly. Several build a twin with makeTwin and run it on the same audio, so any difference
 * comes from the one change made to the fixture's processor in between. Values set after
 * preparation reach a running chain and so ramp.
 */
#include "ChainFixture.h"
#include "Limiter.h"
#include "ParameterReading.h"

#include <limits>

namespace
{
namespace id = ParameterIds;

// Used to plant non-finite samples in buffers and to feed the rate and parameter guards.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// Decibels to linear amplitude, 10^(dB/20), computed in float: 6 dB gives about 1.995 and -12 dB
// about 0.251.
float gainOf (float decibels) { return std::pow (10.0f, decibels * 0.05f); }

// Stops at the first differing sample and names its channel and index. Being ASSERTs inside a void
// helper, a failure returns from this helper only, and the calling test goes on. The counts are
// checked first so the loops never index past the shorter buffer.
void expectSame (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());
    for (int c = 0; c < actual.getNumChannels(); ++c)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (c, i), expected.getSample (c, i)) << "channel " << c << " sample " << i;
}

// The result the chain's input guard must give: NaN and both infinities become 0 in place, while
// finite samples keep their exact bits.
void sanitise (juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                buffer.setSample (c, i, 0.0f);
}

// Puts NaN at sample 3 and +inf at sample 10 of channel 0, and -inf at sample 20 of the last
// channel, so buffers need at least 21 samples. With one channel, all three land on channel 0.
void sprinkleNonFinite (juce::AudioBuffer<float>& buffer)
{
    buffer.setSample (0, 3, notANumber);
    buffer.setSample (0, 10, infinity);
    buffer.setSample (buffer.getNumChannels() - 1, 20, -infinity);
}

// Both filters of a stage carry the design, normalised as the framework normalises it.
void expectDesign (const OrbAudioProcessor::FilterPair& pair, const std::array<float, 6>& design, float tolerance = 0.0f)
{
    // After normalisation the raw coefficients are stored as b0, b1, b2, a1, a2, which the indices
    // 0 to 4 below rely on. A tolerance of 0 makes each EXPECT_NEAR an exact comparison.
    const juce::dsp::IIR::Coefficients<float> normalised (design);
    const auto* c = normalised.getRawCoefficients();
    for (const auto& filter : pair)
    {
        EXPECT_NEAR (filter.b0, c[0], tolerance);
        EXPECT_NEAR (filter.b1, c[1], tolerance);
        EXPECT_NEAR (filter.b2, c[2], tolerance);
        EXPECT_NEAR (filter.a1, c[3], tolerance);
        EXPECT_NEAR (filter.a2, c[4], tolerance);
    }
}

// Whether every memory of the chain holds finite values: filter states, every tap
// of the delay line, the limiter's gains.
bool chainStateIsFinite (const OrbAudioProcessor& p)
{
    // The nine fixed stages, each a pair of biquads whose s1 and s2 hold the filter memory.
    for (const auto* pair : { &p.highPass20, &p.peak2500A, &p.highPass12, &p.lowShelf220, &p.bandPass, &p.peak2500B,
                              &p.lowShelf300, &p.highShelf900, &p.lowPassTop })
        for (const auto& filter : *pair)
            if (! std::isfinite (filter.s1) || ! std::isfinite (filter.s2))
                return false;

    // The user's four filters keep their states in two-element arrays per channel, so both entries
    // are checked even for mono input.
    for (const auto* filter : { &p.preHighPass, &p.preLowPass, &p.postHighPass, &p.postLowPass })
        for (int c = 0; c < 2; ++c)
            if (! std::isfinite (filter->s1[c]) || ! std::isfinite (filter->s2[c]))
                return false;

    // Every stored sample is checked, not only the ones the current delay reads, so a value
    // written anywhere in the line counts.
    for (const auto sample : p.delayLine.samples())
        if (! std::isfinite (sample))
            return false;

    // All three limiter gains are checked, because a change of channel mode copies the linked gain
    // into the channel gains and back, as the channel-mode test below shows.
    return std::isfinite (p.limiterGainLeft) && std::isfinite (p.limiterGainRight) && std::isfinite (p.limiterGainLinked);
}

// Reports a position that is not playing and sets nothing else. HostPlayingFollowsThePlayHead
// attaches it.
struct StoppedPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (false);
        return info;
    }
};
} // namespace

//==============================================================================
// Settings under which the chain promises an exact result.

using SignalChainIdentity = ChainFixture;

// Bypass is combined with limiter mode 2, and the noise at 1.5 is above full scale, so the output
// can equal the sanitised input only if the limiter does nothing once the bypass has settled.
TEST_F (SignalChainIdentity, SettledBypassGivesTheSanitisedInputExactly)
{
    set (id::bypassOn, 1.0f);
    set (id::limiterButton, 2.0f);
    prepare();
    settle();

    auto buffer = noise (2, 512, 1.5f);
    sprinkleNonFinite (buffer);
    auto expected = buffer;
    sanitise (expected);
    process (buffer, 512);
    expectSame (buffer, expected);
}

// A mix of 0 at the highest drive must return the input bit for bit, so nothing in the drive path
// may leak into the dry signal.
TEST_F (SignalChainIdentity, MixAtZeroGivesTheInput)
{
    set (id::globalMix, 0.0f);
    set (id::orbDriveDb, 36.0f);
    prepare();
    settle();

    auto buffer = noise (2, 1024);
    const auto expected = buffer;
    process (buffer, 512);
    expectSame (buffer, expected);
}

// With the amount at 0 and the limiter off, only the two gains remain. The expected value is built
// from the gains read back from the processor, so the comparison can be exact. For example, at 6
// dB in and -12 dB out each sample is multiplied by about 1.995 and then by about 0.251.
TEST_F (SignalChainIdentity, AmountAtZeroWithLimiterOffGivesInputTimesBothGains)
{
    struct Case
    {
        float inputDb, outputDb;
        int placement;
    };
    const Case cases[] = { { 0, 0, 0 }, { 6, -12, 0 }, { -30, 30, 1 }, { 12.5f, 3.25f, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.inputDb) + " dB in, " + juce::String (c.outputDb) + " dB out");
        // A fresh processor for each case, so no ramp or filter state carries over from the case
        // before.
        processor = std::make_unique<OrbAudioProcessor>();
        set (id::orbAmount, 0.0f);
        set (id::inputGain, c.inputDb);
        set (id::outputGain, c.outputDb);
        set (id::filterButton, (float) c.placement);
        // The user's filters act on the drive path only, so even extreme ones must not show.
        set (id::hpfHz, 5000.0f);
        set (id::lpfHz, 200.0f);
        prepare();
        settle();

        auto buffer = noise (2, 512);
        auto expected = buffer;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                expected.setSample (ch, i, buffer.getSample (ch, i) * gainOf (processor->inputGainRaw->load())
                                               * gainOf (processor->outputGainRaw->load()));
        process (buffer, 512);
        expectSame (buffer, expected);
    }
}

// The processor is prepared for blocks of 100 and then given 950 samples in one call, while the
// twin gets nine blocks of 100 and one of 50. Both the samples and the output meter must match bit
// for bit.
TEST_F (SignalChainIdentity, OversizedBlockEqualsThePreparedSizeChunks)
{
    set (id::limiterButton, 1.0f);
    set (id::msDelayForPhase, 2.5f);
    prepare (44100.0, 100);
    auto chunked = makeTwin();

    auto whole = noise (2, 950, 2.0f);
    auto pieces = whole;

    // Start a ramp as well, so the per-sample path crosses the chunk borders too.
    set (id::orbDriveDb, 30.0f);
    // set reaches only the fixture's processor, so the twin receives the same normalised value
    // directly, and both start the drive ramp at the same sample.
    chunked->parameters.getParameter (id::orbDriveDb)->setValueNotifyingHost (param (id::orbDriveDb).getValue());

    processor->processBlock (whole, midi);
    for (int start = 0; start < 950; start += 100)
    {
        // A view onto pieces' own memory starting at sample start, so the twin's processing writes
        // into pieces in place. The last view holds 950 - 900 = 50 samples.
        juce::AudioBuffer<float> block (pieces.getArrayOfWritePointers(), 2, start, std::min (100, 950 - start));
        chunked->processBlock (block, midi);
    }
    expectSame (whole, pieces);
    EXPECT_EQ (processor->outputMeterLevel.load(), chunked->outputMeterLevel.load());
}

// During a state swap the chain must pass the sanitised input through unchanged while the meters
// keep reading. The twin never sees the swapped block, so it is the reference for the chain
// resuming afterwards.
TEST_F (SignalChainIdentity, StateSwapPassesAudioThroughMetersItAndLeavesTheChainAsItWas)
{
    set (id::inputGain, 6.0f);
    set (id::limiterButton, 1.0f);
    prepare (48000.0, 256);
    auto untouched = makeTwin();

    auto before = noise (2, 256, 0.3f, 1);
    auto beforeCopy = before;
    process (before, 256);
    untouched->processBlock (beforeCopy, midi);

    processor->stateSwapInProgress = true;
    auto swapped = noise (2, 256, 0.5f, 2);
    swapped.setSample (1, 17, 1.5f);
    sprinkleNonFinite (swapped);
    auto expected = swapped;
    sanitise (expected);
    process (swapped, 256);
    processor->stateSwapInProgress = false;

    expectSame (swapped, expected);
    // The input meter includes the input gain: 1.5 × 10^(6/20) is about 2.99. The output meter
    // reads the bare 1.5 peak, so neither the output gain nor the limiter touched that block.
    EXPECT_FLOAT_EQ (processor->inputMeterLevel.load(), 1.5f * gainOf (6.0f));
    EXPECT_FLOAT_EQ (processor->outputMeterLevel.load(), 1.5f);

    // The chain resumes exactly where it stopped.
    auto after = noise (2, 256, 0.3f, 3);
    auto afterCopy = after;
    process (after, 256);
    untouched->processBlock (afterCopy, midi);
    // Exact equality with the twin shows that no filter, delay, limiter or smoother state moved
    // during the swap.
    expectSame (after, afterCopy);
}

//==============================================================================
// Bad input, extreme settings and every rate a host may use.

using SignalChainRobustness = ChainFixture;

// The dirty buffer must give the same output and the same meter readings as the twin fed with
// zeros in those places.
TEST_F (SignalChainRobustness, NonFiniteSamplesAreProcessedAsZeroAndLeftOutOfThePeaks)
{
    set (id::limiterButton, 1.0f);
    prepare();
    auto clean = makeTwin();

    auto dirty = noise (2, 512, 0.1f);
    sprinkleNonFinite (dirty);
    auto zeroed = dirty;
    sanitise (zeroed);

    process (dirty, 512);
    clean->processBlock (zeroed, midi);

    expectSame (dirty, zeroed);
    EXPECT_EQ (processor->inputMeterLevel.load(), clean->inputMeterLevel.load());
    EXPECT_EQ (processor->outputMeterLevel.load(), clean->outputMeterLevel.load());
    // The noise peaks at 0.1, so a meter below 0.11 shows that none of the planted values reached
    // the peak.
    EXPECT_LT (processor->inputMeterLevel.load(), 0.11f);
}

TEST_F (SignalChainRobustness, OutputStaysFiniteForExtremeSettingsAtEveryRateAndBlockSize)
{
    struct Setting
    {
        const char* name;
        std::vector<std::pair<const char*, float>> values;
    };
    // The first setting crosses the filters, with a high pass at 20000 Hz above a low pass at 10
    // Hz. The third is bypassed and silent at a mix of 0.
    const std::vector<Setting> settings {
        { "hot, post pedal, filters crossed, top frequency",
          { { id::orbDriveDb, 36 }, { id::inputGain, 30 }, { id::outputGain, 30 }, { id::orbFreq, 5000 },
            { id::hpfHz, 20000 }, { id::lpfHz, 10 }, { id::filterButton, 1 }, { id::msDelayForPhase, 6 },
            { id::wetPolarity, 1 }, { id::limiterButton, 0 } } },
        { "hot, pre pedal, open filters, bottom frequency, aggro dual mono",
          { { id::orbDriveDb, 36 }, { id::inputGain, 30 }, { id::outputGain, 30 }, { id::orbFreq, 30 },
            { id::hpfHz, 10 }, { id::lpfHz, 20000 }, { id::filterButton, 0 }, { id::msDelayForPhase, 0 },
            { id::wetPolarity, 0 }, { id::limiterButton, 2 }, { id::channelMode, 1 } } },
        { "quiet, bypassed",
          { { id::orbDriveDb, 0 }, { id::inputGain, -30 }, { id::outputGain, -30 }, { id::orbFreq, 5000 },
            { id::hpfHz, 20000 }, { id::lpfHz, 20000 }, { id::bypassOn, 1 }, { id::globalMix, 0 } } },
    };
    // 11 rates times 3 block sizes. Each pair gets one fresh processor, and the three settings
    // then run on it in turn, each starting from the state the previous one left.
    const double rates[] = { 8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000 };
    const int blocks[] = { 1, 64, 4096 };

    for (const auto rate : rates)
        for (const auto block : blocks)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, block " + juce::String (block));
            processor = std::make_unique<OrbAudioProcessor>();
            prepare (rate, block);
            // 30 ms plus one block: 240 + 64 = 304 samples at 8000 Hz with blocks of 64, and 5760
            // + 4096 = 9856 at 192000 Hz with blocks of 4096.
            const auto length = (int) (rate * 0.03) + block;

            for (const auto& setting : settings)
            {
                SCOPED_TRACE (setting.name);
                // The new values arrive while audio runs, so every ramp goes through the per-sample path.
                for (const auto& [parameterId, value] : setting.values)
                    set (parameterId, value);

                auto buffer = noise (2, length, 1.0f);
                // Full-scale impulses of opposite sign in the middle of the buffer, on top of the
                // noise.
                buffer.setSample (0, length / 2, 1.0f);
                buffer.setSample (1, length / 2, -1.0f);
                process (buffer, block);
                ASSERT_TRUE (allFinite (buffer));
                ASSERT_TRUE (std::isfinite (processor->outputMeterLevel.load()));
            }
        }
}

TEST_F (SignalChainRobustness, OneHugeFiniteSampleCostsAtMostItsOwnBlock)
{
    // 3e38 is finite, but the gains inside the drive path overflow it; no stage may
    // keep what came of it beyond the block.
    struct Setting
    {
        const char* name;
        std::vector<std::pair<const char*, float>> values;
        // Two channels unless a setting names one; only the Safe setting runs mono.
        int channels = 2;
    };
    const std::vector<Setting> settings {
        { "defaults", {} },
        { "hot, Post Pedal, filters, delay", { { id::inputGain, 30 }, { id::orbDriveDb, 36 }, { id::filterButton, 1 },
                                               { id::hpfHz, 80 }, { id::lpfHz, 9000 }, { id::msDelayForPhase, 6 } } },
        { "Aggro dual mono", { { id::limiterButton, 2 }, { id::channelMode, 1 }, { id::outputGain, 12 } } },
        { "mono, Safe", { { id::limiterButton, 1 } }, 1 },
        { "bypassed", { { id::bypassOn, 1 }, { id::msDelayForPhase, 6 } } },
    };
    constexpr int block = 256;

    // 5 settings × 3 positions × 2 values = 30 runs, each on a fresh processor. The positions
    // include the first and last sample of the block.
    for (const auto& setting : settings)
        for (const auto position : { 0, 100, block - 1 })
            for (const auto huge : { 3.0e38f, -std::numeric_limits<float>::max() })
            {
                SCOPED_TRACE (juce::String (setting.name) + ", sample " + juce::String (position) + " of "
                              + juce::String (huge));
                processor = std::make_unique<OrbAudioProcessor>();
                // Here the values are set before preparation, unlike the test above, so they hold
                // from the start.
                for (const auto& [parameterId, value] : setting.values)
                    set (parameterId, value);
                prepare (48000.0, block);
                settle (setting.channels);

                auto bad = noise (setting.channels, block);
                bad.setSample (0, position, huge);
                process (bad, block);
                // The block holding the huge sample may come out however it does, but afterwards
                // no memory of the chain may hold a non-finite value.
                ASSERT_TRUE (chainStateIsFinite (*processor));

                // 20 blocks of calmer noise after the bad one must come out finite and non-silent,
                // so the chain has recovered rather than been muted. When bypassed, the output
                // must also equal the input.
                auto after = noise (setting.channels, block * 20, 0.5f, 11);
                const auto input = after;
                process (after, block);
                ASSERT_TRUE (allFinite (after));
                EXPECT_GT (processor->outputMeterLevel.load(), 0.0f);
                if (readSwitch (processor->bypassOnRaw))
                    expectSame (after, input);
            }
}

// At 8000 Hz every frequency above 3920 Hz (0.49 × 8000) is pulled down to it, both the 20000 Hz
// filters and the 5000 Hz band pass. The design check confirms the band pass really is centred
// there, not just that the output stays finite.
TEST_F (SignalChainRobustness, EightKilohertzKeepsBandPassAndCutoffsBelowNyquist)
{
    set (id::orbFreq, 5000.0f);
    set (id::hpfHz, 20000.0f);
    set (id::lpfHz, 20000.0f);
    set (id::filterButton, 1.0f);
    prepare (8000.0, 64);
    auto buffer = noise (2, 4000, 1.0f);
    process (buffer, 64);

    EXPECT_TRUE (allFinite (buffer));
    EXPECT_EQ (processor->preparedSampleRate, 8000.0);
    EXPECT_EQ (processor->hpfSmoother.getTargetValue(), 3920.0f);
    expectDesign (processor->bandPass, juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (8000.0, 3920.0f, 0.7f), 1.0e-6f);
}

// processBlock without any prepareToPlay must still sanitise, pass the audio through and update
// the output meter.
TEST_F (SignalChainRobustness, BlocksBeforeAnyPreparationPassThrough)
{
    auto buffer = noise (2, 300);
    sprinkleNonFinite (buffer);
    auto expected = buffer;
    sanitise (expected);
    processor->processBlock (buffer, midi);
    expectSame (buffer, expected);
    EXPECT_GT (processor->outputMeterLevel.load(), 0.0f);
}

//==============================================================================
// Preparation: guards, designs, ramp lengths, first-call slot fill.

using SignalChainPreparation = ChainFixture;

// Rates that are zero, NaN, infinite or below 8000 fall back to 44100, while a block size of 0 or
// below falls back to 64. The delay limit follows the rate prepared: 265 at 44100, 48 at 8000 and
// 576 at 96000.
TEST_F (SignalChainPreparation, GuardsTheRateAndTheBlockSize)
{
    struct Case
    {
        double rate;
        int block;
        double preparedRate;
        int preparedBlock, maxDelay;
    };
    const Case cases[] = {
        { 0, 0, 44100, 64, 265 },      { (double) notANumber, 512, 44100, 512, 265 },
        { 7999, 32, 44100, 32, 265 },  { 8000, 1, 8000, 1, 48 },
        { 96000, -5, 96000, 64, 576 }, { (double) infinity, 128, 44100, 128, 265 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.block));
        processor->prepareToPlay (c.rate, c.block);
        EXPECT_EQ (processor->preparedSampleRate, c.preparedRate);
        EXPECT_EQ (processor->preparedBlockSize, c.preparedBlock);
        EXPECT_EQ (processor->maxDelaySamples, c.maxDelay);
    }
}

TEST_F (SignalChainPreparation, DelayLimitAndTopLowPassFollowTheRate)
{
    struct Case
    {
        double rate;
        int maxDelay;
        float sixMillisecondsDelay, topHz;
    };
    // The 6 ms delay in samples is not rounded: 0.006 × 44100 = 264.6, while the limit is rounded
    // up to 265. The top low pass stays at 20000 Hz where 0.49 × rate is higher (21609 at 44100)
    // and drops to 15680 at 32000 and 3920 at 8000.
    const Case cases[] = { { 44100, 265, 264.6f, 20000 }, { 32000, 192, 192, 15680 }, { 8000, 48, 48, 3920 } };

    set (id::msDelayForPhase, 6.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        // One processor is prepared again at each rate, so the derived values must follow the
        // newest preparation.
        processor->prepareToPlay (c.rate, 512);
        EXPECT_EQ (processor->maxDelaySamples, c.maxDelay);
        EXPECT_FLOAT_EQ (processor->delaySmoother.getCurrentValue(), c.sixMillisecondsDelay);
        expectDesign (processor->lowPassTop, juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (c.rate, c.topHz, 0.7f));
    }
}

// Skipping is bit-exact only where every 0 dB stage is an exact identity: at
// 44.1 kHz the 900 Hz shelf rounds, at 22.05 kHz the 220 Hz shelf among others.
// Identity stages keep a zero state, whether the chain skips or runs them.
TEST_F (SignalChainPreparation, ZeroDecibelStagesAreSkippedOnlyWhereTheyAreExactIdentities)
{
    // Which of the five 0 dB stages (peak 2500 A, shelf 220, peak 2500 B, shelf 300,
    // shelf 900) pass every sample through bit for bit at each rate.
    const std::pair<double, std::array<bool, 5>> cases[] = {
        { 48000, { true, true, true, true, true } },
        { 96000, { true, true, true, true, true } },
        { 44100, { true, true, true, true, false } },
        { 22050, { false, false, false, true, false } },
    };

    for (const auto& [rate, identities] : cases)
    {
        SCOPED_TRACE (rate);
        processor = std::make_unique<OrbAudioProcessor>();
        // Each rate gets a fresh processor, so every stage starts from a zero state.
        prepare (rate, 256);

        // Each entry points to one stage's biquad pair, in the same order as the flags in the
        // table.
        const std::array<Biquad, 2>* const stages[] = { &processor->peak2500A, &processor->lowShelf220,
                                                        &processor->peak2500B, &processor->lowShelf300,
                                                        &processor->highShelf900 };
        for (size_t s = 0; s < 5; ++s)
            for (size_t c = 0; c < 2; ++c)
                EXPECT_EQ ((*stages[s])[c].isIdentity(), identities[s]) << "stage " << s << ", channel " << c;

        // The skipped ones keep their zero state; the others run and leave it.
        auto buffer = noise (2, 4096, 0.9f);
        // After 4096 samples of loud noise, the identity stages must still report identity, and
        // the others must still not.
        process (buffer, 256);
        for (size_t s = 0; s < 5; ++s)
            for (size_t c = 0; c < 2; ++c)
                EXPECT_EQ ((*stages[s])[c].isIdentity(), identities[s]) << "stage " << s << ", channel " << c;
    }
}

TEST_F (SignalChainPreparation, SmoothersRampOverTheirExactLengths)
{
    struct Case
    {
        const char* name;
        // A pointer to member, so one loop can check every smoother.
        juce::SmoothedValue<float> OrbAudioProcessor::*smoother;
        int steps441, steps48;
    };
    // The first three ramp over exactly rate × 0.02 steps (882 and 960) and the next seven over
    // one step fewer. The four after them take 0.023 s rounded down (1014.3 becomes 1014, and 1104
    // at 48000), and polarity takes 0.05 s (2205 and 2400).
    const Case cases[] = {
        { "hpf", &OrbAudioProcessor::hpfSmoother, 882, 960 },
        { "lpf", &OrbAudioProcessor::lpfSmoother, 882, 960 },
        { "placement", &OrbAudioProcessor::placementSmoother, 882, 960 },
        { "drive", &OrbAudioProcessor::driveSmoother, 881, 959 },
        { "freq", &OrbAudioProcessor::freqSmoother, 881, 959 },
        { "amount", &OrbAudioProcessor::amountSmoother, 881, 959 },
        { "input gain", &OrbAudioProcessor::inputGainSmoother, 881, 959 },
        { "output gain", &OrbAudioProcessor::outputGainSmoother, 881, 959 },
        { "mix", &OrbAudioProcessor::mixSmoother, 881, 959 },
        { "wet", &OrbAudioProcessor::wetSmoother, 881, 959 },
        { "dual mono", &OrbAudioProcessor::dualMonoSmoother, 1014, 1104 },
        { "limiter on", &OrbAudioProcessor::limiterOnSmoother, 1014, 1104 },
        { "release", &OrbAudioProcessor::releaseSmoother, 1014, 1104 },
        { "delay", &OrbAudioProcessor::delaySmoother, 1014, 1104 },
        { "polarity", &OrbAudioProcessor::polaritySmoother, 2205, 2400 },
    };

    for (const auto rate : { 44100.0, 48000.0 })
    {
        processor->prepareToPlay (rate, 512);
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (rate));
            auto& smoother = (*processor).*c.smoother;
            // Right after preparation, no smoother may still be ramping.
            EXPECT_FALSE (smoother.isSmoothing());
            const auto steps = juce::roundToInt (rate) == 44100 ? c.steps441 : c.steps48;
            // Half a unit above the current target starts a ramp. It must still be running after
            // steps - 1 samples and finished after one more, which pins the length exactly.
            smoother.setTargetValue (smoother.getTargetValue() + 0.5f);
            smoother.skip (steps - 1);
            EXPECT_TRUE (smoother.isSmoothing());
            smoother.skip (1);
            EXPECT_FALSE (smoother.isSmoothing());
        }
    }
}

TEST_F (SignalChainPreparation, ReleaseCoefficientAndLimiterStateFollowTheMode)
{
    struct Case
    {
        float modeValue;
        double rate;
        int mode;
        float release, on;
    };
    // The mode is the choice index of the raw value, so 1.5 becomes 2 and 0.49 or -3 becomes 0.
    // Modes 0 and 1 share one release coefficient per rate, mode 2 has a faster one, and only mode
    // 0 turns the limiter off.
    const Case cases[] = {
        { 0, 44100, 0, 0.99984884f, 0 }, { 1, 44100, 1, 0.99984884f, 1 }, { 2, 44100, 2, 0.99773502f, 1 },
        { 0, 48000, 0, 0.99986112f, 0 }, { 1, 48000, 1, 0.99986112f, 1 }, { 2, 48000, 2, 0.99791884f, 1 },
        { 1.5f, 48000, 2, 0.99791884f, 1 }, { 0.49f, 48000, 0, 0.99986112f, 0 }, { -3, 48000, 0, 0.99986112f, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.modeValue) + " at " + juce::String (c.rate));
        // Stored straight into the raw value, so values outside the parameter's range reach
        // preparation too.
        processor->limiterButtonRaw->store (c.modeValue);
        // Preparation must reset the linked gain from this 0.5 to 1.
        processor->limiterGainLinked = 0.5f;
        processor->prepareToPlay (c.rate, 512);
        EXPECT_EQ (processor->limiterMode, c.mode);
        EXPECT_NEAR (processor->releaseSmoother.getCurrentValue(), c.release, 1.0e-7f);
        EXPECT_EQ (processor->limiterOnSmoother.getCurrentValue(), c.on);
        EXPECT_EQ (processor->limiterGainLinked, 1.0f);
    }
}

TEST_F (SignalChainPreparation, CutoffsAreGuardedToTheRate)
{
    set (id::hpfHz, 20000.0f);
    // Written straight to the raw value, below the low pass's range. It comes out as 10 Hz, while
    // the 20000 Hz high pass is pulled down to 15680 at 32000 Hz. Both the smoothers and the
    // filters must carry the guarded values.
    processor->lpfHzRaw->store (5.0f);
    processor->prepareToPlay (32000.0, 512);
    EXPECT_EQ (processor->hpfSmoother.getCurrentValue(), 15680.0f);
    EXPECT_EQ (processor->preHighPass.getCutoffFrequency(), 15680.0f);
    EXPECT_EQ (processor->postHighPass.getCutoffFrequency(), 15680.0f);
    EXPECT_EQ (processor->lpfSmoother.getCurrentValue(), 10.0f);
    EXPECT_EQ (processor->postLowPass.getCutoffFrequency(), 10.0f);

    // A NaN high-pass cutoff must also come out as 10 Hz.
    processor->hpfHzRaw->store (notANumber);
    processor->prepareToPlay (32000.0, 512);
    EXPECT_EQ (processor->hpfSmoother.getCurrentValue(), 10.0f);
}

TEST_F (SignalChainPreparation, ChoiceIndicesRoundHalfAwayFromZero)
{
    std::atomic<float> raw { 0.0f };
    struct Case
    {
        float value;
        int highest, index;
    };
    // The index rounds half away from zero and is then clamped to 0 to highest: 2.6 becomes 2,
    // -0.6 becomes 0, and 3e9 becomes 2 without overflowing an int. NaN and infinity give 0.
    const Case cases[] = { { 0.49f, 2, 0 }, { 0.5f, 1, 1 }, { 1.5f, 2, 2 }, { 2.6f, 2, 2 }, { -0.6f, 2, 0 },
                           { notANumber, 2, 0 },   { infinity, 1, 0 },  { 1.49f, 2, 1 },
                           // just below a half: adding 0.5 would round up to the next index
                           { 0.49999997f, 2, 0 },  { 1.4999999f, 2, 1 }, { 3.0e9f, 2, 2 } };
    for (const auto& c : cases)
    {
        raw = c.value;
        EXPECT_EQ (readChoiceIndex (&raw, c.highest), c.index) << c.value;
    }
    // A missing parameter gives index 0, or the default for readParameter. A NaN value also gives
    // the default, while a value out of range is clamped, so 9000 becomes 5000.
    EXPECT_EQ (readChoiceIndex (nullptr, 2), 0);
    EXPECT_EQ (readParameter (nullptr, 18.0f, 0.0f, 36.0f), 18.0f);
    raw = notANumber;
    EXPECT_EQ (readParameter (&raw, 1000.0f, 30.0f, 5000.0f), 1000.0f);
    raw = 9000.0f;
    EXPECT_EQ (readParameter (&raw, 1000.0f, 30.0f, 5000.0f), 5000.0f);

    // 0.5 rounds to index 1, so dual mono is active at once after preparation, with its smoother
    // already at 1.
    processor->channelModeRaw->store (0.5f);
    processor->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor->dualMonoActive);
    EXPECT_EQ (processor->dualMonoSmoother.getCurrentValue(), 1.0f);
}

TEST_F (SignalChainPreparation, FirstPreparationFillsOnlyEmptySlotsAndOnlyOnce)
{
    // Slot A holds restored data that preparation must keep, while slot B is left empty.
    juce::MemoryBlock restored ("restored", 8);
    processor->slotStates[0] = restored;
    processor->slotStates[1].reset(); // as a restored state with a damaged slot B leaves it
    EXPECT_FALSE (processor->slotsInitialised);

    processor->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor->slotsInitialised);
    EXPECT_EQ (processor->slotStates[0], restored);
    juce::MemoryBlock live;
    // The empty slot must hold exactly the state captured now, and that state must not be empty.
    processor->captureCurrentState (live);
    EXPECT_FALSE (live.isEmpty());
    EXPECT_EQ (processor->slotStates[1], live);

    // Only the first preparation fills slots: after slotsInitialised is set, an emptied slot stays
    // empty.
    processor->slotStates[1].reset();
    processor->prepareToPlay (44100.0, 256);
    EXPECT_TRUE (processor->slotStates[1].isEmpty());
    EXPECT_EQ (processor->slotStates[0], restored);
}

//==============================================================================
// What the chain does with the parameters.

using SignalChainBehaviour = ChainFixture;

TEST_F (SignalChainBehaviour, BandPassQFollowsTheDrive)
{
    struct Case
    {
        float drive, q;
    };
    // The Q stays at 0.4 up to 12 dB and at 1.0 from 24 dB. At 18 dB, midway between those drives,
    // it is 0.7, midway between those Q values.
    const Case cases[] = { { 0, 0.4f }, { 12, 0.4f }, { 18, 0.7f }, { 24, 1.0f }, { 36, 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.drive);
        processor = std::make_unique<OrbAudioProcessor>();
        set (id::orbDriveDb, c.drive);
        set (id::orbFreq, 700.0f);
        prepare (48000.0, 64);
        auto buffer = noise (2, 64);
        // One block is processed so that the band-pass design reflects the drive.
        process (buffer, 64);

        expectDesign (processor->bandPass, juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (48000.0, 700.0f, c.q), 1.0e-6f);
    }
}

TEST_F (SignalChainBehaviour, LimiterKeepsEveryOutputSampleUnderTheCeiling)
{
    struct Case
    {
        int channels;
        float mode, channelMode;
    };
    // Mono and stereo input, each in mode 1 with linked channels and in mode 2 with dual mono.
    const Case cases[] = { { 2, 1, 0 }, { 2, 2, 1 }, { 1, 1, 0 }, { 1, 2, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channels) + " channels, mode " + juce::String (c.mode));
        processor = std::make_unique<OrbAudioProcessor>();
        set (id::limiterButton, c.mode);
        set (id::channelMode, c.channelMode);
        set (id::outputGain, 30.0f);
        set (id::inputGain, 12.0f);
        prepare (44100.0, 128);
        // Noise at 3 with +42 dB of total gain, plus a spike of 1000. Every output sample must
        // stay at or below the ceiling, and the peak above 0.99 shows the limiter holds the level
        // rather than muting it.
        auto buffer = noise (c.channels, 44100, 3.0f);
        buffer.setSample (0, 500, 1000.0f);
        process (buffer, 128);
        EXPECT_LE (peak (buffer), limiterCeiling);
        EXPECT_GT (peak (buffer), 0.99f);
    }
}

TEST_F (SignalChainBehaviour, ChannelModeSwitchWhileLimitingAlignsTheGainMemories)
{
    // Loud enough to limit, while a silent sample afterwards stays below the threshold:
    // then every memory recovers by the same step, and equal memories stay equal.
    set (id::limiterButton, 1.0f);
    prepare (48000.0, 256);
    auto loud = noise (2, 1024, 3.0f);
    juce::AudioBuffer<float> silentSample (2, 1);
    auto& p = *processor;

    process (loud, 256);
    // The loud block must have pulled the linked gain below both channel gains before the switch,
    // or the copies checked below would prove nothing.
    ASSERT_LT (p.limiterGainLinked, std::min (p.limiterGainLeft, p.limiterGainRight));

    // To Dual Mono: both channel gains start from the linked one.
    set (id::channelMode, 1.0f);
    silentSample.clear();
    // A single silent sample is enough for the new channel mode to take effect.
    process (silentSample, 1);
    EXPECT_EQ (p.limiterGainLeft, p.limiterGainLinked);
    EXPECT_EQ (p.limiterGainRight, p.limiterGainLinked);

    loud = noise (2, 1024, 3.0f, 8);
    process (loud, 256);
    // The channel gains must now differ, so the switch back has a real minimum to pick.
    ASSERT_LT (p.limiterGainLinked, std::min (p.limiterGainLeft, p.limiterGainRight));
    ASSERT_NE (p.limiterGainLeft, p.limiterGainRight);

    // Back to Stereo: the linked gain starts from the smaller channel gain.
    set (id::channelMode, 0.0f);
    silentSample.clear();
    process (silentSample, 1);
    EXPECT_EQ (p.limiterGainLinked, std::min (p.limiterGainLeft, p.limiterGainRight));
    EXPECT_NE (p.limiterGainLeft, p.limiterGainRight);
}

TEST_F (SignalChainBehaviour, PolarityAloneFlipsTheProcessedSignalOverFiftyMilliseconds)
{
    set (id::orbAmount, 1.0f);
    prepare (48000.0, 256);
    auto unflipped = makeTwin();

    // The same audio through both; only this processor's polarity turns after the first blocks.
    constexpr int before = 1024, length = before + 4800;
    auto flippedOut = noise (2, length);
    const auto input = flippedOut;
    auto unflippedOut = flippedOut;
    // Views onto flippedOut's memory, so the two processing calls write the output in place.
    juce::AudioBuffer<float> head (flippedOut.getArrayOfWritePointers(), 2, 0, before);
    juce::AudioBuffer<float> tail (flippedOut.getArrayOfWritePointers(), 2, before, length - before);
    process (head, 256);
    set (id::wetPolarity, 1.0f);
    process (tail, 256);
    for (int start = 0; start < length; start += 256)
    {
        juce::AudioBuffer<float> block (unflippedOut.getArrayOfWritePointers(), 2, start, std::min (256, length - start));
        unflipped->processBlock (block, midi);
    }

    // With the gains at 0 dB and the amount at 1 the output is the input plus the
    // drive path times the polarity: compare the two drive paths over a window.
    const auto ratio = [&] (int from, int to)
    {
        double product = 0.0, square = 0.0;
        for (int c = 0; c < 2; ++c)
            for (int i = before + from; i < before + to; ++i)
            {
                const double flipped = flippedOut.getSample (c, i) - input.getSample (c, i);
                const double plain = unflippedOut.getSample (c, i) - input.getSample (c, i);
                product += flipped * plain;
                square += plain * plain;
            }
        return product / square;
    };

    // Over the samples before the switch, both processors must agree.
    EXPECT_NEAR (ratio (-before, 0), 1.0, 1.0e-6);
    EXPECT_GT (ratio (0, 120), 0.85);          // the ramp has just begun
    EXPECT_NEAR (ratio (1140, 1260), 0.0, 0.1); // halfway through 0.05 s
    EXPECT_GT (ratio (2160, 2280), -0.95);      // not yet fully turned
    // From 2400 samples on, which is 0.05 s at 48 kHz, the path must be fully inverted.
    EXPECT_NEAR (ratio (2400, 4800), -1.0, 1.0e-4);
}

TEST_F (SignalChainBehaviour, BypassCrossfadesOverItsRampThenPassesTheInputExactly)
{
    prepare (48000.0, 2048);
    settle();
    // Set after settle, so the bypass ramps while audio runs instead of starting settled.
    set (id::bypassOn, 1.0f);

    auto buffer = noise (2, 2048);
    const auto input = buffer;
    process (buffer, 2048);

    // 0.02 s at 48 kHz is 959 steps: from the 959th sample on the wet share is 0.
    EXPECT_NE (buffer.getSample (0, 957), input.getSample (0, 957));
    for (int i = 958; i < 2048; ++i)
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i)) << i;
}

TEST_F (SignalChainBehaviour, MonoIgnoresTheChannelMode)
{
    // One channel, first processed with linked channels and then by a fresh processor in dual
    // mono. The outputs must match bit for bit.
    auto linked = noise (1, 4096, 2.0f);
    auto dual = linked;
    set (id::limiterButton, 1.0f);
    prepare (44100.0, 512);
    process (linked, 512);

    processor = std::make_unique<OrbAudioProcessor>();
    set (id::limiterButton, 1.0f);
    set (id::channelMode, 1.0f);
    prepare (44100.0, 512);
    process (dual, 512);
    expectSame (dual, linked);
}

TEST_F (SignalChainBehaviour, EmptyBlocksOnlyStampTheTime)
{
    prepare();
    auto buffer = noise (2, 512);
    process (buffer, 512);
    const auto level = processor->inputMeterLevel.load();
    ASSERT_GT (level, 0.0f);
    // Both are reset so that only the empty block can set them again.
    processor->hostPlaying = false;
    processor->lastProcessSeconds = 0.0;

    // With zero samples, or with zero channels below, only the time stamp may change, while the
    // play state and the meters keep their values.
    juce::AudioBuffer<float> empty (2, 0);
    processor->processBlock (empty, midi);
    EXPECT_GT (processor->lastProcessSeconds.load(), 0.0);
    EXPECT_FALSE (processor->hostPlaying.load());
    EXPECT_EQ (processor->inputMeterLevel.load(), level);

    juce::AudioBuffer<float> noChannels (0, 64);
    processor->processBlock (noChannels, midi);
    EXPECT_FALSE (processor->hostPlaying.load());
    EXPECT_EQ (processor->inputMeterLevel.load(), level);
}

TEST_F (SignalChainBehaviour, HostPlayingFollowsThePlayHead)
{
    prepare();
    auto buffer = noise (2, 64);
    process (buffer, 64);
    // Without a play head the host is taken as playing.
    EXPECT_TRUE (processor->hostPlaying.load()); // no play head: assume playing

    StoppedPlayHead stopped;
    processor->setPlayHead (&stopped);
    process (buffer, 64);
    EXPECT_FALSE (processor->hostPlaying.load());
    // Detached before stopped goes out of scope, because the processor outlives this test body.
    processor->setPlayHead (nullptr);
}
