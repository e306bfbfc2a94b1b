#pragma once

#include <juce_core/juce_core.h>

// The one clock every animation of the toolkit reads: unsigned 32-bit milliseconds
// since system start. Elapsed times are taken as unsigned differences, so a wrap
// of the counter never gives a negative time.
juce::uint32 getMillisecondClock();

// Replaces the clock while it exists, so tests can drive animations step by step.
// Not nestable; meant for tests on the message thread.
class ScopedFakeClock
{
public:
    explicit ScopedFakeClock (juce::uint32 startMs = 1000);
    ~ScopedFakeClock();

    void set (juce::uint32 nowMs);
    void advance (juce::uint32 ms);
    juce::uint32 now() const;

private:
    std::atomic<juce::uint32> time;

    JUCE_DECLARE_NON_COPYABLE (ScopedFakeClock)
};
