#pragma once

#include <juce_core/juce_core.h>

#include <iterator>
#include <random>
#include <string>

// Deterministic damage for the loops that feed mutants of valid states and
// preset files to the readers: the same seed gives the same mutants on every run.
class Mutator
{
public:
    explicit Mutator (unsigned seed) : rng (seed) {}

    // A number from 0 to n - 1 (0 when n is 0).
    size_t below (size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t> (0, n - 1) (rng); }

    // One to four bit flips, random bytes, cuts, insertions or truncations.
    juce::MemoryBlock bytes (juce::MemoryBlock block)
    {
        for (auto edits = 1 + below (4); edits > 0 && block.getSize() > 0; --edits)
        {
            const auto at = below (block.getSize());
            switch (below (5))
            {
                case 0: block[at] = (char) (block[at] ^ (1 << below (8))); break;
                case 1: block[at] = (char) rng(); break;
                case 2: block.removeSection (at, 1 + below (64)); break;
                case 3: { const auto byte = (char) rng(); block.insert (&byte, 1, at); break; }
                default: block.setSize (at, false); break;
            }
        }
        return block;
    }

    // One to three edits of XML text with pieces that reach the readers' corners.
    std::string text (std::string text)
    {
        static const char* const pieces[] = {
            "<", ">", "/>", "</", "\"", "'", "&", "=", ",", ".", " ", "<!--", "-->", "<?", "?>", "<?x?>",
            "<![CDATA[", "]]>", "<!DOCTYPE a [<!ENTITY e \"<b>&e;</b>\">]>", "&e;", "&#0;", "&#x110000;",
            "&#xD800;", "&#65;", "&amp;", "&lt;", "<1a/>", "\xc3\x28", "\xff", "\xc3\xa9", "\xef\xbb\xbf",
            "base64:", "-1.", "0.", "2000000000.", "99999999999999999999.", "1e99999999999", "1e4294967297",
            "nan", "inf", "-2147483648", "STATE_A", "STATE_B", "ORBStateV1", "ORBParamsV1", "PARAM", "param",
            "bypassOn", "isStateA", "value=\"", "id=\"", "<PARAM id=\"inputGain\" value=\"nan\"/>",
            "<a><a><a><a><a><a><a><a><a><a>", "text",
        };

        for (auto edits = 1 + below (3); edits > 0; --edits)
        {
            const auto at = below (text.size() + 1);
            const std::string piece = pieces[below (std::size (pieces))];
            switch (below (4))
            {
                case 0: text.insert (at, piece); break;
                case 1: text.replace (at, std::min (piece.size(), text.size() - at), piece); break;
                case 2: text.erase (at, 1 + below (32)); break;
                default: if (at < text.size()) text[at] = (char) rng(); break;
            }
        }
        return text;
    }

private:
    std::mt19937 rng;
};
