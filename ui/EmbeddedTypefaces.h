#pragma once

#include <juce_graphics/juce_graphics.h>

// The four typefaces compiled into the module, each parsed once per process and
// shared by every font that uses it.
juce::Typeface::Ptr getDefaultTypeface(); // Montserrat Medium
juce::Typeface::Ptr getBoldTypeface();    // Montserrat Bold
juce::Typeface::Ptr getLightTypeface();   // Montserrat Light
juce::Typeface::Ptr getJostTypeface();    // Jost Black

// Forces the four typefaces into existence (paint code calls it before drawing text).
void preloadTypefaces();

const juce::String& getMontserratFamilyName();
const juce::String& getMontserratLightFamilyName();
const juce::String& getJostFamilyName();

// Maps any requested font onto an embedded typeface by its family name and style.
juce::Typeface::Ptr findEmbeddedTypeface (const juce::Font& font);

// What the toolkit's look-and-feels answer to JUCE's typeface requests: the
// embedded match, or Montserrat Medium when there is none.
juce::Typeface::Ptr getTypefaceForFontOrDefault (const juce::Font& font);
