/*
 * Answers every typeface request through the embedded-typeface lookup from EmbeddedTypefaces.h.
 */
#include "LumGlobalLNF.h"

#include "EmbeddedTypefaces.h"

juce::Typeface::Ptr LumGlobalLNF::getTypefaceForFont (const juce::Font& font)
{
    return getTypefaceForFontOrDefault (font);
}
