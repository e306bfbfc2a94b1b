// Cost of the signal chain per frame, through the real processBlock.
// "time_per_frame" is the time per (stereo or mono) frame (n = nanoseconds); "realtime" is how many
// seconds of audio one second of processing handles.

#include <benchmark/benchmark.h>

#include "OrbAudioProcessor.h"
#include "ParameterIds.h"
#include "TemporaryHome.h"

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

namespace
{
namespace id = ParameterIds;

void setPlain (OrbAudioProcessor& processor, const char* parameterId, float plainValue)
{
    auto* p = processor.parameters.getParameter (parameterId);
    p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}

struct Scenario
{
    const char* name;
    int channels;
    std::function<void (OrbAudioProcessor&)> setUp;
    // Called before every timed block; the argument counts the blocks.
    std::function<void (OrbAudioProcessor&, int)> beforeBlock;
    int blockMultiple = 1;
    bool silentAfterLoud = false;
};

const std::vector<Scenario>& scenarios()
{
    static const std::vector<Scenario> all {
        { "defaults", 2, {}, {} },
        { "safe_linked", 2, [] (auto& p) { setPlain (p, id::limiterButton, 1); }, {} },
        { "aggro_dual_mono", 2,
          [] (auto& p)
          {
              setPlain (p, id::limiterButton, 2);
              setPlain (p, id::channelMode, 1);
          },
          {} },
        { "post_pedal", 2, [] (auto& p) { setPlain (p, id::filterButton, 1); }, {} },
        { "bypass_settled", 2, [] (auto& p) { setPlain (p, id::bypassOn, 1); }, {} },
        { "mono", 1, {}, {} },
        // Every block retargets the drive, the frequency, both cutoffs and the
        // placement, so the per-sample path runs with both filter pairs and the
        // limiter's link fade busy.
        { "automation_worst_case", 2,
          [] (auto& p)
          {
              setPlain (p, id::limiterButton, 1);
              setPlain (p, id::msDelayForPhase, 3);
          },
          [] (auto& p, int block)
          {
              const auto odd = (block & 1) != 0;
              setPlain (p, id::orbDriveDb, odd ? 12.0f : 24.0f);
              setPlain (p, id::orbFreq, odd ? 400.0f : 2500.0f);
              setPlain (p, id::hpfHz, odd ? 40.0f : 120.0f);
              setPlain (p, id::lpfHz, odd ? 8000.0f : 12000.0f);
              setPlain (p, id::filterButton, odd ? 1.0f : 0.0f);
              setPlain (p, id::channelMode, odd ? 1.0f : 0.0f);
          } },
        { "block_four_times_prepared", 2, {}, {}, 4 },
        { "silence_after_loud", 2, {}, {}, 1, true },
    };
    return all;
}

void runScenario (benchmark::State& state, const Scenario& scenario, double sampleRate, int blockSize)
{
    OrbAudioProcessor processor;
    if (scenario.setUp)
        scenario.setUp (processor);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto bufferSize = blockSize * scenario.blockMultiple;
    const auto noiseLength = static_cast<int> (sampleRate); // one second, cycled through
    juce::AudioBuffer<float> noise (scenario.channels, noiseLength);
    juce::Random random (1234);
    for (int c = 0; c < scenario.channels; ++c)
        for (int i = 0; i < noiseLength; ++i)
            noise.setSample (c, i, random.nextFloat() * 1.6f - 0.8f);

    juce::AudioBuffer<float> buffer (scenario.channels, bufferSize);
    juce::MidiBuffer midi;
    int offset = 0;
    const auto nextBlock = [&]
    {
        if (offset + bufferSize > noiseLength)
            offset = 0;
        for (int c = 0; c < scenario.channels; ++c)
            buffer.copyFrom (c, 0, noise, c, offset, bufferSize);
        offset += bufferSize;
    };

    // A host runs the blocks, and applies its automation, on its own audio thread:
    // on the message thread a parameter change would also run the listeners'
    // message-thread work, which a host's audio thread never does.
    std::thread audioThread ([&]
    {
        // Settle every smoother (0.1 s) before timing.
        for (int done = 0; done < sampleRate * 0.1; done += bufferSize)
        {
            nextBlock();
            processor.processBlock (buffer, midi);
        }

        if (scenario.silentAfterLoud)
            noise.clear();

        int block = 0;
        for (auto _ : state)
        {
            if (scenario.beforeBlock)
                scenario.beforeBlock (processor, block++);
            nextBlock();
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            benchmark::ClobberMemory();
        }
    });
    audioThread.join();

    const auto frames = static_cast<double> (state.iterations()) * bufferSize;
    state.counters["time_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}

void registerAll()
{
    for (const auto& scenario : scenarios())
        for (const auto rate : { 44100.0, 48000.0, 96000.0 })
            for (const auto block : { 32, 64, 512, 2048 })
            {
                const auto name = std::string ("chain/") + scenario.name + "/" + std::to_string ((int) rate) + "/"
                                  + std::to_string (block);
                benchmark::RegisterBenchmark (name.c_str(),
                                              [&scenario, rate, block] (benchmark::State& state)
                                              { runScenario (state, scenario, rate, block); })
                    ->Unit (benchmark::kMicrosecond)
                    // On a shared machine the fastest repetition is the least disturbed one.
                    ->ComputeStatistics ("min", [] (const std::vector<double>& v)
                                         { return *std::min_element (v.begin(), v.end()); });
            }
}
} // namespace

int main (int argc, char** argv)
{
    // The processor keeps its preset folders under HOME: leave the real one alone.
    const TemporaryHome home ("orb-bench-home");
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        registerAll();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
