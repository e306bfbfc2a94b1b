#pragma once

#include <juce_graphics/juce_graphics.h>

// The blurred shadow of one rounded rectangle of width x height (at least 1 each),
// inside a transparent margin of max(2 * radius + 6, 6) pixels on every side.
juce::Image makeShadowImage (int width, int height, float cornerSize, juce::Colour colour, int radius);

// The same image from a process-wide cache, built on the first request of its key
// (size, corner size in hundredths, radius, colour). Valid until the module unloads.
const juce::Image& getCachedShadowImage (int width, int height, float cornerSize, juce::Colour colour, int radius);

// How many shadow images the cache holds.
size_t getNumCachedShadowImages();

// Composites the shadow of `area` grown by `spread` and moved down by `offsetY`.
// The image is drawn as a mask: the shadow takes its colour from the current brush
// and only the alpha of `colour` shapes it.
void drawSoftShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, juce::Colour colour,
                     int radius, float spread, float offsetY);
