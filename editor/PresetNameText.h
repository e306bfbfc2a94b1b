#pragma once

#include <juce_graphics/juce_graphics.h>

// The text of the preset name button: the name between two spaces, with " *"
// before the closing space while the slot is modified (" Lead * "). A name too
// wide for `width` pixels in `font` loses characters from its end and gets "…"
// instead, so the modified mark always stays visible.
juce::String makePresetNameText (const juce::String& name, bool modified, const juce::Font& font, int width);
