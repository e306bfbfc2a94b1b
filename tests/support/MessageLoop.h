#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// Message-loop helpers for tests that wait for timers and posted calls: they wait
// for a condition with a generous deadline, never for a fixed time that a busy
// machine may overrun.
namespace TestLoop
{
inline void runMessageLoop (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Runs the message loop until the condition holds; false when two seconds (or the
// given time) pass first.
inline bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        runMessageLoop (5);
    }

    return true;
}
} // namespace TestLoop
