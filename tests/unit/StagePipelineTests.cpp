// The fixed stages as a pipeline across SIMD lanes must give what the chain's
// scalar stages give, bit for bit, samples and stored state, at the runs' edges
// (the steps that fill and drain the lanes) and on samples that overflow.

#include "ChainFixture.h"
#include "ChainKernel.h"
#include "StagePipeline.h"

#include <cstring>
#include <limits>
#include <vector>

namespace
{
using Pairs = std::vector<OrbAudioProcessor::FilterPair>;

Pairs stagesOf (const OrbAudioProcessor& p)
{
    Pairs pairs;
    for (const auto stage : StagePipeline::chainOrder)
        pairs.push_back (p.*stage);
    return pairs;
}

void restoreStages (OrbAudioProcessor& p, const Pairs& pairs)
{
    for (std::size_t s = 0; s < pairs.size(); ++s)
        p.*StagePipeline::chainOrder[s] = pairs[s];
}

std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

// The scalar stages, the way the chain runs them outside the pipeline.
std::vector<float> runScalar (OrbAudioProcessor& p, std::vector<float> x, float driveGain)
{
    ChainKernel::StageLanes<float> stages (p);
    for (auto& sample : x)
        sample = stages.process (sample, driveGain);
    stages.storeState (p);
    return x;
}

std::vector<float> samplesOf (const juce::AudioBuffer<float>& buffer)
{
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples() };
}

std::vector<float> runPipelined (OrbAudioProcessor& p, const std::vector<float>& x, float driveGain)
{
    std::vector<float> path (x.size());
    const StagePipeline::Layout layout (p);
    StagePipeline::withPipeline (p, layout, driveGain,
                                 [&] (auto pipeline)
                                 {
                                     pipeline.run (path.data(), (int) x.size(), [&] (int i) { return x[(size_t) i]; });
                                     pipeline.storeState (p);
                                 });
    return path;
}
} // namespace

class StagePipelineTest : public ChainFixture
{
};

TEST_F (StagePipelineTest, GivesTheScalarStagesSamplesAndStateBitForBit)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    // Awkward samples in turn: -0, tiny, huge (overflowing after the drive gain), a
    // plain one, the smallest normal, infinity (the stages see it when an earlier one overflowed).
    const float awkward[] = { -0.0f, 1.0e-38f, 3.0e38f, -0.7f, std::numeric_limits<float>::min(), 0.25f, -inf, 1.0e-30f };
    enum class Run
    {
        noise,
        awkwardSamples,
        // Every state -0: a first sample of -0 then leaves the first stage as -0,
        // and only a skipped identity's + 0 turns it into +0.
        awkwardFromNegativeZero
    };

    const struct
    {
        double rate;
        // Leaves the 0 dB stages a little state, so that none of them is an identity.
        bool zeroDecibelStatesSet;
        std::size_t registers;
    } layouts[] = {
        { 48000.0, false, 1 }, // every 0 dB stage is an identity: four stages
        { 44100.0, false, 2 }, // the 900 Hz shelf is not: five
        { 11025.0, false, 2 }, // six
        { 48000.0, true, 3 },  // nine
    };

    for (const auto& layout : layouts)
        for (const auto n : { 1, 2, 8, 9, 10, 33 })
            for (const auto run : { Run::noise, Run::awkwardSamples, Run::awkwardFromNegativeZero })
            {
                SCOPED_TRACE (testing::Message() << layout.rate << " Hz, " << layout.registers << " registers, n = " << n
                                                 << ", run " << (int) run);
                prepare (layout.rate, 64);
                auto& p = *processor;
                const auto driveGain = 7.9f;

                // Some history in every stage first.
                runScalar (p, samplesOf (noise (1, 50)), driveGain);
                if (run == Run::awkwardFromNegativeZero)
                    for (const auto stage : StagePipeline::chainOrder)
                        (p.*stage)[0].s1 = (p.*stage)[0].s2 = -0.0f;
                if (layout.zeroDecibelStatesSet)
                    for (auto* stage : { &p.peak2500A, &p.lowShelf220, &p.peak2500B, &p.lowShelf300, &p.highShelf900 })
                        (*stage)[0].s1 = 0.001f;
                ASSERT_EQ (StagePipeline::Layout (p).registers(), layout.registers);
                const auto history = stagesOf (p);

                auto x = samplesOf (noise (1, n, 0.9f, n));
                if (run != Run::noise)
                    for (int i = 0; i < n; ++i)
                        if (i == 0 || i == n - 1 || i % 3 == 1)
                            x[(size_t) i] = awkward[(size_t) i % std::size (awkward)];

                const auto expected = runScalar (p, x, driveGain);
                const auto expectedStages = stagesOf (p);
                restoreStages (p, history);
                const auto actual = runPipelined (p, x, driveGain);
                const auto actualStages = stagesOf (p);

                for (int i = 0; i < n; ++i)
                    EXPECT_EQ (bitsOf (actual[(size_t) i]), bitsOf (expected[(size_t) i])) << "sample " << i;
                for (std::size_t s = 0; s < expectedStages.size(); ++s)
                {
                    EXPECT_EQ (bitsOf (actualStages[s][0].s1), bitsOf (expectedStages[s][0].s1)) << "stage " << s;
                    EXPECT_EQ (bitsOf (actualStages[s][0].s2), bitsOf (expectedStages[s][0].s2)) << "stage " << s;
                }
            }
}
