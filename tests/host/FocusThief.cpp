#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <unistd.h>

// Another program on the display, in a process of its own: a small managed
// top-level window named by its process id (_NET_WM_PID, as toolkits name theirs)
// with an inner window that has no such name, as a toolkit's focus window. Placed
// at the given spot. Prints "ready <top-level id>" once mapped; each line on its
// input then puts the X keyboard focus on the inner window and is answered
// "focused". Ends when its input closes.
int main (int argc, char** argv)
{
    int x = 0, y = 0;
    if (argc < 3 || std::sscanf (argv[1], "%d", &x) != 1 || std::sscanf (argv[2], "%d", &y) != 1)
        return 2;

    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return 1;

    const auto root = DefaultRootWindow (display);
    const auto topLevel = XCreateSimpleWindow (display, root, x, y, 40, 40, 0, 0, 0x336699);
    const auto inner = XCreateSimpleWindow (display, topLevel, 0, 0, 40, 40, 0, 0, 0x336699);

    const long pid = (long) getpid();
    XChangeProperty (display, topLevel, XInternAtom (display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (&pid), 1);
    // Asked for its spot, so the window manager keeps it clear of the others.
    XSizeHints hints {};
    hints.flags = USPosition | PPosition;
    hints.x = x;
    hints.y = y;
    XSetWMNormalHints (display, topLevel, &hints);

    XSelectInput (display, topLevel, StructureNotifyMask);
    XMapWindow (display, inner);
    XMapWindow (display, topLevel);
    for (XEvent event {}; event.type != MapNotify;)
        XNextEvent (display, &event);

    std::printf ("ready %lu\n", (unsigned long) topLevel);
    std::fflush (stdout);

    char line[64];
    while (std::fgets (line, sizeof (line), stdin) != nullptr)
    {
        XSetInputFocus (display, inner, RevertToParent, CurrentTime);
        XSync (display, False);
        std::printf ("focused\n");
        std::fflush (stdout);
    }

    XCloseDisplay (display);
    return 0;
}
