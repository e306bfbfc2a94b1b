/*
 * Tests that Utf8::isWellFormed accepts each well-formed UTF-8 sequence and rejects stray
 * continuation bytes, overlong forms, surrogates, values above U+10FFFF, the old five- and
 * six-byte forms and characters cut short. Every case is checked against its expected answer over
 * an explicit pointer and length, and the last checks show that only the given range counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utf8.h"

// Each case sits in a heap block of exactly its size, so a read past the end
// shows under AddressSanitizer.
TEST (Utf8, AcceptsExactlyTheWellFormedSequences)
{
    // One input: its raw bytes, the answer expected from the check, and a label that SCOPED_TRACE
    // prints when the answer differs.
    struct Case
    {
        std::string bytes;
        bool wellFormed;
        const char* what;
    };
    // The accepted group marks the first and last character of each length and both edges of the
    // surrogate gap; most rejected cases sit just past one of those edges.
    const Case cases[] = {
        { "", true, "nothing" },
        { "plain <a b=\"1\"/>", true, "ASCII" },
        { std::string ("a\0b", 3), true, "a zero byte" },
        { "\x7f", true, "U+007F" },
        { "\xc2\x80", true, "U+0080, the first two-byte character" },
        { "\xdf\xbf", true, "U+07FF" },
        { "\xe0\xa0\x80", true, "U+0800, the first three-byte character" },
        { "\xed\x9f\xbf", true, "U+D7FF, just below the surrogates" },
        { "\xee\x80\x80", true, "U+E000, just above them" },
        { "\xef\xbf\xbf", true, "U+FFFF" },
        { "\xf0\x90\x80\x80", true, "U+10000, the first four-byte character" },
        { "\xf4\x8f\xbf\xbf", true, "U+10FFFF, the last one" },
        { "User/D\xc3\xa9j\xc3\xa0 \xf0\x9f\x98\x80", true, "a mixed name" },

        { "\x80", false, "a lone continuation byte" },
        { "a\xbf", false, "a continuation byte after ASCII" },
        { "\xc0\x80", false, "overlong U+0000" },
        { "\xc1\xbf", false, "overlong U+007F" },
        { "\xe0\x80\xaf", false, "overlong '/' in three bytes" },
        { "\xe0\x9f\xbf", false, "overlong U+07FF" },
        { "\xf0\x80\x80\xaf", false, "overlong '/' in four bytes" },
        { "\xf0\x8f\xbf\xbf", false, "overlong U+FFFF" },
        { "\xc3\x28", false, "a lead byte followed by ASCII" },
        { "\xe2\x28\xa1", false, "a bad second of three bytes" },
        { "\xe2\x82\x28", false, "a bad third of three bytes" },
        { "\xf0\x9f\x98\x28", false, "a bad fourth of four bytes" },
        { "\xc3", false, "a two-byte lead at the end" },
        { "\xe2\x82", false, "three bytes cut after two" },
        { "\xf0\x9f\x98", false, "four bytes cut after three" },
        { "\xed\xa0\x80", false, "U+D800, a high surrogate" },
        { "\xed\xbf\xbf", false, "U+DFFF, a low surrogate" },
        { "\xed\xa0\xbd\xed\xb8\x80", false, "a surrogate pair in six bytes" },
        { "\xf4\x90\x80\x80", false, "U+110000" },
        { "\xf5\x80\x80\x80", false, "a lead byte above U+10FFFF" },
        { "\xf7\xbf\xbf\xbf", false, "0x1FFFFF" },
        { "\xf8\x88\x80\x80\x80", false, "a five-byte form" },
        { "\xfc\x84\x80\x80\x80\x80", false, "a six-byte form" },
        { "\xfe", false, "0xFE" },
        { "\xff\xbf\xbf\xbf", false, "0xFF" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A std::string keeps a zero byte after its data, so a read one past the end would land on
        // that byte unseen; the vector holds only the case's bytes.
        const std::vector<char> block (c.bytes.begin(), c.bytes.end());
        // The length comes from the vector, so the zero byte inside "a zero byte" counts as a
        // character and nothing stops the check at it.
        EXPECT_EQ (Utf8::isWellFormed (block.data(), block.size()), c.wellFormed);
    }

    // Only the given range counts: a character cut by it is not whole.
    const std::vector<char> eAcute { '\xc3', '\xa9' };
    EXPECT_TRUE (Utf8::isWellFormed (eAcute.data(), 2));
    // A length of 1 leaves only the lead byte of the two-byte character, so the same bytes must
    // now fail.
    EXPECT_FALSE (Utf8::isWellFormed (eAcute.data(), 1));
    // An empty range is well formed even with a null pointer.
    EXPECT_TRUE (Utf8::isWellFormed (nullptr, 0));
}
