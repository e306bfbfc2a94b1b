#pragma once

#include <juce_graphics/juce_graphics.h>

// Ready-made fonts bound to the embedded typefaces, at a height in pixels.
//
// JUCE 7 has no FontOptions: the makers return a juce::Font already bound to its
// typeface, and it has no per-font fallback switch, so the "WithFallback" makers
// give the same font as their plain twins. This file is the only place that knows;
// a move to FontOptions changes nothing but it.

// The font of `typeface` at `height`, which then takes the typeface's own name and
// style; when the typeface is null, the family name with the style flags
// (juce::Font::plain, juce::Font::bold). Every font of the interface is made here,
// also those without a maker of their own (the light text of the editor).
juce::Font makeEmbeddedFont (const juce::String& familyName, float height, int styleFlags, juce::Typeface::Ptr typeface);

juce::Font makeRegularFont (float height);
juce::Font makeRegularFontWithFallback (float height);
juce::Font makeBoldFont (float height);
juce::Font makeBoldFontWithFallback (float height);
juce::Font makeJostFont (float height);
