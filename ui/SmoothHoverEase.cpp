/*
 * Eases a hover amount from its current value toward a target over 150 ms; owners set the target
 * when hover changes and call advanceHover each frame.
 */
#include "SmoothHoverEase.h"

#include "MillisecondClock.h"

namespace
{
constexpr float easeMs = 150.0f;
} // namespace

float smoothStep (float a)
{
    a = juce::jlimit (0.0f, 1.0f, a);
    return (3.0f - 2.0f * a) * a * a;
}

void SmoothHoverEase::setHoverTarget (float target)
{
    // Starting from the current amount lets a reversed hover turn back without a jump.
    hoverStart = hoverAmount;
    hoverTarget = juce::jlimit (0.0f, 1.0f, target);
    hoverStartMs = getMillisecondClock();
    hoverAnimating = true;
}

void SmoothHoverEase::resetHover()
{
    hoverAmount = hoverStart = hoverTarget = 0.0f;
    hoverAnimating = false;
}

bool SmoothHoverEase::advanceHover (juce::uint32 nowMs)
{
    if (! hoverAnimating)
        return false;

    // Example: 75 ms in, p is 0.5 and smoothStep gives 0.5, halfway.
    const auto p = juce::jmin (1.0f, (float) (nowMs - hoverStartMs) / easeMs);
    hoverAmount = hoverStart + (hoverTarget - hoverStart) * smoothStep (p);

    if (p >= 1.0f)
    {
        hoverAmount = hoverTarget;
        hoverAnimating = false;
    }

    return true;
}
