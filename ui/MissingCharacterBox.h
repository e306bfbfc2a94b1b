#pragma once

#include <juce_core/juce_core.h>

// A copy of the TrueType font `data` whose character map also sends every code
// point the font lacks to its empty box (U+25A1), or to its space when it has no
// box. JUCE 7 would draw the font's missing-glyph shape there, while JUCE 8's
// shaping asserts on a missing glyph: with every character mapped, a name in any
// script shows the same on both, a box per character. The copy is the font
// unchanged when it cannot be read or already maps code points beyond 16 bits.
juce::MemoryBlock withBoxForMissingCharacters (const void* data, size_t size);
