/*
 * Extends ProcessorFixture with host-like preparation, signal generators and block-wise processing
 * for tests of the audio chain. prepare records the rate and block size before prepareToPlay.
 * makeTwin, process and settle read those values back, so they rely on prepare having run. The
 * generators are deterministic, which lets tests compare two runs, or compare a processor with its
 * twin.
 */
#pragma once

#include "ParameterIds.h"
#include "ProcessorFixture.h"

#include <cmath>

// A processor prepared like a host prepares it, fed with reproducible noise.
class ChainFixture : public ProcessorFixture
{
protected:
    // Stays empty and is shared by every processBlock call in process.
    juce::MidiBuffer midi;

    void prepare (double sampleRate = 48000.0, int blockSize = 512)
    {
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    // A second processor with this one's parameter values, prepared the same way.
    std::unique_ptr<OrbAudioProcessor> makeTwin()
    {
        auto twin = std::make_unique<OrbAudioProcessor>();
        // copyState hands over a copy of this processor's tree, so later changes to either
        // processor do not reach the other.
        twin->parameters.replaceState (processor->parameters.copyState());
        twin->setRateAndBufferSizeDetails (processor->getSampleRate(), processor->getBlockSize());
        twin->prepareToPlay (processor->getSampleRate(), processor->getBlockSize());
        return twin;
    }

    static juce::AudioBuffer<float> noise (int channels, int samples, float amplitude = 0.5f, int seed = 7)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        // nextFloat lies in [0, 1), so samples span [-amplitude, amplitude), and the same seed
        // yields the same buffer.
        juce::Random random (seed);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * amplitude);
        return buffer;
    }

    static juce::AudioBuffer<float> sine (int channels, int samples, float amplitude, float hz, double sampleRate)
    {
        juce::AudioBuffer<float> buffer (channels, samples);
        // Every channel gets the same wave, starting at phase zero.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / sampleRate));
        return buffer;
    }

    // Runs a whole buffer through the processor in blocks of blockSize samples.
    void process (juce::AudioBuffer<float>& buffer, int blockSize)
    {
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            // This buffer refers to the caller's memory at the given offset rather than copying
            // it, so the processor's output lands in the caller's buffer. For example, 1000
            // samples in blocks of 512 run as 512 and then 488.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                            std::min (blockSize, buffer.getNumSamples() - start));
            processor->processBlock (block, midi);
        }
    }

    // Lets every smoother reach its target on a quiet signal.
    void settle (int channels = 2)
    {
        // A tenth of a second plus one sample at amplitude 0.01: 4801 samples at 48 kHz, with a
        // seed unlike noise's default.
        auto quiet = noise (channels, (int) (processor->getSampleRate() * 0.1) + 1, 0.01f, 99);
        process (quiet, processor->getBlockSize());
    }

    static bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    return false;
        return true;
    }

    static float peak (const juce::AudioBuffer<float>& buffer)
    {
        float result = 0.0f;
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                result = std::max (result, std::abs (buffer.getSample (c, i)));
        // Zero for a buffer with no samples.
        return result;
    }
};
