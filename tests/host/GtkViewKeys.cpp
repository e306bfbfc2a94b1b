/*
 * Turns plain characters into keys and sends each one to an IPlugView the way a host does, down
 * then up. It runs the GTK loop after every key, so the plug-in reacts before the next key
 * arrives.
 */
#include "GtkViewKeys.h"

#include "GtkLoop.h"

namespace GtkViewKeys
{
ForwardedKey forCharacter (char c)
{
    if (c == ' ')
        return { u' ', Vst3KeyCodes::spaceKey, 0 };
    if (c >= 'A' && c <= 'Z')
        return { (char16_t) c, 0, Vst3KeyCodes::shiftModifier };
    return { (char16_t) c, 0, 0 };
}

Steinberg::tresult forward (Steinberg::IPlugView& view, ForwardedKey key)
{
    const auto answer = view.onKeyDown (key.character, key.virtualKey, key.modifiers);
    view.onKeyUp (key.character, key.virtualKey, key.modifiers);
    GtkLoop::runFor (30);
    return answer;
}

std::string forwardText (Steinberg::IPlugView& view, const char* text)
{
    std::string unused;
    // A character is kept when its key-down answer is anything but kResultTrue. For "aB" with only
    // B refused, the result is "B".
    for (const auto* c = text; *c != 0; ++c)
        if (forward (view, forCharacter (*c)) != Steinberg::kResultTrue)
            unused += *c;
    return unused;
}
} // namespace GtkViewKeys
