/*
 * Serves the toolkit's millisecond clock from JUCE's counter, unless a ScopedFakeClock is alive,
 * in which case that clock's settable time is returned instead.
 */
#include "MillisecondClock.h"

namespace
{
std::atomic<const ScopedFakeClock*> fakeClock { nullptr };
} // namespace

juce::uint32 getMillisecondClock()
{
    if (auto* fake = fakeClock.load())
        return fake->now();

    return juce::Time::getMillisecondCounter();
}

ScopedFakeClock::ScopedFakeClock (juce::uint32 startMs) : time (startMs)
{
    // Only one fake may exist at a time; the destructor clears the pointer whatever it holds.
    jassert (fakeClock.load() == nullptr);
    fakeClock = this;
}

ScopedFakeClock::~ScopedFakeClock() { fakeClock = nullptr; }

void ScopedFakeClock::set (juce::uint32 nowMs) { time = nowMs; }

void ScopedFakeClock::advance (juce::uint32 ms) { time += ms; }

juce::uint32 ScopedFakeClock::now() const { return time.load(); }
