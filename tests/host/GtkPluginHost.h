#pragma once

#include "GtkRunLoopFrame.h"
#include "PluginInstance.h"
#include "ScreenPixels.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

// A GTK 3 host's plug-in window, as a host such as a DAW makes it: a top-level
// window managed by the window manager, holding a widget with a native X window of
// its own into which the plug-in's view is attached as a child X window. The
// plug-in runs on GTK's main loop through the frame's run loop. The top-level has
// the host's own key handler, which keeps every key that reaches it.
//
// Positions are in the plug-in's window, from its top-left corner.
class GtkPluginHost
{
public:
    explicit GtkPluginHost (Steinberg::IPluginFactory& factory);
    ~GtkPluginHost();

    GtkPluginHost (const GtkPluginHost&) = delete;
    GtkPluginHost& operator= (const GtkPluginHost&) = delete;

    // Empty once the view is attached and shown, else why it is not.
    const std::string& problem() const { return error; }

    Steinberg::IPlugView& view() { return *plugView; }

    // Real input (XTest); each click is followed by ~150 ms of the loop, enough for
    // the plug-in to have handled it.
    void clickAt (int x, int y);
    void rightClickAt (int x, int y);
    void moveTo (int x, int y);

    // What GTK does when the window manager activates the host's window again (as it
    // may on any click): the top-level gets WM_TAKE_FOCUS and GDK moves the X
    // keyboard focus to its hidden focus window. True when the focus was seen there,
    // out of the plug-in's window, by the time GDK has handled it (the plug-in may
    // take it back at any moment after, even before GDK reads on).
    bool hostTakesFocus();

    // Whether the X keyboard focus is on the plug-in's window or one inside it.
    bool pluginHasFocus() const;

    // Whether it is on GDK's focus window of the host's top-level.
    bool hostHasFocus() const;

    // The names (GDK key names: "space", "p", "Return") of the keys that reached the
    // host's key handler, in order.
    const std::vector<std::string>& hostKeys() const { return keys; }

    ScreenArea grab (int x, int y, int width, int height) const;

private:
    bool openWindow (int width, int height);
    void screenPosition (int& x, int& y) const;
    static gboolean onHostKey (GtkWidget*, GdkEventKey* event, gpointer self);
    static GdkFilterReturn onMarker (GdkXEvent*, GdkEvent*, gpointer self);

    PluginInstance plugin;
    GtkRunLoopFrame frame;
    Steinberg::IPlugView* plugView = nullptr;
    bool attached = false;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    std::vector<std::string> keys;
    bool markerSeen = false;
    bool focusSeenAtHost = false;
    std::string error;
};
