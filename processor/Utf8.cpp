/*
 * Checks UTF-8 in one pass. ASCII bytes are stepped over. Each other lead byte fixes how many
 * continuation bytes follow and the range its first one may take, and the remaining continuations
 * need only the 10xxxxxx pattern.
 */
#include "Utf8.h"

namespace Utf8
{
bool isWellFormed (const char* bytes, std::size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    const auto* const end = p + size;

    while (p < end)
    {
        const unsigned lead = *p++;
        if (lead < 0x80)
            continue;

        // The sequence's length and the range of its second byte, which rules out
        // overlong forms, surrogates and code points above U+10FFFF.
        int continuations = 0;
        unsigned low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            continuations = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            continuations = 2;
            if (lead == 0xe0)
                low = 0xa0;
            else if (lead == 0xed)
                high = 0x9f;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            continuations = 3;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f;
        }
        else
            return false;

        // The length test comes first, so a sequence cut short at the end fails without reading
        // past `end`.
        if (end - p < continuations || *p < low || *p > high)
            return false;

        // The first continuation was checked above, so this loop starts at the second. For a
        // two-byte sequence it runs zero times and only steps p past it.
        for (const auto* last = p + continuations; ++p < last;)
            if ((*p & 0xc0) != 0x80)
                return false;
    }

    return true;
}
} // namespace Utf8
