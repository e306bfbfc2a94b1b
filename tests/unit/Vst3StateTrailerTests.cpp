/*
 * Tests Vst3StateTrailer's two checks on a VST3 state blob. fits decides whether the bytes end in
 * a trailer whose size field fits in the room before it. isReadablePrivateData decides whether the
 * private data is a value tree that reads without running past its bytes or nesting too deep.
 * Helpers build trailers with a chosen size field, build private data from a ValueTree or from raw
 * bytes joined with operator+, and wrap both checks for a MemoryBlock.
 */
#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <cstring>
#include <optional>
#include <string>

#include "Vst3StateTrailer.h"

namespace
{
const std::string identifier = "JUCEPrivateData";

// A state as the framework's VST3 wrapper stores it: the plug-in's bytes, 8 zero
// bytes, the private data, its size (or `sizeField`) and the identifier.
juce::MemoryBlock withTrailer (const std::string& pluginState, const juce::MemoryBlock& privateData,
                               std::optional<juce::uint64> sizeField = {})
{
    juce::MemoryOutputStream out;
    out.write (pluginState.data(), pluginState.size());
    out.writeInt64 (0);
    out.write (privateData.getData(), privateData.getSize());
    // The size field defaults to the real length of the private data; the cases pass other values
    // to probe the edge of what fits.
    out.writeInt64 ((juce::int64) sizeField.value_or (privateData.getSize()));
    out.write (identifier.data(), identifier.size());
    return out.getMemoryBlock();
}

// Copies every byte but the first, so the space before the size field is one byte short.
juce::MemoryBlock withoutFirstByte (const juce::MemoryBlock& block) { return { block.begin() + 1, block.getSize() - 1 }; }

// The identifier's length tells the check how many bytes at the very end belong to the identifier.
bool fits (const juce::MemoryBlock& state) { return Vst3StateTrailer::fits (state.getData(), state.getSize(), identifier.size()); }

// What the wrapper writes: the host's bypass in a tree of its own.
juce::MemoryBlock privateData (bool bypass = true)
{
    juce::MemoryOutputStream out;
    // A tree typed with the identifier and holding one Bypass property, serialised with
    // ValueTree::writeToStream, as the wrapper's own data is.
    juce::ValueTree (identifier.c_str()).setProperty ("Bypass", bypass, nullptr).writeToStream (out);
    return out.getMemoryBlock();
}

// Each int is cast to char, keeping its low byte, so values such as 0xff and 0x80 give those raw
// bytes.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (auto v : values)
    {
        const auto byte = (char) v;
        block.append (&byte, 1);
    }
    return block;
}

// The left operand is taken by value, so a chain such as text ("T") + one + zero appends to a copy
// and leaves every named block unchanged.
juce::MemoryBlock operator+ (juce::MemoryBlock a, const juce::MemoryBlock& b)
{
    a.append (b.getData(), b.getSize());
    return a;
}

juce::MemoryBlock text (const char* s) { return { s, std::strlen (s) + 1 }; } // with its terminator

// Passes the block's pointer and exact size, so a reader that ran past the end would show up under
// a memory checker.
bool readable (const juce::MemoryBlock& data) { return Vst3StateTrailer::isReadablePrivateData (data.getData(), data.getSize()); }
} // namespace

// A trailer counts only when its size field is at most the bytes before the 8 zero bytes.
TEST (Vst3StateTrailer, OnlyASizeThatFitsBeforeItMakesATrailer)
{
    const std::string plugin = "plug-in state";
    const auto data = privateData();
    const auto room = plugin.size() + data.getSize(); // everything before the size field but the 8 zero bytes

    struct Case
    {
        const char* name;
        juce::MemoryBlock state;
        bool fits;
    };
    // With room as the bound, a size of room passes and room + 1 fails; a field whose top bit is
    // set, negative as a signed 64-bit number, must fail as well.
    const Case cases[] = {
        { "as written", withTrailer (plugin, data), true },
        { "size 0", withTrailer (plugin, data, 0), true },
        { "the largest that fits", withTrailer (plugin, data, room), true },
        { "one too many", withTrailer (plugin, data, room + 1), false },
        { "huge", withTrailer (plugin, data, 0xffffffffffffffffull), false },
        { "above 2^63", withTrailer (plugin, data, 0x8000000000000000ull), false },
        { "no room for the zero bytes", withoutFirstByte (withTrailer ("", {})), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fits (c.state), c.fits) << c.name;

    // 8 zero bytes, a 0 size and the identifier: the smallest trailer.
    EXPECT_EQ (withTrailer ("", {}).getSize(), 31u);
    EXPECT_TRUE (fits (withTrailer ("", {})));
    // A null pointer is refused even with a size that would hold the smallest trailer.
    EXPECT_FALSE (Vst3StateTrailer::fits (nullptr, 31, identifier.size()));
}

TEST (Vst3StateTrailer, PrivateDataIsReadOnlyWhenTheReaderTakesItSafely)
{
    // Trees as the framework writes them, with every kind of value, pass.
    EXPECT_TRUE (readable (privateData (true)));
    EXPECT_TRUE (readable (privateData (false)));
    {
        juce::ValueTree tree ("T");
        // 1 << 40 needs more than 32 bits, so the tree stores it as a 64-bit int.
        tree.setProperty ("int", 7, nullptr).setProperty ("int64", (juce::int64) 1 << 40, nullptr);
        tree.setProperty ("double", 0.5, nullptr).setProperty ("text", juce::String::fromUTF8 ("t\xc3\xa9xt"), nullptr);
        tree.setProperty ("array", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } }, nullptr);
        tree.setProperty ("binary", juce::MemoryBlock ("\0\1\2", 3), nullptr).setProperty ("void", {}, nullptr);
        tree.appendChild (juce::ValueTree ("Child").setProperty ("x", 1, nullptr), nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        EXPECT_TRUE (readable (out.getMemoryBlock()));
    }

    // Compressed ints: a length byte (sign bit, 0 to 4 bytes), then the bytes, little-endian.
    const auto zero = bytes ({ 0 });
    // A length byte of 1, then the single byte 1: the value 1.
    const auto one = bytes ({ 1, 1 });
    const auto boolTrue = bytes ({ 1, 1, 2 }); // a value of 1 byte: the true marker

    struct Case
    {
        const char* name;
        juce::MemoryBlock data;
    };
    // Each block is cut short, holds a count or length larger than the bytes that follow, is
    // negative, or holds text that is not UTF-8; the reader must reject all of them.
    const Case refused[] = {
        { "nothing", {} },
        { "an empty type", text ("") + zero + zero },
        { "an unterminated type", juce::MemoryBlock ("JUCEPrivateData", 15) },
        { "a type that is not UTF-8", text ("\xc3\x28") + zero + zero },
        { "a property count the bytes cannot hold", text ("T") + bytes ({ 4, 0xff, 0xff, 0xff, 0x7f }) + zero },
        { "a negative property count", text ("T") + bytes ({ 0x81, 1 }) + zero },
        { "the lowest int as a count", text ("T") + bytes ({ 0x84, 0, 0, 0, 0x80 }) + zero },
        { "a count of more than 4 bytes", text ("T") + bytes ({ 5, 1, 0, 0, 0, 0 }) + zero },
        { "a count cut short", text ("T") + bytes ({ 4, 1 }) },
        { "an empty property name", text ("T") + one + text ("") + boolTrue + zero },
        { "a property without its value", text ("T") + one + text ("Bypass") },
        { "a child count the bytes cannot hold", text ("T") + zero + bytes ({ 4, 0, 0, 0, 0x40 }) },
        { "a missing child count", text ("T") + zero },
        { "an int cut short", text ("T") + one + text ("p") + bytes ({ 1, 5, 1, 7, 0 }) + zero },
        { "a double cut short", text ("T") + one + text ("p") + bytes ({ 1, 9, 4, 0, 0, 0, 0 }) + zero },
        { "a string longer than the data", text ("T") + one + text ("p") + bytes ({ 2, 0, 1, 5, 'a', 0 }) + zero },
        { "a string that is not UTF-8", text ("T") + one + text ("p") + bytes ({ 1, 3, 5, 0xff, 0 }) + zero },
        { "binary data longer than the data", text ("T") + one + text ("p") + bytes ({ 4, 0, 0, 0, 0x10, 8, 1 }) + zero },
        { "an array count the bytes cannot hold", text ("T") + one + text ("p") + bytes ({ 1, 2, 7, 4, 0xff, 0xff, 0xff, 0x7f }) + zero },
        { "an unknown type longer than the data", text ("T") + one + text ("p") + bytes ({ 1, 9, 42 }) + zero },
    };
    for (const auto& c : refused)
        EXPECT_FALSE (readable (c.data)) << c.name;

    // Nesting is limited: children, and arrays in values.
    const auto nestedChildren = [&] (int depth)
    {
        juce::MemoryBlock data;
        for (int i = 0; i < depth; ++i)
            data = data + text ("T") + zero + (i + 1 < depth ? one : zero);
        return data;
    };
    EXPECT_TRUE (readable (nestedChildren (8)));
    // Eight levels pass and nine are refused.
    EXPECT_FALSE (readable (nestedChildren (9)));
}
