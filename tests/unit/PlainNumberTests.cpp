/*
 * Checks PlainNumber::read, which turns text into an optional float: a plain decimal with optional
 * sign, fraction and exponent, padded by ASCII whitespace, is read, and anything outside the float
 * range, non-finite, in another notation or with extra characters gives no value. The second test
 * checks that the double-precision text the framework writes for a float reads back as that same
 * float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "PlainNumber.h"

TEST (PlainNumber, ReadsPlainDecimalsInFloatRangeAndNothingElse)
{
    struct Case
    {
        const char* text;
        std::optional<float> value;
    };
    // Results too small for a float become zero instead of failing, and long mantissas and
    // exponents count at their true size, so 0.000…012e50 reads as 1.2.
    const Case cases[] = {
        { "0.5", 0.5f },
        { "-4.590000629425049", -4.59000063f },
        { " \t+1.5e0\r\n", 1.5f },
        { "1000", 1000.0f },
        { "5.", 5.0f },
        { ".25", 0.25f },
        { "-0", -0.0f },
        { "0007.50", 7.5f },
        { "2.5E-3", 0.0025f },
        { "1e+2", 100.0f },
        { "3.4e38", 3.4e38f },
        { "-3.4e38", -3.4e38f },
        { "1e-50", 0.0f },                                 // below every float: 0
        { "1e-4294967297", 0.0f },
        { "0.000000000000000000000000000000000000000000000000012e50", 1.2f },
        { "123456789012345678901234567890123456789012345678901234567890e-59", 1.23456789f },
        { "1e000000000000001", 10.0f },                    // leading zeros are no length
        { "1e4294967297", std::nullopt },                  // wrapped, the framework read 10
        { "1e39", std::nullopt },
        { "3.5e38", std::nullopt },
        { "-1e300", std::nullopt },
        { "1e99999999999999999999", std::nullopt },
        { "nan", std::nullopt },
        { "-inf", std::nullopt },
        { "infinity", std::nullopt },
        { "0x10", std::nullopt },
        { "12abc", std::nullopt },
        { "1.5.2", std::nullopt },
        { "1 2", std::nullopt },
        { "1e", std::nullopt },
        { "1e+", std::nullopt },
        { "e5", std::nullopt },
        { ".", std::nullopt },
        { "-", std::nullopt },
        { "+-1", std::nullopt },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "1,5", std::nullopt },                           // no locale's decimal comma
        { "\xd9\xa3", std::nullopt },                      // a digit of another script
        { "1\xc2\xa0", std::nullopt },                     // no-break space
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto read = PlainNumber::read (juce::String::fromUTF8 (c.text));
        ASSERT_EQ (read.has_value(), c.value.has_value());
        if (c.value.has_value())
        {
            EXPECT_EQ (*read, *c.value);
            // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is compared separately to show
            // that "-0" keeps its sign.
            EXPECT_EQ (std::signbit (*read), std::signbit (*c.value));
        }
    }
}

TEST (PlainNumber, ReadsEveryFloatTheFrameworkWritesBackExactly)
{
    // The framework's var writes a float parameter's value as a double's text.
    for (const float value : { 0.1f, -4.59f, 0.418f, 4239.0f, 17500.0f, 123.456f, 1.0e-6f, 0.12f, 20000.0f })
    {
        // Widening to double gives text such as -4.590000629425049, which must round back to the
        // very same float.
        const auto text = juce::var ((double) value).toString();
        EXPECT_EQ (PlainNumber::read (text), value) << text;
    }
}
