#pragma once

// The pointer of the X display, driven as a person's mouse would be (through the
// X server's test extension), so clicks reach a plug-in's own embedded window
// that the host's JUCE cannot dispatch to.
namespace PointerClicks
{
// Moves the pointer to the screen position; false when there is no display.
bool moveTo (int x, int y);

// A left press and release at the screen position.
bool clickAt (int x, int y);
} // namespace PointerClicks
