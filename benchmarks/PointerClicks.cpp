// Kept apart from JUCE: the X11 headers' macros clash with JUCE's names.
#include "PointerClicks.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
// Opens a new connection to the default X display for each call, runs the action on it and closes
// it again; when no display opens, the action never runs and the result is false.
template <typename Action>
bool withDisplay (Action action)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    action (display);
    // XSync sends the faked events and waits until the server has handled them before the
    // connection closes.
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
} // namespace

bool PointerClicks::moveTo (int x, int y)
{
    return withDisplay ([=] (Display* d) { XTestFakeMotionEvent (d, -1, x, y, CurrentTime); });
}

bool PointerClicks::clickAt (int x, int y)
{
    return withDisplay ([=] (Display* d)
    {
        XTestFakeMotionEvent (d, -1, x, y, CurrentTime);
        XTestFakeButtonEvent (d, 1, True, CurrentTime);
        XTestFakeButtonEvent (d, 1, False, CurrentTime);
    });
}
