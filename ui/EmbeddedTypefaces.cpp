/*
 * Builds four typefaces from font data compiled into the binary, each passed through
 * withBoxForMissingCharacters first, and keeps them in one singleton that JUCE deletes at
 * shutdown. Any accessor builds the whole set on its first call, so all four are parsed together
 * and then shared. findEmbeddedTypeface maps a font's typeface name onto one of the four by
 * case-insensitive substring tests, falling back to the medium typeface for any other name.
 */
#include "EmbeddedTypefaces.h"

#include "MissingCharacterBox.h"

#include <BinaryData.h>

namespace
{
juce::Typeface::Ptr makeTypeface (const char* data, int size)
{
    const auto font = withBoxForMissingCharacters (data, (size_t) size);
    // Whatever withBoxForMissingCharacters returns is what JUCE parses; a null pointer results if
    // that data does not parse.
    return juce::Typeface::createSystemTypefaceFor (font.getData(), font.getSize());
}

// The four typefaces live until JUCE shuts down, which releases them before static
// destruction: JUCE's leak checks then find none of their glyphs left over.
class EmbeddedTypefaceSet : public juce::DeletedAtShutdown
{
public:
    // Resets the singleton's instance pointer, so a later getInstance does not see this deleted
    // set.
    ~EmbeddedTypefaceSet() override { clearSingletonInstance(); }

    // Members are initialised in declaration order when getInstance first constructs the set.
    const juce::Typeface::Ptr medium = makeTypeface (BinaryData::MontserratMedium_ttf, BinaryData::MontserratMedium_ttfSize);
    const juce::Typeface::Ptr bold = makeTypeface (BinaryData::MontserratBold_ttf, BinaryData::MontserratBold_ttfSize);
    const juce::Typeface::Ptr light = makeTypeface (BinaryData::MontserratLight_ttf, BinaryData::MontserratLight_ttfSize);
    const juce::Typeface::Ptr jost = makeTypeface (BinaryData::JostBlack_ttf, BinaryData::JostBlack_ttfSize);

    // With false, getInstance may construct a fresh set even after shutdown deleted this one.
    JUCE_DECLARE_SINGLETON (EmbeddedTypefaceSet, false)
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaceSet)
} // namespace

juce::Typeface::Ptr getDefaultTypeface() { return EmbeddedTypefaceSet::getInstance()->medium; }

juce::Typeface::Ptr getBoldTypeface() { return EmbeddedTypefaceSet::getInstance()->bold; }

juce::Typeface::Ptr getLightTypeface() { return EmbeddedTypefaceSet::getInstance()->light; }

juce::Typeface::Ptr getJostTypeface() { return EmbeddedTypefaceSet::getInstance()->jost; }

// The first accessor call builds all four; the others only read the existing set.
void preloadTypefaces()
{
    getDefaultTypeface();
    getLightTypeface();
    getBoldTypeface();
    getJostTypeface();
}

const juce::String& getMontserratFamilyName()
{
    static const juce::String name ("Montserrat");
    return name;
}

const juce::String& getMontserratLightFamilyName()
{
    static const juce::String name ("Montserrat Light");
    return name;
}

const juce::String& getJostFamilyName()
{
    static const juce::String name ("Jost");
    return name;
}

juce::Typeface::Ptr findEmbeddedTypeface (const juce::Font& font)
{
    preloadTypefaces();

    // Lowercased so that matching ignores case: "MONTSERRAT LIGHT" picks the light typeface,
    // "Montserrat" with the bold flag picks bold, and an unrelated name such as "Arial" gets the
    // medium one.
    const auto name = font.getTypefaceName().toLowerCase();

    if (name.contains ("montserrat"))
    {
        if (name.contains ("light"))
            return getLightTypeface();

        return font.isBold() ? getBoldTypeface() : getDefaultTypeface();
    }

    if (name.contains ("jost"))
        return getJostTypeface();

    return getDefaultTypeface();
}

juce::Typeface::Ptr getTypefaceForFontOrDefault (const juce::Font& font)
{
    // Only a null entry in the set fails this test.
    if (auto typeface = findEmbeddedTypeface (font))
        return typeface;

    return getDefaultTypeface();
}
