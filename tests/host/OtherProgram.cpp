/*
 * Runs the focus-thief program as a child process with its stdin and stdout piped and talks to it
 * in newline-ended lines. The constructor waits for a "ready <window id>" line; takeFocus writes a
 * newline and expects "focused" back. holdsFocus asks the X server where the focus is.
 */
#include "OtherProgram.h"

#include "X11FocusProbe.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

OtherProgram::OtherProgram (int x, int y)
{
    const auto xText = std::to_string (x), yText = std::to_string (y);
    gchar* argv[] { const_cast<gchar*> (ORB_FOCUS_THIEF), const_cast<gchar*> (xText.c_str()),
                    const_cast<gchar*> (yText.c_str()), nullptr };
    GError* failure = nullptr;
    // G_SPAWN_DO_NOT_REAP_CHILD leaves the child for the destructor's waitpid; the child's stdin
    // and stdout come back as input and output.
    if (! g_spawn_async_with_pipes (nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &input,
                                    &output, nullptr, &failure))
    {
        error = failure != nullptr ? failure->message : "it did not start";
        g_clear_error (&failure);
        return;
    }

    const auto ready = readLine();
    if (ready.rfind ("ready ", 0) != 0)
    {
        error = "it did not map its window";
        return;
    }
    // The decimal text after "ready " is the top-level window id; std::stoul throws if it is not a
    // number.
    topLevel = (Window) std::stoul (ready.substr (6));
}

OtherProgram::~OtherProgram()
{
    // The child's stdin is closed before waitpid, which blocks until the child exits.
    if (input >= 0)
        close (input);
    if (pid != 0)
    {
        waitpid (pid, nullptr, 0);
        g_spawn_close_pid (pid);
    }
    if (output >= 0)
        close (output);
}

bool OtherProgram::takeFocus()
{
    return error.empty() && write (input, "\n", 1) == 1 && readLine() == "focused";
}

bool OtherProgram::holdsFocus() const
{
    return topLevel != None && X11FocusProbe::isInside (X11FocusProbe::focusedWindow(), topLevel);
}

// One line of its answer, waiting two seconds at most.
std::string OtherProgram::readLine()
{
    std::string line;
    pollfd ready { output, POLLIN, 0 };
    char c = 0;
    // Each character waits up to 2000 ms. A timeout, end of file or newline ends the line, which
    // comes back without the newline and may be partial.
    while (poll (&ready, 1, 2000) == 1 && read (output, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}
