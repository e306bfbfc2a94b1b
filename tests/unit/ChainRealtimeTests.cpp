// The audio thread must never allocate: every scenario counts heap allocations
// around processBlock, and around a host's parameter changes between blocks,
// which run on the same thread and reach the processor's parameter listener.

#include "AllocationCounter.h"
#include "ChainFixture.h"

#include <limits>
#include <thread>

namespace
{
namespace id = ParameterIds;

struct Scenario
{
    const char* name;
    std::vector<std::pair<const char*, float>> settings;
    int channels = 2;
    int blockMultiple = 1;
    bool swapping = false;
};

struct PlayingHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        return info;
    }
};
} // namespace

using ChainRealtime = ChainFixture;

TEST_F (ChainRealtime, ProcessingAllocatesNothingInAnyScenario)
{
    const std::vector<Scenario> scenarios {
        { "defaults", {} },
        { "safe linked", { { id::limiterButton, 1 } } },
        { "aggro dual mono", { { id::limiterButton, 2 }, { id::channelMode, 1 } } },
        { "post pedal, delay, flipped", { { id::filterButton, 1 }, { id::msDelayForPhase, 4 }, { id::wetPolarity, 1 } } },
        { "bypassed", { { id::bypassOn, 1 } } },
        { "mono", { { id::limiterButton, 1 } }, 1 },
        { "four times the prepared block", {}, 2, 4 },
        { "state swap", {}, 2, 1, true },
    };

    PlayingHead head;
    for (const auto& scenario : scenarios)
    {
        SCOPED_TRACE (scenario.name);
        processor = std::make_unique<OrbAudioProcessor>();
        processor->setPlayHead (&head);
        for (const auto& [parameterId, value] : scenario.settings)
            set (parameterId, value);
        prepare (48000.0, 256);

        auto buffer = noise (scenario.channels, 256 * scenario.blockMultiple, 1.0f);
        buffer.setSample (0, 5, std::numeric_limits<float>::quiet_NaN());
        juce::AudioBuffer<float> empty (scenario.channels, 0);
        processor->stateSwapInProgress = scenario.swapping;

        std::size_t allocations = 0;
        {
            ScopedAllocationCount count;
            for (int block = 0; block < 8; ++block)
                processor->processBlock (buffer, midi);
            processor->processBlock (empty, midi);
            allocations = count.count();
        }
        EXPECT_EQ (allocations, 0u);
        processor->setPlayHead (nullptr);
    }
}

TEST_F (ChainRealtime, HostAutomationBetweenBlocksAllocatesNothing)
{
    prepare (44100.0, 128);
    auto buffer = noise (2, 128);

    // Every parameter moves before every block, as a host's automation does, so the
    // per-sample path, mode changes and the listeners all run on this thread.
    const std::vector<std::pair<const char*, std::pair<float, float>>> moves {
        { id::inputGain, { -6, 6 } },      { id::outputGain, { 3, -3 } },  { id::orbDriveDb, { 6, 30 } },
        { id::orbFreq, { 200, 4000 } },    { id::orbAmount, { 0.2f, 0.9f } }, { id::limiterButton, { 0, 2 } },
        { id::channelMode, { 0, 1 } },     { id::hpfHz, { 20, 500 } },     { id::lpfHz, { 18000, 900 } },
        { id::filterButton, { 0, 1 } },    { id::wetPolarity, { 0, 1 } },  { id::msDelayForPhase, { 0, 6 } },
        { id::globalMix, { 100, 40 } },    { id::bypassOn, { 0, 1 } },
    };
    std::vector<juce::RangedAudioParameter*> parameters;
    for (const auto& move : moves)
        parameters.push_back (&param (move.first));

    // A host applies automation on its audio thread, not on the message thread.
    std::size_t allocations = 0;
    std::thread audioThread ([&]
    {
        ScopedAllocationCount count;
        for (int block = 0; block < 64; ++block)
        {
            for (size_t i = 0; i < moves.size(); ++i)
            {
                const auto [low, high] = moves[i].second;
                auto& p = *parameters[i];
                p.setValueNotifyingHost (p.convertTo0to1 ((block / 3) % 2 == 0 ? low : high));
            }
            processor->processBlock (buffer, midi);
        }
        allocations = count.count();
    });
    audioThread.join();
    EXPECT_EQ (allocations, 0u);
    EXPECT_TRUE (allFinite (buffer));
}
