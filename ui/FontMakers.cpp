/*
 * Makes fonts bound to the embedded typefaces, using FontOptions when JUCE_MAJOR_VERSION is 8 or
 * more and the older Font constructors otherwise. The makers below pass a family name, style and
 * typeface into makeEmbeddedFont, and getTextWidth measures a laid-out line of text.
 */
#include "FontMakers.h"

#include "EmbeddedTypefaces.h"

juce::Font makeEmbeddedFont (const juce::String& familyName, float height, int styleFlags, juce::Typeface::Ptr typeface)
{
    // Makes sure the four embedded typefaces exist before any font refers to them.
    preloadTypefaces();

#if JUCE_MAJOR_VERSION >= 8
    const auto options = typeface != nullptr ? juce::FontOptions (typeface).withHeight (height)
                                             : juce::FontOptions (familyName, height, styleFlags);
    // Legacy metrics match the older layout, and with fallback disabled a missing glyph never
    // pulls in a system font.
    return juce::Font (options.withMetricsKind (juce::TypefaceMetricsKind::legacy).withFallbackEnabled (false));
#else
    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height);

    return juce::Font (familyName, height, styleFlags);
#endif
}

juce::Font makeRegularFont (float height)
{
    return makeEmbeddedFont (getMontserratFamilyName(), height, juce::Font::plain, getDefaultTypeface());
}

// Gives the same font as makeRegularFont.
juce::Font makeRegularFontWithFallback (float height)
{
    return makeRegularFont (height);
}

juce::Font makeBoldFont (float height)
{
    return makeEmbeddedFont (getMontserratFamilyName(), height, juce::Font::bold, getBoldTypeface());
}

juce::Font makeBoldFontWithFallback (float height)
{
    return makeBoldFont (height);
}

juce::Font makeJostFont (float height)
{
    return makeEmbeddedFont (getJostFamilyName(), height, juce::Font::plain, getJostTypeface());
}

float getTextWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // Start index 0 with count -1 covers every glyph, and true counts whitespace, so trailing
    // spaces add width.
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}
