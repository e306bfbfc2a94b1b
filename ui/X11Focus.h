#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The X keyboard focus, which a plug-in's window embedded in a host's window
// shares with the host: the host's toolkit and window manager move it on their own,
// and the framework's idea of it (Process::isForegroundProcess) only follows its own
// windows. Elsewhere than X11 these do nothing and answer as for a window of its own.
namespace X11Focus
{
// Whether a window of another process holds the focus. A host's windows belong to
// the plug-in's own process; no focus, or a window whose owner is not known, counts
// as no other process.
bool isHeldByAnotherProcess();

// Puts the focus on this peer's window at the server's present time. The framework's
// own request carries the time of the last click, which the server ignores once the
// host has moved the focus after that click.
void take (juce::ComponentPeer&);

// Asks the managed top-level window around this peer's window (the host's window)
// to take the focus back, the way the window manager asks it (WM_TAKE_FOCUS). Does
// nothing for a window that is its own top-level, or a top-level that does not take
// such a request.
void handToTopLevel (juce::ComponentPeer&);

// Put around the framework's own questions to the X server (a peer's isFocused, the
// pointer's position) when they are asked outside its handling of X events (the
// calls above guard themselves). While a question waits for its answer, events that
// reach the framework's connection are read into the client's queue, and the
// connection then no longer wakes the event loop for them: a click would wait for
// the next event. On leaving, the guard has the loop read them.
class ScopedServerQueries
{
public:
    ScopedServerQueries() = default;
    ~ScopedServerQueries();

    JUCE_DECLARE_NON_COPYABLE (ScopedServerQueries)
};
} // namespace X11Focus
