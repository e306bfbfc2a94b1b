#include "FontMakers.h"

#include "EmbeddedTypefaces.h"

namespace
{
juce::Font makeFont (const juce::String& familyName, float height, int styleFlags, juce::Typeface::Ptr typeface)
{
    preloadTypefaces();

    // A font built from the typeface takes the typeface's own name and style.
    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height);

    return juce::Font (familyName, height, styleFlags);
}
} // namespace

juce::Font makeRegularFont (float height)
{
    return makeFont (getMontserratFamilyName(), height, juce::Font::plain, getDefaultTypeface());
}

juce::Font makeRegularFontWithFallback (float height)
{
    return makeRegularFont (height);
}

juce::Font makeBoldFont (float height)
{
    return makeFont (getMontserratFamilyName(), height, juce::Font::bold, getBoldTypeface());
}

juce::Font makeBoldFontWithFallback (float height)
{
    return makeBoldFont (height);
}

juce::Font makeJostFont (float height)
{
    return makeFont (getJostFamilyName(), height, juce::Font::plain, getJostTypeface());
}
