#pragma once

#include <juce_graphics/juce_graphics.h>

// Ready-made fonts bound to the embedded typefaces, at a height in pixels, and the
// width of a text in them.
//
// ORB builds with JUCE 7 and with JUCE 8, whose font interfaces differ: this file
// pair is the only place that knows (FontMakers.cpp picks by JUCE_MAJOR_VERSION).
// Every font has the metrics JUCE 7 gives, which JUCE 8 keeps as its "legacy"
// metrics, so text looks and measures the same under both. No font falls back to
// system fonts (JUCE 7 cannot): the "WithFallback" makers give the same font as
// their plain twins, and characters a typeface lacks show as its empty box.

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

// The width of `text` laid out on one line in `font`, from the start of its first
// glyph to the end of its last, spaces included.
float getTextWidth (const juce::Font& font, const juce::String& text);
