#include "MissingCharacterBox.h"

#include <vector>

namespace
{
constexpr juce::uint32 cmapTag = 0x636d6170; // "cmap"
constexpr juce::uint32 lastCodePoint = 0x10ffff;

// Big-endian reads inside a byte range, each checked by has() first.
struct Bytes
{
    const juce::uint8* data;
    size_t size;

    bool has (size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
    juce::uint32 u16 (size_t at) const { return (juce::uint32) ((data[at] << 8) | data[at + 1]); }
    juce::uint32 u32 (size_t at) const { return (u16 (at) << 16) | u16 (at + 2); }
};

void put16 (std::vector<juce::uint8>& out, juce::uint32 value)
{
    out.push_back ((juce::uint8) (value >> 8));
    out.push_back ((juce::uint8) value);
}

void put32 (std::vector<juce::uint8>& out, juce::uint32 value)
{
    put16 (out, value >> 16);
    put16 (out, value & 0xffff);
}

// The glyph of every 16-bit code point in a format 4 subtable (0 for none), or
// nothing when the subtable is damaged.
std::vector<juce::uint16> readFormat4 (const Bytes& cmap, size_t at)
{
    if (! cmap.has (at, 14) || cmap.u16 (at) != 4)
        return {};

    const size_t segments = cmap.u16 (at + 6) / 2;
    const auto ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
               rangeOffsets = deltas + 2 * segments;
    if (segments == 0 || ! cmap.has (rangeOffsets, 2 * segments))
        return {};

    std::vector<juce::uint16> glyphs (0x10000, 0);
    for (size_t s = 0; s < segments; ++s)
    {
        const auto start = cmap.u16 (starts + 2 * s), end = cmap.u16 (ends + 2 * s);
        const auto delta = cmap.u16 (deltas + 2 * s), rangeOffset = cmap.u16 (rangeOffsets + 2 * s);

        for (auto c = start; c <= end; ++c)
        {
            auto glyph = c + delta;
            if (rangeOffset != 0)
            {
                const auto where = rangeOffsets + 2 * s + rangeOffset + 2 * (c - start);
                if (! cmap.has (where, 2))
                    return {};
                glyph = cmap.u16 (where);
                glyph = glyph != 0 ? glyph + delta : 0;
            }
            glyphs[c] = (juce::uint16) glyph;
        }
    }
    return glyphs;
}

// A format 13 subtable (constant glyph per range): every mapped character a range
// of its own, every run of missing ones one range sent to `box`.
std::vector<juce::uint8> makeFormat13 (const std::vector<juce::uint16>& glyphs, juce::uint32 box)
{
    std::vector<juce::uint8> ranges;
    juce::uint32 numRanges = 0;
    const auto add = [&] (juce::uint32 first, juce::uint32 last, juce::uint32 glyph)
    {
        put32 (ranges, first);
        put32 (ranges, last);
        put32 (ranges, glyph);
        ++numRanges;
    };

    juce::uint32 missingFrom = 1; // U+0000 ends a string before any drawing
    for (juce::uint32 c = 1; c < 0x10000; ++c)
    {
        const auto surrogate = c >= 0xd800 && c <= 0xdfff; // no characters
        if (surrogate || glyphs[c] != 0)
        {
            if (missingFrom < c)
                add (missingFrom, c - 1, box);
            if (! surrogate)
                add (c, c, glyphs[c]);
            missingFrom = c + 1;
        }
    }
    add (missingFrom, lastCodePoint, box);

    std::vector<juce::uint8> table;
    put16 (table, 13);
    put16 (table, 0);
    put32 (table, (juce::uint32) (16 + ranges.size()));
    put32 (table, 0); // language
    put32 (table, numRanges);
    table.insert (table.end(), ranges.begin(), ranges.end());
    return table;
}

juce::uint32 checksum (const std::vector<juce::uint8>& table)
{
    juce::uint32 sum = 0;
    for (size_t i = 0; i < table.size(); i += 4)
        for (size_t b = 0; b < 4; ++b)
            sum += (juce::uint32) (i + b < table.size() ? table[i + b] : 0) << (24 - 8 * b);
    return sum;
}
} // namespace

juce::MemoryBlock withBoxForMissingCharacters (const void* data, size_t size)
{
    juce::MemoryBlock result (data, size);
    const Bytes font { static_cast<const juce::uint8*> (data), size };
    if (data == nullptr || ! font.has (0, 12) || ! font.has (12, 16 * (size_t) font.u16 (4)))
        return result;

    size_t record = 0;
    for (size_t i = 0, n = font.u16 (4); i < n && record == 0; ++i)
        if (font.u32 (12 + 16 * i) == cmapTag)
            record = 12 + 16 * i;

    if (record == 0 || ! font.has (font.u32 (record + 8), font.u32 (record + 12)))
        return result;

    const Bytes cmap { font.data + font.u32 (record + 8), font.u32 (record + 12) };
    if (! cmap.has (0, 4) || ! cmap.has (4, 8 * (size_t) cmap.u16 (2)))
        return result;

    // The new subtable is the Unicode map for code points beyond 16 bits (3, 10),
    // which both the framework's FreeType and HarfBuzz prefer to the 16-bit one.
    const size_t numSubtables = cmap.u16 (2);
    std::vector<juce::uint16> glyphs;
    size_t insertAt = numSubtables;
    for (size_t i = 0; i < numSubtables; ++i)
    {
        const auto platform = cmap.u16 (4 + 8 * i), encoding = cmap.u16 (6 + 8 * i);
        if ((platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6)))
            return result;
        if (platform == 3 && encoding == 1 && glyphs.empty())
            glyphs = readFormat4 (cmap, cmap.u32 (8 + 8 * i));
        if (insertAt == numSubtables && (platform > 3 || (platform == 3 && encoding > 10)))
            insertAt = i;
    }

    const juce::uint32 box = glyphs.empty() ? 0 : (glyphs[0x25a1] != 0 ? glyphs[0x25a1] : glyphs[0x20]);
    if (box == 0)
        return result;

    // The new map: the old records (kept in order, their subtables 8 bytes further
    // on), the old subtables, then the new one.
    const auto format13 = makeFormat13 (glyphs, box);
    const auto oldHeader = 4 + 8 * numSubtables;
    const auto newSubtableAt = (juce::uint32) ((oldHeader + 8 + (cmap.size - oldHeader) + 3) & ~(size_t) 3);

    std::vector<juce::uint8> newCmap;
    put16 (newCmap, cmap.u16 (0));
    put16 (newCmap, (juce::uint32) numSubtables + 1);
    for (size_t i = 0; i <= numSubtables; ++i)
    {
        if (i == insertAt)
        {
            put16 (newCmap, 3);
            put16 (newCmap, 10);
            put32 (newCmap, newSubtableAt);
        }
        if (i < numSubtables)
        {
            put16 (newCmap, cmap.u16 (4 + 8 * i));
            put16 (newCmap, cmap.u16 (6 + 8 * i));
            put32 (newCmap, cmap.u32 (8 + 8 * i) + 8);
        }
    }
    newCmap.insert (newCmap.end(), cmap.data + oldHeader, cmap.data + cmap.size);
    newCmap.resize (newSubtableAt, 0);
    newCmap.insert (newCmap.end(), format13.begin(), format13.end());

    // The new map goes at the end of the file (4-byte aligned) and the table
    // record points at it; the old map stays where it was, unused.
    const auto newCmapAt = (size + 3) & ~(size_t) 3;
    result.setSize (newCmapAt, true);
    result.append (newCmap.data(), newCmap.size());

    auto* bytes = static_cast<juce::uint8*> (result.getData());
    const auto write32 = [bytes] (size_t at, juce::uint32 value)
    {
        for (size_t b = 0; b < 4; ++b)
            bytes[at + b] = (juce::uint8) (value >> (24 - 8 * b));
    };
    write32 (record + 4, checksum (newCmap));
    write32 (record + 8, (juce::uint32) newCmapAt);
    write32 (record + 12, (juce::uint32) newCmap.size());
    return result;
}
