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
} // namespace X11Focus
