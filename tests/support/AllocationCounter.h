#pragma once

#include <cstddef>

// Counts heap allocations (operator new and malloc family) made on the calling
// thread while a ScopedAllocationCount is alive. Real-time code must show zero.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    std::size_t count() const;

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

private:
    std::size_t start;
    bool wasCounting;
};
