#pragma once

#include <juce_graphics/juce_graphics.h>

// A rectangle with a chosen set of rounded corners; square when the corner size is
// not positive or no corner is rounded.
juce::Path makeRoundedShape (juce::Rectangle<float> area, float cornerSize,
                             bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);
