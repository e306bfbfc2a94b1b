#pragma once

#include <X11/Xlib.h>

// The X keyboard focus and the window tree, seen through a connection of its own
// (X errors there, for a window that is gone, stay harmless).
namespace X11FocusProbe
{
Window focusedWindow();

// The window's parent; None for the root or a window that is gone.
Window parentOf (Window);

// Whether the window is the ancestor or lies anywhere below it.
bool isInside (Window window, Window ancestor);

int childCount (Window);

// The client message a window manager sends a WM_TAKE_FOCUS client when it
// activates the client's window (with CurrentTime as the time), followed by a
// client message of the marker type: the window's owner reads it once it has
// handled the first.
void sendTakeFocus (Window topLevel);
inline constexpr const char* takeFocusMarker = "ORB_TEST_TAKE_FOCUS_HANDLED";
} // namespace X11FocusProbe
