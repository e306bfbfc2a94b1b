#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Calls back when a component stops showing: when it or any of its parents is
// hidden, or it leaves its window. Controls use it to drop state that must not
// outlive their time on screen (an open gesture, a hover).
class ShowingWatcher : private juce::ComponentMovementWatcher
{
public:
    ShowingWatcher (juce::Component& toWatch, std::function<void()> onStoppedShowing);

private:
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;

    juce::Component& watched;
    std::function<void()> stoppedShowing;
};
