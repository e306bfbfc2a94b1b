// Sees the X11 interfaces, whose names clash with JUCE's; the other such source is FixedSizeWindowHints.cpp.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "X11Focus.h"

#include <algorithm>
#include <vector>

#if JUCE_LINUX || JUCE_BSD
// The framework's event loop, as the VST3 wrapper drives it when a host reports its
// connection ready; JUCE 8 renamed the header.
#if __has_include(<juce_events/native/juce_EventLoopInternal_linux.h>)
#include <juce_events/native/juce_EventLoopInternal_linux.h>
#else
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace
{
// The framework's own connection, so its requests and ours keep their order.
::Display* frameworkDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

::Window windowOf (juce::ComponentPeer& peer) { return (::Window) (juce::pointer_sized_uint) peer.getNativeHandle(); }

::Atom atom (::Display* display, const char* name)
{
    return juce::X11Symbols::getInstance()->xInternAtom (display, name, False);
}

// The 32-bit items of a window's property, empty when it has none.
std::vector<long> readProperty (::Display* display, ::Window window, ::Atom property, ::Atom type)
{
    ::Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (juce::X11Symbols::getInstance()->xGetWindowProperty (display, window, property, 0, 64, False, type, &actualType,
                                                             &format, &count, &remaining, &data)
            == Success
        && data != nullptr)
    {
        if (format == 32)
            items.assign (reinterpret_cast<const long*> (data), reinterpret_cast<const long*> (data) + count);
        juce::X11Symbols::getInstance()->xFree (data);
    }
    return items;
}

// The window's parent, or 0 at the root.
::Window parentOf (::Display* display, ::Window window)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (juce::X11Symbols::getInstance()->xQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        juce::X11Symbols::getInstance()->xFree (children);
    return parent == root ? 0 : parent;
}
} // namespace

X11Focus::ScopedServerQueries::~ScopedServerQueries()
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
        return;

    // Later, not now: the guard may sit inside the framework's handling of an event.
    const auto connection = juce::X11Symbols::getInstance()->xConnectionNumber (display);
    juce::MessageManager::callAsync ([connection]
                                     { juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection); });
}

bool X11Focus::isHeldByAnotherProcess()
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return ! juce::Process::isForegroundProcess();

    const ScopedServerQueries queries;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Window focus = 0;
    int revert = 0;
    juce::X11Symbols::getInstance()->xGetInputFocus (display, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return false;

    // The toolkits name their top-level windows' process; the focus may sit in a
    // window inside one.
    const auto pid = atom (display, "_NET_WM_PID");
    for (auto window = focus; window != 0; window = parentOf (display, window))
        if (const auto owner = readProperty (display, window, pid, XA_CARDINAL); ! owner.empty())
            return owner.front() != (long) getpid();

    return false;
}

void X11Focus::take (juce::ComponentPeer& peer)
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return;

    // The server refuses the focus to a window that is not on screen, and a host
    // that keeps the default error handler would end on that error.
    const ScopedServerQueries queries;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes {};
    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, windowOf (peer), &attributes) != 0
        && attributes.map_state == IsViewable)
    {
        juce::X11Symbols::getInstance()->xSetInputFocus (display, windowOf (peer), RevertToParent, CurrentTime);
        juce::X11Symbols::getInstance()->xFlush (display);
    }
}

void X11Focus::handToTopLevel (juce::ComponentPeer& peer)
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return;

    const ScopedServerQueries queries;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto wmState = atom (display, "WM_STATE");
    const auto protocols = atom (display, "WM_PROTOCOLS");
    const auto takeFocus = atom (display, "WM_TAKE_FOCUS");

    // The window manager marks the windows it manages with WM_STATE.
    auto topLevel = windowOf (peer);
    if (! readProperty (display, topLevel, wmState, wmState).empty())
        return;

    do
        topLevel = parentOf (display, topLevel);
    while (topLevel != 0 && readProperty (display, topLevel, wmState, wmState).empty());

    // No window manager: nothing above is managed, and the root has no such property.
    if (topLevel == 0)
        return;

    const auto accepted = readProperty (display, topLevel, protocols, XA_ATOM);
    if (std::find (accepted.begin(), accepted.end(), (long) takeFocus) == accepted.end())
        return;

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = topLevel;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) takeFocus;
    event.xclient.data.l[1] = CurrentTime;
    juce::X11Symbols::getInstance()->xSendEvent (display, topLevel, False, NoEventMask, &event);
    juce::X11Symbols::getInstance()->xFlush (display);
}
#else
bool X11Focus::isHeldByAnotherProcess() { return ! juce::Process::isForegroundProcess(); }
void X11Focus::take (juce::ComponentPeer& peer) { peer.grabFocus(); }
void X11Focus::handToTopLevel (juce::ComponentPeer&) {}
X11Focus::ScopedServerQueries::~ScopedServerQueries() = default;
#endif
