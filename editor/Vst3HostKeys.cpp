/*
 * Turns key events a VST3 host forwards into framework key presses and hands them to the editor.
 * keyDown and keyUp both go through forward, which converts the key, finds the editor in the view
 * and calls its keyFromHost. A false result hands the key back to the host.
 */
#include "Vst3HostKeys.h"

#include "OrbAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Looks only at the view and its direct children, so the editor must sit at most one level below
// the view.
OrbAudioProcessorEditor* findEditor (juce::Component& view)
{
    if (auto* editor = dynamic_cast<OrbAudioProcessorEditor*> (&view))
        return editor;

    for (auto* child : view.getChildren())
        if (auto* editor = dynamic_cast<OrbAudioProcessorEditor*> (child))
            return editor;

    return nullptr;
}

// Also false while no message manager exists; getInstanceWithoutCreating does not make one from
// here.
bool onMessageThread()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}

int keyCodeOf (std::int16_t virtualKey)
{
    using namespace Vst3HostKeys;
    switch (virtualKey)
    {
        case backKey: return juce::KeyPress::backspaceKey;
        case tabKey: return juce::KeyPress::tabKey;
        case returnKey:
        case enterKey: return juce::KeyPress::returnKey;
        case escapeKey: return juce::KeyPress::escapeKey;
        case spaceKey: return juce::KeyPress::spaceKey;
        case endKey: return juce::KeyPress::endKey;
        case homeKey: return juce::KeyPress::homeKey;
        case leftKey: return juce::KeyPress::leftKey;
        case upKey: return juce::KeyPress::upKey;
        case rightKey: return juce::KeyPress::rightKey;
        case downKey: return juce::KeyPress::downKey;
        case pageUpKey: return juce::KeyPress::pageUpKey;
        case pageDownKey: return juce::KeyPress::pageDownKey;
        case insertKey: return juce::KeyPress::insertKey;
        case deleteKey: return juce::KeyPress::deleteKey;
        // Unmapped keys such as clear, pause or help give 0, which toKeyPress treats as no key.
        default: return 0;
    }
}
} // namespace

juce::KeyPress Vst3HostKeys::toKeyPress (char16_t character, std::int16_t virtualKey, std::int16_t modifiers)
{
    int flags = 0;
    if ((modifiers & shiftModifier) != 0)
        flags |= juce::ModifierKeys::shiftModifier;
    if ((modifiers & alternateModifier) != 0)
        flags |= juce::ModifierKeys::altModifier;
    // Command and control both become Ctrl.
    if ((modifiers & (commandModifier | controlModifier)) != 0)
        flags |= juce::ModifierKeys::ctrlModifier;
    const juce::ModifierKeys held (flags);

    // A lone UTF-16 surrogate is half a character: no key.
    const bool isCharacter = character >= 0x20 && character != 0x7f && (character < 0xd800 || character > 0xdfff);
    // Only a character sent without a virtual key counts as typed text: 'a' with virtualKey 0
    // gives key code 97 and character 'a'.
    if (virtualKey == 0 && isCharacter)
        return { (int) character, held, (juce::juce_wchar) character };

    if (const auto code = keyCodeOf (virtualKey); code != 0)
        return { code, held, code == juce::KeyPress::spaceKey ? (juce::juce_wchar) ' ' : (juce::juce_wchar) 0 };

    return {};
}

namespace
{
bool forward (juce::Component& view, char16_t character, std::int16_t virtualKey, std::int16_t modifiers, bool isDown)
{
    const auto key = Vst3HostKeys::toKeyPress (character, virtualKey, modifiers);
    // Off the message thread no editor is looked up, so the key goes back to the host.
    auto* editor = onMessageThread() ? findEditor (view) : nullptr;
    return editor != nullptr && key.isValid() && editor->keyFromHost (key, isDown);
}
} // namespace

bool Vst3HostKeys::keyDown (juce::Component& view, char16_t character, std::int16_t virtualKey, std::int16_t modifiers)
{
    return forward (view, character, virtualKey, modifiers, true);
}

bool Vst3HostKeys::keyUp (juce::Component& view, char16_t character, std::int16_t virtualKey, std::int16_t modifiers)
{
    return forward (view, character, virtualKey, modifiers, false);
}
