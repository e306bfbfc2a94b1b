#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// A range that is linear from 10 Hz up to the centre and logarithmic above it,
// so the centre sits at the middle of the control's travel.
juce::NormalisableRange<float> makeCentredFrequencyRange (float centre);

juce::String formatFrequencyText (float hz);

std::unique_ptr<juce::AudioParameterBool> makeBypassParameter (bool defaultValue);
std::unique_ptr<juce::AudioParameterChoice> makeLimiterModeParameter (const juce::StringArray& choices, int defaultIndex);
std::unique_ptr<juce::AudioParameterChoice> makeChannelModeParameter (const juce::StringArray& choices, int defaultIndex);
std::unique_ptr<juce::AudioParameterFloat> makeFilterFrequencyParameter (const juce::String& id,
                                                                         const juce::String& name,
                                                                         juce::NormalisableRange<float> range,
                                                                         float defaultValue);
std::unique_ptr<juce::AudioParameterChoice> makeFilterPlacementParameter();
std::unique_ptr<juce::AudioParameterBool> makePhaseFlipParameter (bool defaultValue);
std::unique_ptr<juce::AudioParameterFloat> makePhaseDelayParameter (juce::NormalisableRange<float> range, float defaultValue);
