#pragma once

#include <optional>
#include <string>

// Looks at other programs' windows on the display as a window manager's client
// would (the X11 interfaces stay inside X11WindowProbe.cpp: their names clash with
// JUCE's).
namespace X11WindowProbe
{
struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
};

// The minimum and maximum size a window asks of the window manager, if it gives both.
struct SizeLimits
{
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

// The viewable window titled `title`, 0 while there is none.
unsigned long findViewableWindow (const std::string& title);

// Its size and its position on the screen.
std::optional<Geometry> getGeometry (unsigned long window);

// Whether anything has been drawn at its centre yet (an unpainted window is black).
bool hasPaintedItsCentre (unsigned long window);

// From its size hints (WM_NORMAL_HINTS); empty when they lack the minimum or the maximum.
std::optional<SizeLimits> getSizeLimits (unsigned long window);

// Asks for a new position and size, as `xdotool windowsize` or a drag by the user
// does: the window manager decides what becomes of it.
void requestBounds (unsigned long window, const Geometry& bounds);
} // namespace X11WindowProbe
