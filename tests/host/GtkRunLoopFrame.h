#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <functional>
#include <vector>

// The frame a GTK host gives a plug-in's view: it resizes the host's widget when
// the view asks, and is the host's run loop on Linux, serving the plug-in's file
// descriptors and timers from GLib's main loop (the one GTK runs).
class GtkRunLoopFrame : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop
{
public:
    // Called with the new size before the view hears of it through onSize.
    explicit GtkRunLoopFrame (std::function<void (int width, int height)> resizeWidget);
    ~GtkRunLoopFrame();

    GtkRunLoopFrame (const GtkRunLoopFrame&) = delete;
    GtkRunLoopFrame& operator= (const GtkRunLoopFrame&) = delete;

    // Steinberg::IPlugFrame
    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    // Steinberg::Linux::IRunLoop
    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    // Steinberg::FUnknown (both bases share it); the host owns the frame.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

    // How many file descriptors and timers the plug-in has registered now.
    size_t watchedDescriptors() const { return watches.size(); }
    size_t runningTimers() const { return timers.size(); }

    // What a GLib source calls back; public for the C callbacks only.
    struct Watch
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
        unsigned sourceId;
    };
    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        unsigned sourceId;
    };

private:
    std::function<void (int, int)> resizeWidget;
    std::vector<Watch*> watches;
    std::vector<Timer*> timers;
    Steinberg::uint32 references = 1;
};
