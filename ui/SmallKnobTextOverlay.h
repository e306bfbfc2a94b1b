#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The label under a small knob: its caption at rest, the knob's value while it is
// dragged and for 1500 ms after release, then a 150 ms cross-fade back.
class SmallKnobTextOverlay : public juce::Component
{
public:
    SmallKnobTextOverlay();

    void beginValueDisplay();
    void updateValueText();
    void endValueDisplay (juce::uint32 nowMs);
    void tick (juce::uint32 nowMs);

    // The knob's value rounded to an integer, with "%" in percent mode, else "hz".
    juce::String getValueText() const;

    // Caption and value are drawn in Montserrat Medium at 16.
    static juce::Font getTextFont();

    void paint (juce::Graphics&) override;

    enum State { showingCaption = 0, dragging = 1, holding = 2, fadingBack = 3 };
    enum DisplayMode { hertz = 0, percent = 1 };

    juce::Slider* slider = nullptr; // not owned
    juce::String caption;
    juce::String valueText;
    int displayMode = hertz;
    int state = showingCaption;
    float valueAlpha = 0.0f;
    juce::uint32 releaseMs = 0;
    juce::uint32 fadeStartMs = 0;
    float fadeFromAlpha = 1.0f;
};
