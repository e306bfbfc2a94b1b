#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob without a text box: 500 pixels of drag sweep the whole range,
// 4000 while Shift is held.
class InteractiveSlider : public juce::Slider
{
public:
    InteractiveSlider();

    void mouseDrag (const juce::MouseEvent&) override;

    int dragExtent = 500;
    int fineDragExtent = 4000;
};
