#include "OnScreenStart.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace OrbTest
{
namespace
{
// Windows may vanish while they are looked at, which only means they are gone.
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

class ScopedLenientErrors
{
public:
    explicit ScopedLenientErrors (Display* d) : display (d), previous (XSetErrorHandler (ignoreErrors)) {}

    ~ScopedLenientErrors()
    {
        XSync (display, False);
        XSetErrorHandler (previous);
    }

    ScopedLenientErrors (const ScopedLenientErrors&) = delete;
    ScopedLenientErrors& operator= (const ScopedLenientErrors&) = delete;

private:
    Display* display;
    XErrorHandler previous;
};

// One 32-bit value of a window's property; 0 when it has none.
long readCardinal (Display* display, Window window, const char* property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long value = 0;

    if (XGetWindowProperty (display, window, XInternAtom (display, property, False), 0, 1, False, type,
                            &actualType, &format, &count, &remaining, &data) == Success
        && data != nullptr && format == 32 && count == 1)
        value = *reinterpret_cast<long*> (data);

    if (data != nullptr)
        XFree (data);
    return value;
}

long ownerOf (Display* display, Window window) { return readCardinal (display, window, "_NET_WM_PID", XA_CARDINAL); }

std::vector<Window> childrenOf (Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;

    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
        result.assign (children, children + count);

    if (children != nullptr)
        XFree (children);
    return result;
}

bool isViewable (Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Where the window manager keeps the focus while none of its windows has it (its
// own hidden window), or the server's own resting place without a window manager.
// The window manager takes it back there whenever it finds the focus on no window.
Window restingFocus (Display* display)
{
    const auto manager = (Window) readCardinal (display, DefaultRootWindow (display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return manager != 0 && isViewable (display, manager) ? manager : PointerRoot;
}

// A program killed by its test may stay a zombie for a while; its connection is
// closed all the same, and the server is about to remove its windows.
bool hasEnded (long pid)
{
    if (kill ((pid_t) pid, 0) != 0)
        return errno == ESRCH;

    std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
    std::string line;
    std::getline (stat, line);
    const auto nameEnd = line.rfind (')');
    return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'Z';
}

// Top-level windows still on screen whose program has ended: the server has yet to
// notice. A window manager's frame holds the program's window one level down.
std::vector<Window> windowsOfEndedPrograms (Display* display)
{
    const ScopedLenientErrors lenient (display);
    std::vector<Window> left;

    for (const auto topLevel : childrenOf (display, DefaultRootWindow (display)))
    {
        if (! isViewable (display, topLevel))
            continue;

        auto candidates = childrenOf (display, topLevel);
        candidates.insert (candidates.begin(), topLevel);
        for (const auto window : candidates)
            if (const auto pid = ownerOf (display, window); pid > 0 && hasEnded (pid))
            {
                left.push_back (topLevel);
                break;
            }
    }

    return left;
}

class OnScreenStart : public ::testing::EmptyTestEventListener
{
public:
    explicit OnScreenStart (Display* d) : display (d) {}
    ~OnScreenStart() override { XCloseDisplay (display); }

    OnScreenStart (const OnScreenStart&) = delete;
    OnScreenStart& operator= (const OnScreenStart&) = delete;

    void OnTestStart (const ::testing::TestInfo&) override
    {
        waitForEndedProgramsWindowsToGo();

        // Moved after the windows are gone, so no window of theirs is entered on the way.
        const ScopedLenientErrors lenient (display);
        const auto screen = DefaultScreen (display);
        XWarpPointer (display, None, RootWindow (display, screen), 0, 0, 0, 0,
                      DisplayWidth (display, screen) - 1, DisplayHeight (display, screen) - 1);
        XSetInputFocus (display, restingFocus (display), RevertToPointerRoot, CurrentTime);
    }

private:
    void waitForEndedProgramsWindowsToGo() const
    {
        // A bound only for a server that never catches up: the wait ends as soon as
        // the windows are gone.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        auto left = windowsOfEndedPrograms (display);

        while (! left.empty() && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            left = windowsOfEndedPrograms (display);
        }

        for (const auto window : left)
            std::fprintf (stderr, "A window of an ended program is still on screen: 0x%lx\n", (unsigned long) window);
    }

    Display* display;
};
} // namespace

void installOnScreenStart()
{
    if (auto* display = XOpenDisplay (nullptr))
        ::testing::UnitTest::GetInstance()->listeners().Append (new OnScreenStart (display));
}
} // namespace OrbTest
