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

// Selects what the eight counted blocks contain.
enum class Audio
{
    noise,
    silenceAfterLoud, // the filters' tails decay towards denormals
    hugeSample,       // overflows inside the drive path, so stages are reset
};

// The benchmark's scenarios, and a state swap.
struct Scenario
{
    const char* name;
    // Pairs of parameter id and value, set before prepare.
    std::vector<std::pair<const char*, float>> settings;
    int channels = 2;
    // The processed length is the prepared block size times this. For example, "four times the
    // prepared block" at 512 feeds 2048 samples per call.
    int blockMultiple = 1;
    Audio audio = Audio::noise;
    // Copied into the processor's stateSwapInProgress for the whole run.
    bool swapping = false;
};

// Reports a playing transport at 120 BPM, so any processing that reads the play head sees one.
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

// Each scenario runs at every rate and block size, six combinations in all.
constexpr double rates[] = { 44100.0, 48000.0, 96000.0 };
constexpr int blockSizes[] = { 64, 512 };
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
        { "silence after loud signal", {}, 2, 1, Audio::silenceAfterLoud },
        { "one huge sample", { { id::filterButton, 1 }, { id::msDelayForPhase, 6 } }, 2, 1, Audio::hugeSample },
        { "state swap", {}, 2, 1, Audio::noise, true },
    };

    PlayingHead head;
    for (const auto rate : rates)
        for (const auto blockSize : blockSizes)
            for (const auto& scenario : scenarios)
            {
                SCOPED_TRACE (juce::String (scenario.name) + " at " + juce::String (rate) + " Hz, block "
                              + juce::String (blockSize));
                // A fresh processor for each combination keeps state from the previous scenario
                // out. The play head and settings are applied before prepare.
                processor = std::make_unique<OrbAudioProcessor>();
                processor->setPlayHead (&head);
                for (const auto& [parameterId, value] : scenario.settings)
                    set (parameterId, value);
                prepare (rate, blockSize);

                const auto length = blockSize * scenario.blockMultiple;
                auto loud = noise (scenario.channels, length, 1.0f);
                // Every loud buffer carries a NaN at channel 0, sample 5, so each scenario also
                // pushes a non-finite value through the chain.
                loud.setSample (0, 5, std::numeric_limits<float>::quiet_NaN());
                if (scenario.audio == Audio::hugeSample)
                    loud.setSample (0, 7, 3.0e38f);
                // All buffers are allocated before the counter starts. makeCopyOf with its second
                // argument true reuses the destination's storage when the sizes match, as they do
                // here.
                juce::AudioBuffer<float> silence (scenario.channels, length);
                silence.clear();
                juce::AudioBuffer<float> buffer (scenario.channels, length);
                // A zero-length block, processed last, checks that an empty call also allocates
                // nothing.
                juce::AudioBuffer<float> empty (scenario.channels, 0);
                processor->stateSwapInProgress = scenario.swapping;

                std::size_t allocations = 0;
                {
                    // Only the eight blocks and the empty block fall inside the counted scope.
                    ScopedAllocationCount count;
                    for (int block = 0; block < 8; ++block)
                    {
                        // For silenceAfterLoud, blocks 0 to 3 are loud and blocks 4 to 7 are
                        // silent, so the filter tails decay.
                        const auto silent = scenario.audio == Audio::silenceAfterLoud && block >= 4;
                        buffer.makeCopyOf (silent ? silence : loud, true);
                        processor->processBlock (buffer, midi);
                    }
                    processor->processBlock (empty, midi);
                    allocations = count.count();
                }
                EXPECT_EQ (allocations, 0u);
                processor->setPlayHead (nullptr);
            }
}

TEST_F (ChainRealtime, HostAutomationBetweenBlocksAllocatesNothing)
{
    // Every parameter moves before every block, as a host's automation does, so the
    // per-sample path, mode changes and the listeners all run on the audio thread.
    const std::vector<std::pair<const char*, std::pair<float, float>>> moves {
        { id::inputGain, { -6, 6 } },      { id::outputGain, { 3, -3 } },  { id::orbDriveDb, { 6, 30 } },
        { id::orbFreq, { 200, 4000 } },    { id::orbAmount, { 0.2f, 0.9f } }, { id::limiterButton, { 0, 2 } },
        { id::channelMode, { 0, 1 } },     { id::hpfHz, { 20, 500 } },     { id::lpfHz, { 18000, 900 } },
        { id::filterButton, { 0, 1 } },    { id::wetPolarity, { 0, 1 } },  { id::msDelayForPhase, { 0, 6 } },
        { id::globalMix, { 100, 40 } },    { id::bypassOn, { 0, 1 } },
    };

    for (const auto rate : rates)
        for (const auto blockSize : blockSizes)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, block " + juce::String (blockSize));
            processor = std::make_unique<OrbAudioProcessor>();
            prepare (rate, blockSize);
            auto buffer = noise (2, blockSize);
            // Parameters are looked up before the counted thread starts, so the lookup itself is
            // not counted.
            std::vector<juce::RangedAudioParameter*> parameters;
            for (const auto& move : moves)
                parameters.push_back (&param (move.first));

            // A host applies automation on its audio thread, not on the message thread.
            std::size_t allocations = 0;
            // The join below makes the allocations written on this thread visible to the main
            // thread.
            std::thread audioThread ([&]
            {
                ScopedAllocationCount count;
                for (int block = 0; block < 64; ++block)
                {
                    for (size_t i = 0; i < moves.size(); ++i)
                    {
                        const auto [low, high] = moves[i].second;
                        auto& p = *parameters[i];
                        // The host-facing call takes a normalised value, hence convertTo0to1.
                        // (block / 3) % 2 holds each value for three blocks: blocks 0 to 2 get
                        // low, 3 to 5 high, 6 to 8 low, and so on.
                        p.setValueNotifyingHost (p.convertTo0to1 ((block / 3) % 2 == 0 ? low : high));
                    }
                    // The same buffer is processed in place every time, so each block's output is
                    // the next block's input.
                    processor->processBlock (buffer, midi);
                }
                allocations = count.count();
            });
            audioThread.join();
            EXPECT_EQ (allocations, 0u);
            // Through 64 blocks of switching modes, the fed-back signal must stay finite.
            EXPECT_TRUE (allFinite (buffer));
        }
}
