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
//
// Keys a host forwards through the view come with the host holding the focus. They
// never move it: from such a key until the next click in the editor, the editor
// neither takes the focus nor hands it on, and what the key opens gets its keys
// through the view as well (`keysComeThroughView`).
class HostKeyboardFocus : private juce::MouseListener, private juce::FocusChangeListener, private juce::Timer
{
public:
    HostKeyboardFocus (juce::Component& editor, std::function<bool()> wantsKeys);
    ~HostKeyboardFocus() override;

    // The moment after a press or release, counted in turns of a 10 ms timer: half a
    // second on a message thread that keeps up. A thread that stalls (a busy host, a
    // slow build) serves no turns meanwhile, so the click, what it opens and the
    // host's answer to it still fall inside the moment however late they all come.
    static constexpr int tickMs = 10;
    static constexpr int settleTicks = 50;
    static constexpr int maxTakesPerClick = 3;

    // Settles the focus as after a click: for a change of what the editor wants
    // that no click brought (a dialog or list closed by a key or by itself).
    void watch();

    // A key the host forwarded through the view is about to be handled.
    void keyArrivesThroughView();

    // Whether the editor's keys come through the view: it must leave the X focus
    // where it is, and route keys itself to where the focus would be.
    bool keysComeThroughView() const { return throughView; }

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void globalFocusChanged (juce::Component*) override;
    void timerCallback() override;

    void check();
    void settle();

    juce::Component& editor;
    std::function<bool()> wantsKeys;
    int ticks = 0;
    bool settled = true;
    int takesLeft = 0;
    bool throughView = false;

    JUCE_DECLARE_NON_COPYABLE (HostKeyboardFocus)
};
