#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// Raises two of the processor's load flags (either may be null), the first one
// first, while it lives, and then gives them back the values they had, in
// reverse order. A load nested inside another on the same thread so leaves the
// outer load's flags up, and the flags come down even when a load throws. Loads
// on different threads never overlap: each runs under the processor's
// slotOperationLock.
class ScopedLoadFlags
{
public:
    ScopedLoadFlags (std::atomic<bool>* firstToRaise, std::atomic<bool>* secondToRaise) noexcept
        : first (firstToRaise),
          second (secondToRaise),
          firstWasRaised (first != nullptr && first->exchange (true)),
          secondWasRaised (second != nullptr && second->exchange (true))
    {
    }

    ~ScopedLoadFlags()
    {
        if (second != nullptr)
            second->store (secondWasRaised);
        if (first != nullptr)
            first->store (firstWasRaised);
    }

private:
    std::atomic<bool>* const first;
    std::atomic<bool>* const second;
    const bool firstWasRaised;
    const bool secondWasRaised;

    JUCE_DECLARE_NON_COPYABLE (ScopedLoadFlags)
};
