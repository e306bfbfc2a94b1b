#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look-and-feel: embedded typefaces, and rotary knobs drawn as the
// knob picture turned to the slider's angle.
class PhatLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PhatLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // Null when the picture does not decode; the knobs are then drawn as vectors.
    juce::Image knobImage;
};
