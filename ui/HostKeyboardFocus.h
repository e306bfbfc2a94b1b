#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

// Where a click leaves the X keyboard focus when the editor's window is embedded in
// a host's window. The framework takes the focus on every click in its window; the
// host's toolkit and window manager may move it back to the host's window right
// after, often in two steps (the window manager focuses the host's window, whose
// toolkit then moves the focus to a window of its own). So, for a moment after each
// press and release inside the editor:
// - while the editor wants keys (`wantsKeys`: a dialog or list open, shortcuts on),
//   a focus that went to another window of this process while the pointer is still
//   over the editor is taken back, a few times at most;
// - while it wants none, the focus goes back to the host's window, once, so that
//   the host's own keys (its transport, its shortcuts) keep working.
// A click or key elsewhere is never answered, and the moment is short: after it,
// the host always has the last word.
class HostKeyboardFocus : private juce::MouseListener, private juce::FocusChangeListener, private juce::Timer
{
public:
    HostKeyboardFocus (juce::Component& editor, std::function<bool()> wantsKeys);
    ~HostKeyboardFocus() override;

    // How long after a press or release a focus change counts as the click's.
    static constexpr juce::uint32 settleMs = 500;
    static constexpr int maxTakesPerClick = 3;

    // Settles the focus as after a click: for a change of what the editor wants
    // that no click brought (a dialog or list closed by a key or by itself).
    void watch();

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component*) override;
    void timerCallback() override;

    void settle();

    juce::Component& editor;
    std::function<bool()> wantsKeys;
    juce::uint32 watchStartMs = 0;
    bool settled = true;
    int takesLeft = 0;

    JUCE_DECLARE_NON_COPYABLE (HostKeyboardFocus)
};
