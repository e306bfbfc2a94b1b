#include "FontMakers.h"

#include "EmbeddedTypefaces.h"

juce::Font makeEmbeddedFont (const juce::String& familyName, float height, int styleFlags, juce::Typeface::Ptr typeface)
{
    preloadTypefaces();

    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height);

    return juce::Font (familyName, height, styleFlags);
}

juce::Font makeRegularFont (float height)
{
    return makeEmbeddedFont (getMontserratFamilyName(), height, juce::Font::plain, getDefaultTypeface());
}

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
