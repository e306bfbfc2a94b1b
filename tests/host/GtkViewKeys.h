#pragma once

#include "Vst3KeyCodes.h"

#include <pluginterfaces/gui/iplugview.h>

#include <string>

// A key as a host forwards it through IPlugView::onKeyDown and onKeyUp: the
// character (0 for none), the virtual key code (0 for none) and the modifiers.
struct ForwardedKey
{
    char16_t character;
    std::int16_t virtualKey;
    std::int16_t modifiers;
};

namespace GtkViewKeys
{
// A plain character as a host forwards it: capitals with Shift, space by its code.
ForwardedKey forCharacter (char c);

// Down and up, as a host forwards a key, then a moment of the loop; the answer to
// the key going down.
Steinberg::tresult forward (Steinberg::IPlugView& view, ForwardedKey key);

// Each character of plain text forwarded so; the characters answered as unused.
std::string forwardText (Steinberg::IPlugView& view, const char* text);
} // namespace GtkViewKeys
