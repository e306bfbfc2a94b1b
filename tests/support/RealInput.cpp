/*
 * Fakes pointer motion, button clicks and key taps through XTest on a connection of its own,
 * ending each sent batch with XSync so the server has handled the events before the call returns.
 * Every function quietly does nothing when no display could be opened.
 */
#include "RealInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace RealInput
{
namespace
{
// One connection of its own, apart from JUCE's, opened on first use.
Display* display()
{
    // A static local, so the open is tried once; if it fails, the null result is kept and every
    // later call skips its work.
    static Display* const connection = XOpenDisplay (nullptr);
    return connection;
}

void fakeKey (KeySym symbol, KeySym held = NoSymbol)
{
    auto* d = display();
    if (d == nullptr)
        return;

    const auto code = XKeysymToKeycode (d, symbol);
    const KeyCode heldCode = held != NoSymbol ? XKeysymToKeycode (d, held) : (KeyCode) 0;

    // A symbol the keyboard map lacks has no key code, so nothing is pressed, not even the held
    // key.
    if (code == 0)
        return;

    // The held key goes down before the key and up after it, so the server sees the key pressed
    // while the modifier is down.
    if (heldCode != 0)
        XTestFakeKeyEvent (d, heldCode, True, CurrentTime);
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    if (heldCode != 0)
        XTestFakeKeyEvent (d, heldCode, False, CurrentTime);
    XSync (d, False);
}
} // namespace

bool isAvailable()
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return display() != nullptr && XTestQueryExtension (display(), &eventBase, &errorBase, &major, &minor);
}

void moveTo (int x, int y)
{
    if (auto* d = display())
    {
        XTestFakeMotionEvent (d, -1, x, y, CurrentTime);
        XSync (d, False);
    }
}

static void clickButton (int x, int y, unsigned button)
{
    moveTo (x, y);

    if (auto* d = display())
    {
        XTestFakeButtonEvent (d, button, True, CurrentTime);
        XTestFakeButtonEvent (d, button, False, CurrentTime);
        XSync (d, False);
    }
}

void click (int x, int y)
{
    clickButton (x, y, Button1);
}

void rightClick (int x, int y)
{
    clickButton (x, y, Button3);
}

void type (const char* text)
{
    // Capitals map to the lower-case keysym plus Shift because the keysyms for a to z and 0 to 9
    // equal their ASCII codes; any other character is skipped.
    for (auto* c = text; *c != 0; ++c)
    {
        if (*c == ' ')
            fakeKey (XK_space);
        else if (*c >= 'A' && *c <= 'Z')
            fakeKey (XK_a + (KeySym) (*c - 'A'), XK_Shift_L);
        else if ((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9'))
            fakeKey ((KeySym) *c);
    }
}

void tapKey (const char* keyName, const char* heldKeyName)
{
    // An unknown held-key name gives NoSymbol, which fakeKey treats as no held key.
    fakeKey (XStringToKeysym (keyName), heldKeyName != nullptr ? XStringToKeysym (heldKeyName) : NoSymbol);
}
} // namespace RealInput
