#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Look-and-feels that only the editor installs; kept here so they can be tested
// on their own.

// A dark rounded fill for an otherwise invisible button: eased on a panel-toggle
// hitbox, on while highlighted or down on any other button. No text.
class LumoraHitboxLNF : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

// The small white knobs: a light disc with a dark pointer dot that points straight
// up in the middle of the rotary range.
class LumoraWhiteSmallKnobVectorLNF : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
};
