/*
 * Wraps PluginBundle for gtest. load scans the bundle and instantiates its single plug-in, and any
 * loader complaint becomes a non-fatal test failure while the instance is still returned.
 */
#pragma once

#include <gtest/gtest.h>

#include "PluginBundle.h"

// The built bundle loaded through JUCE's own hosting, with the test's checks.
namespace HostSupport
{
using PluginBundle::bundle;
using PluginBundle::findParameter;
using PluginBundle::scan;

inline std::unique_ptr<juce::AudioPluginInstance> load (double rate = 44100.0, int block = 512)
{
    auto found = scan();
    // Returns null without failing a test when the bundle holds zero or several plug-ins, so each
    // caller's own null check reports it.
    if (found.size() != 1)
        return {};

    juce::String error;
    auto instance = PluginBundle::instantiate (*found[0], rate, block, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

inline juce::AudioProcessor::BusesLayout layout (juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}
} // namespace HostSupport
