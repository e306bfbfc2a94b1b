#pragma once

#include <juce_core/juce_core.h>

// A hover amount that eases toward 0 or 1 over 150 ms along a smooth step,
// advanced by its owner's per-frame tick.
struct SmoothHoverEase
{
    // Starts a new ease from the current amount.
    void setHoverTarget (float target);

    // Back to no hover at once, with no ease running.
    void resetHover();

    // Advances a running ease; true when the amount was updated (the owner repaints).
    bool advanceHover (juce::uint32 nowMs);

    float hoverAmount = 0.0f;
    float hoverStart = 0.0f;
    float hoverTarget = 0.0f;
    juce::uint32 hoverStartMs = 0;
    bool hoverAnimating = false;
};

// 3a² - 2a³ of a clamped to 0..1.
float smoothStep (float a);
