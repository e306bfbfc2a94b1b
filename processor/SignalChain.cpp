#include "OrbAudioProcessor.h"

void OrbAudioProcessor::prepareToPlay (double, int maximumExpectedSamplesPerBlock)
{
    preparedBlockSize = maximumExpectedSamplesPerBlock < 1 ? 64 : maximumExpectedSamplesPerBlock;
}

void OrbAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
