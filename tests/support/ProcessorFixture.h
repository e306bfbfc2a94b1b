#pragma once

#include <gtest/gtest.h>

#include "OrbAudioProcessor.h"

// A processor made inside the test's temporary HOME, with helpers to set
// parameters the way a host or the editor does.
class ProcessorFixture : public ::testing::Test
{
protected:
    std::unique_ptr<OrbAudioProcessor> processor = std::make_unique<OrbAudioProcessor>();

    juce::RangedAudioParameter& param (const juce::String& id)
    {
        auto* p = processor->parameters.getParameter (id);
        if (p == nullptr)
            throw std::runtime_error ("no parameter " + id.toStdString());
        return *p;
    }

    // Sets a plain (not normalised) value and notifies listeners, as an attachment does.
    void set (const juce::String& id, float plainValue)
    {
        auto& p = param (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
    }

    float get (const juce::String& id) { return param (id).convertFrom0to1 (param (id).getValue()); }

    static void runMessageLoop (int milliseconds = 30)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
};
