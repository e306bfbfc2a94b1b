#pragma once

#include "SmoothHoverEase.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Invisible button over the maker's logo that toggles the information panel; its
// eased hover amount becomes a faint rounded highlight (LumoraHitboxLNF).
class LumoraPanelToggleHitboxButton : public juce::TextButton,
                                      public SmoothHoverEase
{
public:
    using juce::TextButton::TextButton;

    // Advances the hover ease; called from the editor's frame tick.
    void tick (juce::uint32 nowMs);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
};
