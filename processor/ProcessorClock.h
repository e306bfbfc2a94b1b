#pragma once

#include <juce_core/juce_core.h>

// The processor's clock for block time stamps and the meters' timing: the
// high-resolution millisecond counter, in seconds.
inline double nowSeconds() { return juce::Time::getMillisecondCounterHiRes() * 0.001; }
