/*
 * Builds the preset button's text by trying the whole padded name, then ever shorter starts of it
 * with an ellipsis, measuring each with getTextWidth until one fits.
 */
#include "PresetNameText.h"

#include "FontMakers.h"

juce::String makePresetNameText (const juce::String& name, bool modified, const juce::Font& font, int width)
{
    const juce::String ending = modified ? " * " : " ";
    const auto fits = [&font, width] (const juce::String& text) { return getTextWidth (font, text) <= (float) width; };

    const auto whole = " " + name + ending;
    if (fits (whole))
        return whole;

    // The longest start of the name that fits with the ellipsis; no space before it.
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    for (auto length = name.length() - 1; length > 0; --length)
    {
        // trimEnd drops a space left at the cut, so "Big Lead" cut to "Big " shows "Big…".
        const auto shortened = " " + name.substring (0, length).trimEnd() + ellipsis + ending;
        if (fits (shortened))
            return shortened;
    }

    return " " + ellipsis + ending;
}
