#include "PlainNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{
bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }
bool isSpace (juce::juce_wchar c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Far more than a double tells apart; the digits after them cannot change a float.
constexpr size_t maxSignificantDigits = 40;

// Decimal exponents past these give no finite float, or only 0.
constexpr juce::int64 largestFloatExponent = 38;
constexpr juce::int64 smallestFloatExponent = -46;

// Exponent digits are added up only this far: the value is out of range long before.
constexpr juce::int64 exponentCeiling = 1000000;
} // namespace

namespace PlainNumber
{
std::optional<float> read (const juce::String& text)
{
    auto t = text.getCharPointer();
    while (isSpace (*t))
        ++t;

    const bool negative = *t == '-';
    if (*t == '-' || *t == '+')
        ++t;

    // Up to maxSignificantDigits digits from the first that is not 0, and where it stands.
    std::string significant;
    juce::int64 digitIndex = 0, firstSignificantIndex = 0, integerDigits = 0;
    bool seenPoint = false;

    for (;; ++t)
    {
        const auto c = *t;

        if (c == '.' && ! seenPoint)
        {
            seenPoint = true;
            continue;
        }

        if (! isDigit (c))
            break;

        if (significant.empty() && c != '0')
            firstSignificantIndex = digitIndex;

        if ((! significant.empty() || c != '0') && significant.size() < maxSignificantDigits)
            significant += (char) c;

        ++digitIndex;
        if (! seenPoint)
            ++integerDigits;
    }

    if (digitIndex == 0)
        return std::nullopt;

    juce::int64 exponent = 0;

    if (*t == 'e' || *t == 'E')
    {
        ++t;
        const bool negativeExponent = *t == '-';
        if (*t == '-' || *t == '+')
            ++t;

        if (! isDigit (*t))
            return std::nullopt;

        for (; isDigit (*t); ++t)
            exponent = juce::jmin (exponentCeiling, exponent * 10 + (*t - '0'));

        if (negativeExponent)
            exponent = -exponent;
    }

    while (isSpace (*t))
        ++t;

    if (! t.isEmpty())
        return std::nullopt;

    const auto zero = negative ? -0.0f : 0.0f;
    if (significant.empty())
        return zero;

    // The value is d.ddd times 10 to this power, d being the first significant digit.
    const auto scale = integerDigits - firstSignificantIndex - 1 + exponent;

    if (scale > largestFloatExponent)
        return std::nullopt;

    if (scale < smallestFloatExponent)
        return zero;

    // The digits as an integer with an exponent, which the standard reader turns
    // into the nearest double whatever the locale.
    const auto normalised = (negative ? "-" : "") + significant + "e"
                          + std::to_string (scale - (juce::int64) significant.size() + 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars (normalised.data(), normalised.data() + normalised.size(), value);

    if (error != std::errc() || end != normalised.data() + normalised.size()
        || std::abs (value) > (double) std::numeric_limits<float>::max())
        return std::nullopt;

    return (float) value;
}
} // namespace PlainNumber
