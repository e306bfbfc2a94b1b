#pragma once

#include <X11/Xlib.h>

#include <string>

#include <glib.h>

// The focus thief (FocusThief.cpp) run as a program of its own beside the host:
// another X client, in another process, that takes the keyboard focus on cue.
class OtherProgram
{
public:
    // Starts it with its window at this screen spot and waits until it is mapped.
    OtherProgram (int x, int y);
    ~OtherProgram();

    OtherProgram (const OtherProgram&) = delete;
    OtherProgram& operator= (const OtherProgram&) = delete;

    // Empty once its window is mapped, else why it is not.
    const std::string& problem() const { return error; }

    // Puts the focus on its inner window; true once the server has done it.
    bool takeFocus();

    // Whether the focus is on its window or one inside it.
    bool holdsFocus() const;

private:
    std::string readLine();

    GPid pid = 0;
    int input = -1, output = -1;
    Window topLevel = None;
    std::string error;
};
