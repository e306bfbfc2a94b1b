#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The input and output fader: a transparent track over the level meter, a round
// white thumb with soft shadows, and a 60-pixel text zone below that shows the
// caption, or the value while the fader is moved and for a while after.
class IOVerticalSlider : public juce::Slider
{
public:
    explicit IOVerticalSlider (juce::String caption);
    ~IOVerticalSlider() override;

    void setThumbSize (int size);

    // Advances the text fade after release; called from the editor's frame tick.
    void tick (juce::uint32 nowMs);

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // Geometry of the track zone for the current size and thumb size.
    struct Geometry
    {
        int zone;         // text zone height at the bottom
        int trackZone;    // height above it
        int thumbRadius;  // reported to JUCE
        int top;          // top of the active area
        int sliderHeight; // height of the active area
    };

    Geometry getGeometry() const;

    // Confines the slider's active area to the track zone.
    class IoInteractionLnf : public juce::LookAndFeel_V4
    {
    public:
        int getSliderThumbRadius (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    };

    enum TextState { atRest = 0, moving = 1, holding = 2, valueFadingOut = 3, captionFadingIn = 4 };

    IoInteractionLnf interactionLnf;
    juce::String caption;
    int thumbSize = 16;
    int dragExtent = 500;
    int fineDragExtent = 4000;
    bool showValue = false;
    float textAlpha = 1.0f;
    int textState = atRest;
    juce::uint32 textStateMs = 0;

private:
    void applyDragSensitivity (const juce::MouseEvent&);
    void showValueNow();
};

// A value text such as "-0.0 dB" that rounds to zero from below loses its minus sign.
juce::String stripNegativeZero (juce::String text);
