/*
 * Answers questions about the X keyboard focus and the window tree, over a connection of its own
 * that is opened lazily. queryTree underlies parentOf, isInside and childCount. It swallows the X
 * errors that a vanished window raises, so callers see None or 0 instead. sendTakeFocus imitates a
 * window manager's activation message.
 */
#include "X11FocusProbe.h"

namespace X11FocusProbe
{
namespace
{
Display* display()
{
    static Display* const connection = XOpenDisplay (nullptr);
    return connection;
}

int ignoreErrors (Display*, XErrorEvent*) { return 0; }

// The window's parent and number of children; false when the window is gone.
bool queryTree (Window window, Window& parent, int& children)
{
    auto* d = display();
    if (d == nullptr || window == None || window == PointerRoot)
        return false;

    Window root = None, * list = nullptr;
    unsigned count = 0;
    const auto previous = XSetErrorHandler (ignoreErrors);
    const auto found = XQueryTree (d, window, &root, &parent, &list, &count) != 0;
    // X errors arrive asynchronously. Syncing first makes any error from XQueryTree reach
    // ignoreErrors before the previous handler is restored.
    XSync (d, False);
    XSetErrorHandler (previous);
    if (list != nullptr)
        XFree (list);
    children = (int) count;
    return found;
}
} // namespace

Window focusedWindow()
{
    Window focus = None;
    int revertTo = 0;
    if (auto* d = display())
        XGetInputFocus (d, &focus, &revertTo);
    return focus;
}

Window parentOf (Window window)
{
    Window parent = None;
    int children = 0;
    return queryTree (window, parent, children) ? parent : None;
}

bool isInside (Window window, Window ancestor)
{
    // Walks up through parents until None, which both the root's parent and a vanished window
    // yield.
    for (auto w = window; w != None; w = parentOf (w))
        if (w == ancestor)
            return true;
    return false;
}

int childCount (Window window)
{
    Window parent = None;
    int children = 0;
    return queryTree (window, parent, children) ? children : 0;
}

void sendTakeFocus (Window topLevel)
{
    auto* d = display();
    if (d == nullptr)
        return;

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = topLevel;
    event.xclient.message_type = XInternAtom (d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (d, "WM_TAKE_FOCUS", False);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the window, as a window
    // manager's ClientMessage does.
    XSendEvent (d, topLevel, False, NoEventMask, &event);

    // Events from one connection arrive in the order sent.
    event.xclient.message_type = XInternAtom (d, takeFocusMarker, False);
    XSendEvent (d, topLevel, False, NoEventMask, &event);
    // Flushing sends both messages without waiting for any reply from the server.
    XFlush (d);
}
} // namespace X11FocusProbe
