/*
 * Drives GLib's default main context from a test: runUntil serves every pending event between
 * checks of its condition, and runFor simply waits out its time.
 */
#include "GtkLoop.h"

#include <glib.h>

namespace GtkLoop
{
namespace
{
void runPending()
{
    while (g_main_context_pending (nullptr))
        g_main_context_iteration (nullptr, FALSE);
}
} // namespace

bool runUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = g_get_monotonic_time() + (gint64) timeoutMs * 1000;
    while (! condition())
    {
        if (g_get_monotonic_time() > end)
            return false;
        runPending();
        g_usleep (1000);
    }
    return true;
}

void runFor (int milliseconds) { runUntil ([] { return false; }, milliseconds); }
} // namespace GtkLoop
