#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Tells the window manager that a top-level window has one size: its own.
//
// JUCE (7.0.5) on X11 rewrites a window's size hints whenever it places the window
// (on every move or resize, and again before the first paint after an idle spell),
// with the position and size only: the minimum and maximum that a window which is
// not resizable must carry are lost, and the window manager then lets a drag or
// any client resize it. This watches the window's size hints from a connection of
// its own and restates minimum = maximum = the window's size whenever they change
// without them. Elsewhere than X11 it does nothing.
class FixedSizeWindowHints : private juce::ComponentListener
{
public:
    FixedSizeWindowHints();
    ~FixedSizeWindowHints() override;

    // Holds this top-level component's window from now on; null lets go.
    void hold (juce::Component* window);

private:
    struct Watch;

    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void followPeer();

    juce::Component* held = nullptr;
    std::unique_ptr<Watch> watch;

    JUCE_DECLARE_NON_COPYABLE (FixedSizeWindowHints)
};
