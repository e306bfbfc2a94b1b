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
#include <tuple>
#include <vector>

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
    // Parameters set before every timed block: the value for even blocks, then for odd ones.
    std::vector<std::tuple<const char*, float, float>> automation = {};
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
          { { id::orbDriveDb, 24.0f, 12.0f },
            { id::orbFreq, 2500.0f, 400.0f },
            { id::hpfHz, 120.0f, 40.0f },
            { id::lpfHz, 12000.0f, 8000.0f },
            { id::filterButton, 0.0f, 1.0f },
            { id::channelMode, 0.0f, 1.0f } } },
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

    // A host finds each automated parameter once, then sends it normalised values.
    std::vector<std::tuple<juce::RangedAudioParameter*, float, float>> automation;
    for (const auto& [parameterId, even, odd] : scenario.automation)
    {
        auto* parameter = processor.parameters.getParameter (parameterId);
        automation.emplace_back (parameter, parameter->convertTo0to1 (even), parameter->convertTo0to1 (odd));
    }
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
            const auto odd = (block++ & 1) != 0;
            for (const auto& [parameter, even, oddValue] : automation)
                parameter->setValueNotifyingHost (odd ? oddValue : even);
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
