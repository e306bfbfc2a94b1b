#pragma once

// Real input on the X display, made by the XTest extension: the server treats it
// as a user's mouse and keyboard, so it reaches whichever window the pointer and the
// keyboard focus pick, also a plug-in's window embedded in a host's. Kept apart from
// JUCE, whose names clash with the X11 headers. Positions are in screen pixels.
namespace RealInput
{
// Whether the display offers XTest (it always does under Xvfb).
bool isAvailable();

void moveTo (int x, int y);
void click (int x, int y);
void rightClick (int x, int y);

// Types plain text: letters, digits and spaces (Shift for capitals).
void type (const char* text);

// Presses and releases one key given by its X key name ("Return", "Tab", "Escape",
// "BackSpace", "a"), while the held key ("Shift_L", "Control_L") is down, if any.
void tapKey (const char* keyName, const char* heldKeyName = nullptr);
} // namespace RealInput
