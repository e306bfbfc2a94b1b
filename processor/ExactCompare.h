#pragma once

#include <juce_core/juce_core.h>

// An exact floating-point comparison, for the places that mean one (a stage that
// is an identity bit for bit, a setting that did not change, a NaN test): it says
// so where it is made, and -Wfloat-equal keeps watching every other comparison.
// On vector lanes it compares lane by lane, as == does.
template <typename T>
constexpr auto isExactly (T a, T b) noexcept
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
    return a == b;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}
