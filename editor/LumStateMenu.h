#pragma once

#include "BarButton.h"

#include <functional>

// The A/B state menu shown in a call-out box under a slot button: copy to the other
// slot, copy state, paste state, reset to default (EditorSlots.cpp).
class LumStateMenu : public juce::Component
{
public:
    LumStateMenu (const juce::String& firstButtonText, bool canPaste, std::function<void()> copyToOther,
                  std::function<void()> copyState, std::function<void()> pasteState, std::function<void()> reset);

    void paint (juce::Graphics&) override;
    void resized() override;

    BarButton copyToOtherButton, copyButton, pasteButton, resetButton;

private:
    void setupButton (BarButton& button, std::function<void()> action, bool topCorners, bool bottomCorners);
};
