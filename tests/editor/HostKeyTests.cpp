#include "PresetEditorFixture.h"

#include "Vst3HostKeys.h"

// Keys a VST3 host forwards to the plug-in's view instead of its window.

namespace
{
using Key = juce::KeyPress;
using juce::ModifierKeys;

// The interface's numbers, written out: the host sends these, not our names for them.
constexpr std::int16_t shift = 1, alt = 2, command = 4, control = 8;
constexpr std::int16_t vkBack = 1, vkTab = 2, vkClear = 3, vkReturn = 4, vkEscape = 6, vkSpace = 7, vkLeft = 11,
                       vkDown = 14, vkEnter = 19, vkDelete = 22, vkHelp = 23;
} // namespace

TEST (Vst3HostKeys, ForwardedKeysBecomeTheKeysTheWindowWouldHaveSeen)
{
    struct Case
    {
        const char* what;
        char16_t character;
        std::int16_t virtualKey, modifiers;
        Key expected;
    };
    const Case cases[] {
        { "letter", u'p', 0, 0, Key ('p', ModifierKeys(), 'p') },
        { "capital with shift", u'N', 0, shift, Key ('N', ModifierKeys::shiftModifier, 'N') },
        { "digit", u'7', 0, 0, Key ('7', ModifierKeys(), '7') },
        { "accented letter", u'\u00e9', 0, 0, Key (0xe9, ModifierKeys(), 0xe9) },
        { "command is Ctrl", u'a', 0, command, Key ('a', ModifierKeys::ctrlModifier, 'a') },
        { "control is Ctrl", u'a', 0, control, Key ('a', ModifierKeys::ctrlModifier, 'a') },
        { "alt", u'b', 0, alt, Key ('b', ModifierKeys::altModifier, 'b') },
        { "return", 0, vkReturn, 0, Key (Key::returnKey, ModifierKeys(), 0) },
        { "keypad enter", 0, vkEnter, 0, Key (Key::returnKey, ModifierKeys(), 0) },
        { "escape", 0, vkEscape, 0, Key (Key::escapeKey, ModifierKeys(), 0) },
        { "space", 0, vkSpace, 0, Key (Key::spaceKey, ModifierKeys(), ' ') },
        { "backspace", 0, vkBack, 0, Key (Key::backspaceKey, ModifierKeys(), 0) },
        { "tab with shift", 0, vkTab, shift, Key (Key::tabKey, ModifierKeys::shiftModifier, 0) },
        { "shift left", 0, vkLeft, shift, Key (Key::leftKey, ModifierKeys::shiftModifier, 0) },
        { "down", 0, vkDown, 0, Key (Key::downKey, ModifierKeys(), 0) },
        { "delete", 0, vkDelete, 0, Key (Key::deleteKey, ModifierKeys(), 0) },
        { "a virtual key wins over its character", u' ', vkReturn, 0, Key (Key::returnKey, ModifierKeys(), 0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto key = Vst3HostKeys::toKeyPress (c.character, c.virtualKey, c.modifiers);
        EXPECT_EQ (key.getKeyCode(), c.expected.getKeyCode());
        EXPECT_EQ (key.getModifiers(), c.expected.getModifiers());
        EXPECT_EQ (key.getTextCharacter(), c.expected.getTextCharacter());
    }

    // Nothing the editor could use: no key at all.
    const std::pair<char16_t, std::int16_t> unusable[] { { 0, 0 }, { 0, vkClear }, { 0, vkHelp }, { u'\t', 0 },
                                                         { u'\x7f', 0 }, { 0xd83d, 0 }, { 0xdc00, 0 } };
    for (const auto& [character, virtualKey] : unusable)
        EXPECT_FALSE (Vst3HostKeys::toKeyPress (character, virtualKey, 0).isValid()) << (int) character << " " << virtualKey;
}

class HostKeyTest : public PresetEditorFixture
{
protected:
    HostKeyTest() { view.addAndMakeVisible (*editor); }
    ~HostKeyTest() override { view.removeAllChildren(); }

    // A press and a release, as a host forwards a key; true when both were used.
    bool forward (char16_t character, std::int16_t virtualKey = 0, std::int16_t modifiers = 0)
    {
        const bool down = Vst3HostKeys::keyDown (view, character, virtualKey, modifiers);
        const bool up = Vst3HostKeys::keyUp (view, character, virtualKey, modifiers);
        EXPECT_EQ (down, up) << "a release answers as its press";
        return down;
    }

    void type (const char* text)
    {
        for (auto* c = text; *c != 0; ++c)
            forward ((char16_t) *c, 0, juce::CharacterFunctions::isUpperCase ((juce::juce_wchar) *c) ? shift : 0);
    }

    // The wrapper's view: the framework's component that holds the editor.
    juce::Component view;
};

TEST_F (HostKeyTest, AShortcutIsUsedAndAnyOtherKeyGoesBackToTheHost)
{
    const auto bypassed = [this] { return editor->bypassParameter->getValue() > 0.5f; };
    ASSERT_FALSE (bypassed());

    EXPECT_FALSE (forward (u'x'));
    EXPECT_FALSE (forward (0, vkSpace));
    EXPECT_FALSE (bypassed());

    EXPECT_TRUE (forward (u'b'));
    EXPECT_TRUE (bypassed());

    // With the shortcuts off the same key is the host's.
    processor->uiShortcutsEnabled = false;
    EXPECT_FALSE (forward (u'b'));
    EXPECT_FALSE (forward (u'B', 0, shift));
    EXPECT_TRUE (bypassed());

    // A release the editor never saw pressed is the host's too.
    EXPECT_FALSE (Vst3HostKeys::keyUp (view, u'b', 0, 0));
}

TEST_F (HostKeyTest, ANameTypedThroughTheHostIsSavedUnderThatName)
{
    // Shortcut letters among them: in a dialog every key is the dialog's.
    processor->uiShortcutsEnabled = true;
    editor->promptSavePreset();
    auto* dialog = openDialog<LumDialog::PresetNameContent>();
    ASSERT_NE (dialog, nullptr);

    EXPECT_TRUE (forward (u'a', 0, command)); // selects the offered "My Preset"
    type ("Bad Cab 2");
    EXPECT_TRUE (forward (0, vkBack));
    type ("3");
    EXPECT_EQ (dialog->textEditor.getText(), "Bad Cab 3");
    EXPECT_LT (editor->bypassParameter->getValue(), 0.5f);
    EXPECT_EQ (editor->currentSlot, 0);

    EXPECT_TRUE (forward (0, vkReturn));
    EXPECT_TRUE (UiTest::waitUntil ([this] { return editor->embeddedDialogCount == 0; }));
    EXPECT_TRUE (userPreset ("Bad Cab 3").existsAsFile());
    EXPECT_FALSE (userPreset ("My Preset").existsAsFile());
    EXPECT_EQ (currentKey(), "User/Bad Cab 3");
}
