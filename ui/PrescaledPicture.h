#pragma once

#include <juce_graphics/juce_graphics.h>

// A picture that fills an area keeping its aspect ratio
// (juce::RectanglePlacement::fillDestination), resampled once for the area's size
// and then copied: every repaint of a part of the area would otherwise resample
// that part again with a transform. A picture whose shape differs from the
// area's (it overflows the area), or a scaled display (where the copy would lose
// detail), is drawn directly.
class PrescaledPicture
{
public:
    void setPicture (juce::Image source);

    void draw (juce::Graphics& g, juce::Rectangle<int> area);

private:
    juce::Image picture;
    juce::Image prescaled;
};
