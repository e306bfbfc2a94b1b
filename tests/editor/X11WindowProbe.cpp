/*
 * Answers questions about another process's window through Xlib. It can find a viewable window by
 * exact title, read its position in root coordinates and its size, and test whether its centre has
 * been painted. It can also read the minimum and maximum sizes the window gives the window
 * manager, and request a move with a resize. Each function opens its own display connection,
 * closed by CloseDisplay when the unique_ptr leaves scope. A failed connection or query gives
 * zero, nullopt or false instead.
 */
#include "X11WindowProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace X11WindowProbe
{
namespace
{
struct CloseDisplay
{
    // This is the deleter for the unique_ptr, so every return path closes the connection.
    void operator() (Display* display) const { XCloseDisplay (display); }
};

// A connection of the probe's own for each question, so nothing is kept in between.
std::unique_ptr<Display, CloseDisplay> openDisplay() { return std::unique_ptr<Display, CloseDisplay> (XOpenDisplay (nullptr)); }

// Errors for windows that vanish while the probe looks at them are answers, not faults.
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

bool isViewableAndTitled (Display* display, Window window, const std::string& title)
{
    XWindowAttributes attributes {};
    // A failed query, as for a window that has gone, counts as no match. Unmapped windows are
    // rejected before their name is read.
    if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;

    // The title is kept as UTF-8 text, which XFetchName does not read.
    XTextProperty name {};
    // The title must match exactly over nitems bytes; the property text is not treated as
    // null-terminated.
    const bool matches = XGetWMName (display, window, &name) != 0 && name.value != nullptr
                         && title == std::string (reinterpret_cast<const char*> (name.value), name.nitems);
    // The property's value is freed whether or not it matched.
    if (name.value != nullptr)
        XFree (name.value);
    return matches;
}

// Depth-first search: a matching child is returned, otherwise its subtree is searched, and the
// loop stops at the first hit.
Window search (Display* display, Window parent, const std::string& title)
{
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned int count = 0;
    // A failed tree query, as for a window that vanished, ends this branch with no match.
    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
        return 0;

    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = isViewableAndTitled (display, children[i], title) ? children[i] : search (display, children[i], title);

    // The child list from XQueryTree is freed even after a match.
    if (children != nullptr)
        XFree (children);
    return found;
}
} // namespace

unsigned long findViewableWindow (const std::string& title)
{
    // The handler applies to the whole process and stays installed, so errors in later probe calls
    // are ignored too.
    XSetErrorHandler (ignoreErrors);
    const auto display = openDisplay();
    return display != nullptr ? search (display.get(), DefaultRootWindow (display.get()), title) : 0;
}

std::optional<Geometry> getGeometry (unsigned long window)
{
    const auto display = openDisplay();
    XWindowAttributes attributes {};
    Window child = 0;
    Geometry geometry;
    // The attributes give the position relative to the parent, for example a window manager frame,
    // so the origin is translated to root coordinates instead.
    if (display == nullptr || XGetWindowAttributes (display.get(), window, &attributes) == 0
        || XTranslateCoordinates (display.get(), window, DefaultRootWindow (display.get()), 0, 0, &geometry.x, &geometry.y, &child) == 0)
        return std::nullopt;

    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

bool hasPaintedItsCentre (unsigned long window)
{
    const auto display = openDisplay();
    XWindowAttributes attributes {};
    if (display == nullptr || XGetWindowAttributes (display.get(), window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;

    // The probe samples a 16 by 16 block around the centre. For a 512 by 528 window it starts at
    // (248, 256).
    auto* image = XGetImage (display.get(), window, attributes.width / 2 - 8, attributes.height / 2 - 8, 16, 16, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;

    bool painted = false;
    for (int y = 0; y < 16 && ! painted; ++y)
        for (int x = 0; x < 16 && ! painted; ++x)
            painted = (XGetPixel (image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage (image);
    return painted;
}

std::optional<SizeLimits> getSizeLimits (unsigned long window)
{
    const auto display = openDisplay();
    XSizeHints hints {};
    long supplied = 0;
    // Both a minimum and a maximum size must be supplied; a window giving only one yields nullopt.
    if (display == nullptr || XGetWMNormalHints (display.get(), window, &hints, &supplied) == 0
        || (hints.flags & (PMinSize | PMaxSize)) != (PMinSize | PMaxSize))
        return std::nullopt;

    return SizeLimits { hints.min_width, hints.min_height, hints.max_width, hints.max_height };
}

void requestBounds (unsigned long window, const Geometry& bounds)
{
    const auto display = openDisplay();
    if (display == nullptr)
        return;

    XMoveResizeWindow (display.get(), window, bounds.x, bounds.y, (unsigned int) bounds.width, (unsigned int) bounds.height);
    // XSync flushes the request and waits for the server before the connection closes on return.
    XSync (display.get(), False);
}
} // namespace X11WindowProbe
