#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A vertical level bar behind a fader. It pulls its level from a callback on every
// tick, rises with a 50 ms and falls with a 200 ms time constant, drops to zero
// after three quiet, inactive ticks, turns red in its top 16 pixels and repaints
// only on a visible change, and then only the rows around the moving top (each
// repaint also redraws whatever lies behind and over the meter). It never takes
// the mouse.
class SimpleVUMeter : public juce::Component
{
public:
    SimpleVUMeter();

    bool hitTest (int x, int y) override;

    void setSources (std::function<float()> level, std::function<bool()> active);
    void clearSources();

    // Reads the clock itself; called from the editor's timer.
    void tick();

    void paint (juce::Graphics&) override;

    std::function<float()> levelSource;
    std::function<bool()> activeSource;
    juce::uint32 lastTickMs = 0;
    int silentTicks = 3;
    float level = 0.0f;
    float displayedLevel = 0.0f;
    float lastRepaintedLevel = -1.0f;

private:
    // The displayed levels painted since the last repaint request: with that
    // request's level, the bars whose pixels the meter may show now.
    juce::Range<float> paintedLevels;

    // The part of the meter whose pixels may differ between the bars of two
    // displayed levels (a negative `from` means nothing was drawn before).
    juce::Rectangle<int> changedArea (float from, float to) const;
    void resetBallistics (juce::uint32 tickMs);
    // The drawn bar's height for a displayed level; 0 when no bar is drawn.
    float barHeightFor (float shownLevel) const;
};
