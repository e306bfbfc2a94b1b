#include "GtkPluginHost.h"

#include "GtkLoop.h"
#include "RealInput.h"
#include "X11FocusProbe.h"

#include <gdk/gdkx.h>

using namespace Steinberg;

GtkPluginHost::GtkPluginHost (IPluginFactory& factory)
    : plugin (factory),
      frame ([this] (int width, int height)
             {
                 if (area != nullptr)
                     gtk_widget_set_size_request (area, width, height);
             })
{
    if (! (error = plugin.problem()).empty())
        return;

    plugView = plugin.createEditorView();
    if (plugView == nullptr || plugView->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        error = "the plug-in has no view for an X11 window";
        return;
    }

    ViewRect size;
    if (plugView->getSize (&size) != kResultOk || ! openWindow (size.getWidth(), size.getHeight()))
    {
        error = "the host's window did not open";
        return;
    }

    plugView->setFrame (&frame);
    const auto xid = gdk_x11_window_get_xid (gtk_widget_get_window (area));
    attached = plugView->attached ((void*) xid, kPlatformTypeX11EmbedWindowID) == kResultOk;
    if (! attached)
    {
        error = "the view refused the host's window";
        return;
    }

    // The plug-in's window is mapped and painted, and the window manager done.
    if (! GtkLoop::runUntil ([this] { return X11FocusProbe::childCount (gdk_x11_window_get_xid (gtk_widget_get_window (area))) > 0; }))
        error = "the plug-in made no window inside the host's";
    GtkLoop::runFor (600);
}

bool GtkPluginHost::openWindow (int width, int height)
{
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title (GTK_WINDOW (window), "ORB");
    gtk_window_set_resizable (GTK_WINDOW (window), FALSE);
    gtk_window_move (GTK_WINDOW (window), 100, 100);
    g_signal_connect (window, "key-press-event", G_CALLBACK (onHostKey), this);

    area = gtk_drawing_area_new();
    gtk_widget_set_size_request (area, width, height);
    gtk_container_add (GTK_CONTAINER (window), area);

    // The plug-in's window needs an X window to be the child of.
    gtk_widget_realize (area);
    if (! gdk_window_ensure_native (gtk_widget_get_window (area)))
        return false;

    gtk_widget_show_all (window);
    gtk_window_present (GTK_WINDOW (window));
    return GtkLoop::runUntil ([this] { return gtk_window_is_active (GTK_WINDOW (window)); }, 5000);
}

GtkPluginHost::~GtkPluginHost()
{
    if (plugView != nullptr)
    {
        if (attached)
            plugView->removed();
        plugView->setFrame (nullptr);
        plugView->release();
        plugView = nullptr;
    }

    if (window != nullptr)
        gtk_widget_destroy (window);
    GtkLoop::runFor (100);
}

gboolean GtkPluginHost::onHostKey (GtkWidget*, GdkEventKey* event, gpointer self)
{
    // As a host's transport would: every key is the host's, and GTK does no more.
    const char* name = gdk_keyval_name (event->keyval);
    static_cast<GtkPluginHost*> (self)->keys.push_back (name != nullptr ? name : "?");
    return TRUE;
}

void GtkPluginHost::screenPosition (int& x, int& y) const
{
    int originX = 0, originY = 0;
    gdk_window_get_origin (gtk_widget_get_window (area), &originX, &originY);
    x += originX;
    y += originY;
}

void GtkPluginHost::clickAt (int x, int y)
{
    screenPosition (x, y);
    RealInput::click (x, y);
    GtkLoop::runFor (150);
}

void GtkPluginHost::rightClickAt (int x, int y)
{
    screenPosition (x, y);
    RealInput::rightClick (x, y);
    GtkLoop::runFor (150);
}

void GtkPluginHost::moveTo (int x, int y)
{
    screenPosition (x, y);
    RealInput::moveTo (x, y);
    GtkLoop::runFor (50);
}

bool GtkPluginHost::hostTakesFocus()
{
    auto* topLevel = gtk_widget_get_window (window);
    // The window manager's own take after the click may have come first: the host
    // then holds the focus already, and GDK's second move changes nothing.
    focusSeenAtHost = hostHasFocus();
    gdk_window_add_filter (topLevel, onMarker, this);

    // GDK now and then lets a take pass on a busy machine; the host asks again, as
    // a window manager activating the window again would.
    for (int attempt = 0; attempt < 3 && ! focusSeenAtHost; ++attempt)
    {
        markerSeen = false;
        X11FocusProbe::sendTakeFocus (gdk_x11_window_get_xid (topLevel));
        GtkLoop::runUntil ([this] { return markerSeen; });
    }

    gdk_window_remove_filter (topLevel, onMarker, this);
    return focusSeenAtHost;
}

GdkFilterReturn GtkPluginHost::onMarker (GdkXEvent* native, GdkEvent*, gpointer data)
{
    auto* event = static_cast<XEvent*> (native);
    auto& self = *static_cast<GtkPluginHost*> (data);
    auto* display = gdk_window_get_display (gtk_widget_get_window (self.window));
    const auto topLevelId = gdk_x11_window_get_xid (gtk_widget_get_window (self.window));

    // The server reports the focus arriving at GDK's focus window even when the
    // plug-in takes it back before the marker comes.
    if (event->type == FocusIn && event->xfocus.window != topLevelId
        && X11FocusProbe::parentOf (event->xfocus.window) == topLevelId)
        self.focusSeenAtHost = true;

    if (event->type != ClientMessage
        || event->xclient.message_type != gdk_x11_get_xatom_by_name_for_display (display, X11FocusProbe::takeFocusMarker))
        return GDK_FILTER_CONTINUE;

    // GDK has handled the WM_TAKE_FOCUS before this; once the server has done what
    // GDK asked, the focus is on GDK's focus window unless the plug-in took it back.
    gdk_display_sync (display);
    self.focusSeenAtHost = self.focusSeenAtHost || self.hostHasFocus();
    self.markerSeen = true;
    return GDK_FILTER_REMOVE;
}

bool GtkPluginHost::hostHasFocus() const
{
    const auto topLevelId = gdk_x11_window_get_xid (gtk_widget_get_window (window));
    const auto focus = X11FocusProbe::focusedWindow();
    return focus != topLevelId && X11FocusProbe::parentOf (focus) == topLevelId;
}

bool GtkPluginHost::pluginHasFocus() const
{
    const auto areaId = gdk_x11_window_get_xid (gtk_widget_get_window (area));
    const auto focus = X11FocusProbe::focusedWindow();
    return focus != areaId && X11FocusProbe::isInside (focus, areaId);
}

ScreenArea GtkPluginHost::grab (int x, int y, int width, int height) const
{
    screenPosition (x, y);
    return ScreenArea::grab (x, y, width, height);
}
