// Sees the X11 interfaces, whose names clash with JUCE's; the other such source is X11Focus.cpp.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "FixedSizeWindowHints.h"

#if JUCE_LINUX || JUCE_BSD
// One native window's size hints, watched through a display connection of our
// own (the framework reads every event of its own connection), with the fixed size
// written on the framework's connection, after whatever it wrote itself.
struct FixedSizeWindowHints::Watch
{
    Watch (juce::ComponentPeer& peerToHold, ::Display* frameworkDisplay)
        : peer (peerToHold), window ((::Window) (juce::pointer_sized_uint) peerToHold.getNativeHandle()),
          display (frameworkDisplay), x11 (*juce::X11Symbols::getInstance())
    {
        // The framework's display, whatever names it (it falls back on ":0.0"
        // without $DISPLAY).
        own = x11.xOpenDisplay (DisplayString (frameworkDisplay));
        if (own != nullptr)
        {
            x11.xSelectInput (own, window, PropertyChangeMask);
            x11.xFlush (own);
            // The run loop calls every callback it found ready in a round, even one
            // whose watch an earlier callback of the round deleted: this one reaches
            // the watch only while it lives.
            juce::LinuxEventLoop::registerFdCallback (x11.xConnectionNumber (own),
                                                      [alive = std::weak_ptr<Watch*> (self)] (int)
                                                      {
                                                          if (const auto watch = alive.lock())
                                                              (*watch)->readEvents();
                                                      });
        }
        writeHints();
    }

    ~Watch()
    {
        if (own != nullptr)
        {
            juce::LinuxEventLoop::unregisterFdCallback (x11.xConnectionNumber (own));
            x11.xCloseDisplay (own);
        }
    }

    juce::Rectangle<int> getPhysicalBounds() const
    {
        return juce::Desktop::getInstance().getDisplays().logicalToPhysical (peer.getBounds());
    }

    void readEvents()
    {
        bool hintsChanged = false;
        while (x11.xPending (own) > 0)
        {
            XEvent event;
            x11.xNextEvent (own, &event);
            hintsChanged |= event.type == PropertyNotify && event.xproperty.window == window
                            && event.xproperty.atom == XA_WM_NORMAL_HINTS;
        }

        if (hintsChanged && ! hintsHoldSize())
            writeHints();
    }

    // Whether the hints on the server say minimum = maximum = the window's size.
    bool hintsHoldSize() const
    {
        ::Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        if (x11.xGetWindowProperty (own, window, XA_WM_NORMAL_HINTS, 0, 18, False, XA_WM_SIZE_HINTS, &type, &format,
                                    &count, &remaining, &data)
                != Success
            || data == nullptr)
            return false;

        // Flags, then the position and size, then the minimum and maximum size.
        const auto* fields = reinterpret_cast<const long*> (data);
        const auto size = getPhysicalBounds();
        const bool holds = format == 32 && count >= 9 && (fields[0] & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize)
                           && fields[5] == size.getWidth() && fields[6] == size.getHeight()
                           && fields[7] == size.getWidth() && fields[8] == size.getHeight();
        x11.xFree (data);
        return holds;
    }

    void writeHints()
    {
        const auto bounds = getPhysicalBounds();
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (auto* hints = x11.xAllocSizeHints())
        {
            // The framework's own position and size stay as they were.
            hints->flags = USPosition | USSize | PMinSize | PMaxSize;
            hints->x = bounds.getX();
            hints->y = bounds.getY();
            hints->width = hints->min_width = hints->max_width = bounds.getWidth();
            hints->height = hints->min_height = hints->max_height = bounds.getHeight();
            x11.xSetWMNormalHints (display, window, hints);
            x11.xFree (hints);
            x11.xFlush (display);
        }
    }

    juce::ComponentPeer& peer;
    const ::Window window;
    ::Display* const display;
    juce::X11Symbols& x11;
    ::Display* own = nullptr;
    // What the connection's callback holds instead of the watch: it dies with it.
    const std::shared_ptr<Watch*> self = std::make_shared<Watch*> (this);
};
#else
struct FixedSizeWindowHints::Watch
{
    juce::ComponentPeer& peer;
};
#endif

FixedSizeWindowHints::FixedSizeWindowHints() = default;

FixedSizeWindowHints::~FixedSizeWindowHints() { hold (nullptr); }

void FixedSizeWindowHints::hold (juce::Component* window)
{
    if (window == held)
        return;

    if (held != nullptr)
        held->removeComponentListener (this);

    held = window;

    if (held != nullptr)
        held->addComponentListener (this);

    followPeer();
}

void FixedSizeWindowHints::followPeer()
{
    auto* peer = held != nullptr && held->isOnDesktop() ? held->getPeer() : nullptr;
    if (peer == nullptr)
    {
        watch.reset();
        return;
    }

    if (watch != nullptr && &watch->peer == peer)
        return;

    watch.reset();
#if JUCE_LINUX || JUCE_BSD
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating(); windowSystem != nullptr && windowSystem->getDisplay() != nullptr)
        watch = std::make_unique<Watch> (*peer, windowSystem->getDisplay());
#endif
}

// A new native window when the window goes onto the desktop again.
void FixedSizeWindowHints::componentParentHierarchyChanged (juce::Component&) { followPeer(); }

void FixedSizeWindowHints::componentBeingDeleted (juce::Component&)
{
    watch.reset();
    held = nullptr;
}
