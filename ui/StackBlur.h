#pragma once

#include <juce_graphics/juce_graphics.h>

// In-place Stack Blur (the published algorithm with its 8-bit multiplier and shift
// tables) over the stored channels of an image: premultiplied ARGB, RGB or a single
// channel. The caller keeps 2 <= radius <= 254 and passes a non-empty image of the
// matching pixel format.
void stackBlurARGB (juce::Image& image, int radius);
void stackBlurRGB (juce::Image& image, int radius);
void stackBlurSingleChannel (juce::Image& image, int radius);
