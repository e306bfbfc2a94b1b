#pragma once

// Plain C++ only: the patched VST3 wrapper includes this before any of its own headers.
#include <cstdint>

namespace juce
{
class Component;
class KeyPress;
} // namespace juce

// Keys that a VST3 host forwards to the plug-in's view (IPlugView::onKeyDown and
// onKeyUp) instead of letting them reach the plug-in's window. They go where a key
// typed into the window goes: the focused control (a dialog's text field), then
// the editor's own keys; a key that nothing uses is handed back, so the host acts on it.
namespace Vst3HostKeys
{
// The interface's virtual key codes for keys that are not characters, in its order.
enum VirtualKey : std::int16_t
{
    backKey = 1, tabKey, clearKey, returnKey, pauseKey, escapeKey, spaceKey, nextKey, endKey, homeKey,
    leftKey, upKey, rightKey, downKey, pageUpKey, pageDownKey, selectKey, printKey, enterKey, snapshotKey,
    insertKey, deleteKey, helpKey
};

// The interface's modifier bits; "command" is Ctrl everywhere but on a Mac.
enum Modifier : std::int16_t
{
    shiftModifier = 1 << 0,
    alternateModifier = 1 << 1,
    commandModifier = 1 << 2,
    controlModifier = 1 << 3
};

// The framework's key for a forwarded one: the character when the host gives one,
// else its virtual key; an invalid KeyPress for a key the editor has no use for.
juce::KeyPress toKeyPress (char16_t character, std::int16_t virtualKey, std::int16_t modifiers);

// Hands the key to the editor inside the wrapper's view; true when the editor used it.
bool keyDown (juce::Component& view, char16_t character, std::int16_t virtualKey, std::int16_t modifiers);

// True when the editor used the same key's press.
bool keyUp (juce::Component& view, char16_t character, std::int16_t virtualKey, std::int16_t modifiers);
} // namespace Vst3HostKeys
