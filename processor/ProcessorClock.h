#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// The processor's clock for block time stamps and the meters' timing: the
// high-resolution millisecond counter, in seconds, unless a test has set it.
namespace ProcessorClock
{
inline std::atomic<double> fakeSeconds { -1.0 };
} // namespace ProcessorClock

inline double nowSeconds()
{
    const auto fake = ProcessorClock::fakeSeconds.load (std::memory_order_relaxed);
    return fake >= 0.0 ? fake : juce::Time::getMillisecondCounterHiRes() * 0.001;
}

// Holds the processor's clock at a time the test sets, while it exists, so the
// timer's decisions follow that time and not the machine's speed. Not nestable.
class ScopedFakeProcessorClock
{
public:
    explicit ScopedFakeProcessorClock (double startSeconds = 1000.0) { set (startSeconds); }
    ~ScopedFakeProcessorClock() { ProcessorClock::fakeSeconds = -1.0; }

    void set (double seconds) { ProcessorClock::fakeSeconds = seconds; }
    double now() const { return ProcessorClock::fakeSeconds.load(); }

    JUCE_DECLARE_NON_COPYABLE (ScopedFakeProcessorClock)
};
