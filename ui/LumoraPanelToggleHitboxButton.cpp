/*
 * Drives the logo button's hover ease: entering or pressing aims it at 1, leaving at 0, and each
 * tick repaints when advanceHover reports a change.
 */
#include "LumoraPanelToggleHitboxButton.h"

void LumoraPanelToggleHitboxButton::tick (juce::uint32 nowMs)
{
    if (advanceHover (nowMs))
        repaint();
}

void LumoraPanelToggleHitboxButton::mouseEnter (const juce::MouseEvent& e)
{
    // The base handler runs first so the button keeps its own hover and press state.
    juce::Button::mouseEnter (e);
    setHoverTarget (1.0f);
}

void LumoraPanelToggleHitboxButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    setHoverTarget (0.0f);
}

void LumoraPanelToggleHitboxButton::mouseDown (const juce::MouseEvent& e)
{
    juce::Button::mouseDown (e);
    setHoverTarget (1.0f);
}

