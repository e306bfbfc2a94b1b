/*
 * Opens its own X connection, then creates and maps an override-redirect window; the destructor
 * destroys the window and closes the connection.
 */
#include "ForeignWindow.h"

#include <X11/Xlib.h>

ForeignWindow::ForeignWindow (int x, int y, int width, int height)
{
    auto* d = XOpenDisplay (nullptr);
    if (d == nullptr)
        return;

    // Above every window, and no window manager's business.
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    window = XCreateWindow (d, DefaultRootWindow (d), x, y, (unsigned) width, (unsigned) height, 0, CopyFromParent,
                            InputOutput, DefaultVisual (d, DefaultScreen (d)), CWOverrideRedirect, &attributes);
    XMapRaised (d, window);
    // Waits until the server has handled the map. display is set only after this, so the
    // destructor does nothing when the open failed.
    XSync (d, False);
    display = d;
}

ForeignWindow::~ForeignWindow()
{
    if (auto* d = static_cast<Display*> (display))
    {
        XDestroyWindow (d, window);
        XSync (d, False);
        XCloseDisplay (d);
    }
}
