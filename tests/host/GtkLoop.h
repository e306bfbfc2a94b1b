#pragma once

#include <functional>

// Runs GLib's main loop, the one GTK and the hosted plug-in share, from a test.
namespace GtkLoop
{
void runFor (int milliseconds);

// Runs the loop until the condition holds; false when the time passes first. A busy
// machine takes its time, so checks wait for their result instead of a fixed time.
bool runUntil (const std::function<bool()>& condition, int timeoutMs = 2000);
} // namespace GtkLoop
