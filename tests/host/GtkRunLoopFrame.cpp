/*
 * Serves the plug-in's IPlugFrame and Linux IRunLoop on GLib's default loop. Each registered
 * descriptor or timer becomes a heap record in watches or timers, holding a reference to its
 * handler and its GLib source id. Unregistering the handler, or destroying the frame, removes the
 * source, releases the reference and frees the record. resizeView resizes the host widget before
 * the view is told.
 */
#include "GtkRunLoopFrame.h"

#include <glib-unix.h>

#include <algorithm>

using namespace Steinberg;

namespace
{
// The watch and timer records go when the plug-in unregisters, which it may do from
// inside the callback: the callbacks copy what they need before calling it.
gboolean onDescriptorReady (gint, GIOCondition, gpointer data)
{
    const auto watch = *static_cast<GtkRunLoopFrame::Watch*> (data);
    // The added reference keeps the handler alive through onFDIsSet, even if it unregisters itself
    // there and the frame drops its own reference.
    watch.handler->addRef();
    watch.handler->onFDIsSet (watch.fd);
    watch.handler->release();
    return G_SOURCE_CONTINUE;
}

gboolean onTimerDue (gpointer data)
{
    auto* handler = static_cast<GtkRunLoopFrame::Timer*> (data)->handler;
    handler->addRef();
    handler->onTimer();
    handler->release();
    return G_SOURCE_CONTINUE;
}

// Removes (and frees) every record of the handler, releasing the frame's reference.
template <typename Record, typename Handler>
void removeRecordsOf (std::vector<Record*>& records, Handler* handler)
{
    // remove_if calls the predicate once per element, so it can free each matching record; erase
    // then drops the dangling pointers. Every record of the handler goes, so a handler registered
    // twice loses both.
    const auto end = std::remove_if (records.begin(), records.end(),
                                     [handler] (Record* record)
                                     {
                                         if (record->handler != handler)
                                             return false;
                                         g_source_remove (record->sourceId);
                                         record->handler->release();
                                         delete record;
                                         return true;
                                     });
    records.erase (end, records.end());
}
} // namespace

GtkRunLoopFrame::GtkRunLoopFrame (std::function<void (int, int)> resize) : resizeWidget (std::move (resize)) {}

// Each pass removes all records of the front record's handler, so both loops end with the lists
// empty.
GtkRunLoopFrame::~GtkRunLoopFrame()
{
    // A plug-in that forgot to unregister must not be called back any more.
    while (! watches.empty())
        removeRecordsOf (watches, watches.front()->handler);
    while (! timers.empty())
        removeRecordsOf (timers, timers.front()->handler);
}

tresult PLUGIN_API GtkRunLoopFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    // The widget is resized first, so the host's area already has the new size when the view's
    // onSize runs.
    resizeWidget (newSize->getWidth(), newSize->getHeight());
    return view->onSize (newSize);
}

tresult PLUGIN_API GtkRunLoopFrame::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;

    handler->addRef();
    auto* watch = new Watch { handler, fd, 0 };
    // The watch pointer is the callback's data, so the record must outlive its source. It is
    // deleted only after g_source_remove.
    watch->sourceId = g_unix_fd_add (fd, (GIOCondition) (G_IO_IN | G_IO_ERR | G_IO_HUP), onDescriptorReady, watch);
    watches.push_back (watch);
    return kResultTrue;
}

tresult PLUGIN_API GtkRunLoopFrame::unregisterEventHandler (Linux::IEventHandler* handler)
{
    removeRecordsOf (watches, handler);
    return kResultTrue;
}

tresult PLUGIN_API GtkRunLoopFrame::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr)
        return kInvalidArgument;

    handler->addRef();
    auto* timer = new Timer { handler, 0 };
    timer->sourceId = g_timeout_add ((guint) milliseconds, onTimerDue, timer);
    timers.push_back (timer);
    return kResultTrue;
}

tresult PLUGIN_API GtkRunLoopFrame::unregisterTimer (Linux::ITimerHandler* handler)
{
    removeRecordsOf (timers, handler);
    return kResultTrue;
}

tresult PLUGIN_API GtkRunLoopFrame::queryInterface (const TUID interfaceId, void** object)
{
    if (FUnknownPrivate::iidEqual (interfaceId, FUnknown_iid) || FUnknownPrivate::iidEqual (interfaceId, IPlugFrame_iid))
        *object = static_cast<IPlugFrame*> (this);
    else if (FUnknownPrivate::iidEqual (interfaceId, Linux::IRunLoop_iid))
        *object = static_cast<Linux::IRunLoop*> (this);
    else
    {
        *object = nullptr;
        return kNoInterface;
    }

    // The caller gets a reference only on success. On kNoInterface, object is set to null.
    addRef();
    return kResultTrue;
}
