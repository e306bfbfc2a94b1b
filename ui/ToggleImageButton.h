#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toggle button drawn as a picture per toggle state, optionally only while pressed.
class ToggleImageButton : public juce::Button
{
public:
    explicit ToggleImageButton (const juce::String& name);

    // Also becomes the off picture while that has none.
    void setOnImage (juce::Image image);
    void setDrawOnlyWhenDown (bool shouldDrawOnlyWhenDown);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image onImage;
    juce::Image offImage;
    bool drawOnlyWhenDown = false;
};
