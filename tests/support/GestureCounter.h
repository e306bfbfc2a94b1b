#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Counts the change gestures that reach one parameter, as a host would see them.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override
    {
        ++(starting ? begins : ends);
        if (! starting && onEnd)
            onEnd();
    }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0;
    std::function<void()> onEnd;
};
