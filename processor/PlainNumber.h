#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// ORB's own reading of the numbers in saved states and preset files. The
// framework's reader takes "nan", "inf" and trailing junk, and adds up a long
// exponent in an int that overflows: 1e4294967297 wrapped round and loaded as 10.
namespace PlainNumber
{
// The value of a plain decimal: optional white space, an optional sign, digits
// with at most one point (at least one digit), an optional exponent ("e" or "E",
// an optional sign, digits), optional white space. Nothing for any other text
// and for a value beyond the float range; a value too small for a float reads as 0.
std::optional<float> read (const juce::String& text);
} // namespace PlainNumber
