#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace OrbTest
{
// Runs the message loop until the condition holds; false when two seconds (or the
// given time) pass first. Timers and posted messages take their time on a busy
// machine, so checks of them wait for their result instead of a fixed time.
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}
} // namespace OrbTest
