#include "EditorFixture.h"

#include "ConfirmDialog.h"
#include "PresetNameDialog.h"
#include "TestEnvironment.h"

// The keyboard focus of an open dialog in a real window: it stays in the dialog
// through whatever re-stacks the editor's children or hands the window's focus
// back, Tab moves it among the dialog's own controls only, and no key typed while
// the dialog is open is lost.

namespace
{
using Key = juce::KeyPress;
using Mods = juce::ModifierKeys;

class DialogFocusOnScreen : public EditorFixture
{
protected:
    DialogFocusOnScreen()
    {
        showInWindow();
        editor->grabKeyboardFocus();
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            window->typeKey (Key ((int) c, 0, c));
    }

    void press (int keyCode, int mods = 0) { window->typeKey (Key (keyCode, Mods (mods), 0)); }

    LumDialog::EmbeddedDialogHost* topHost() const
    {
        return dynamic_cast<LumDialog::EmbeddedDialogHost*> (editor->topEmbeddedDialog.getComponent());
    }

    template <typename Content>
    Content* topContent() const
    {
        return topHost() != nullptr ? dynamic_cast<Content*> (topHost()->getContent()) : nullptr;
    }

    // The editor's own Save Preset dialog, offering "My Preset".
    LumDialog::PresetNameContent& openSaveDialog()
    {
        editor->promptSavePreset();
        auto* content = topContent<LumDialog::PresetNameContent>();
        EXPECT_NE (content, nullptr);
        return *content;
    }

    bool closesWithin() { return UiTest::waitUntil ([this] { return editor->embeddedDialogCount == 0; }); }

    static juce::File userPreset (const juce::String& name)
    {
        return OrbTest::presetsFolder().getChildFile ("User").getChildFile (name + ".lum");
    }

    // The name of the component that has the keyboard focus, as the tests spell it.
    juce::String focusedName (const LumDialog::TextInputContent* name, const LumDialog::ConfirmContent* confirm) const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        if (name != nullptr && focused == &name->textEditor)
            return "field";
        if (focused == (name != nullptr ? (juce::Component*) &name->confirmButton : &confirm->confirmButton))
            return "confirm";
        if (focused == (name != nullptr ? (juce::Component*) &name->cancelButton : &confirm->cancelButton))
            return "cancel";
        if (focused == topHost())
            return "host";
        return focused != nullptr ? "outside" : "nothing";
    }
};
} // namespace

TEST_F (DialogFocusOnScreen, TypingSurvivesWhatReStacksTheEditorWhileTheNameDialogIsOpen)
{
    struct Case
    {
        const char* what;
        std::function<void()> happen;
    };
    const Case cases[] {
        { "a bypass change from the host",
          [this]
          {
              param (ParameterIds::bypassOn).setValueNotifyingHost (editor->bypassDimmerShown ? 0.0f : 1.0f);
              const auto shown = ! editor->bypassDimmerShown;
              EXPECT_TRUE (UiTest::waitUntil ([this, shown] { return editor->bypassDimmerShown == shown; }));
          } },
        { "a preset load", [this] { editor->loadPresetByKey ("Factory/Bass Grind"); } },
        { "a state menu's flash", [this] { editor->flashSlotButton (1); } },
        { "a click's flash", [this] { editor->flashButton (editor->settingsToggleButton, 0.4f); } },
    };

    int round = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto name = "Night " + juce::String (++round);
        auto& dialog = openSaveDialog();

        type ("Night");
        c.happen();
        EXPECT_TRUE (dialog.textEditor.hasKeyboardFocus (false));
        type (" " + juce::String (round));
        EXPECT_EQ (dialog.textEditor.getText(), name);

        press (Key::returnKey);
        ASSERT_TRUE (closesWithin());
        EXPECT_TRUE (userPreset (name).existsAsFile());
        EXPECT_EQ (editor->slotPresetKeys[editor->currentSlot], "User/" + name);
    }
}

// In a host's window every click moves the window system's focus out of the
// editor's window and back; the late focus-in hands the focus to whatever had it
// before the click, while a dialog opened by that click is already on top.
TEST_F (DialogFocusOnScreen, FocusHandedBackByTheWindowGoesToTheOpenDialogsField)
{
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (editor->hasKeyboardFocus (false));

    peer->handleFocusLoss();
    auto& dialog = openSaveDialog();
    peer->handleFocusGain();
    EXPECT_TRUE (dialog.textEditor.hasKeyboardFocus (false));

    type ("Lead");
    EXPECT_EQ (dialog.textEditor.getText(), "Lead");
    press (Key::returnKey);
    ASSERT_TRUE (closesWithin());
    EXPECT_TRUE (userPreset ("Lead").existsAsFile());
}

TEST_F (DialogFocusOnScreen, KeysArrivingOutsideTheOpenDialogGoIntoIt)
{
    // The focus on a control of the editor behind the dialog: typed text goes into
    // the name field, and from then on the field has the focus.
    auto& dialog = openSaveDialog();
    editor->presetNameButton.grabKeyboardFocus();
    ASSERT_TRUE (editor->presetNameButton.hasKeyboardFocus (false));
    type ("Pad");
    EXPECT_EQ (dialog.textEditor.getText(), "Pad");
    EXPECT_TRUE (dialog.textEditor.hasKeyboardFocus (false));
    press (Key::returnKey);
    ASSERT_TRUE (closesWithin());
    EXPECT_TRUE (userPreset ("Pad").existsAsFile());

    // A question without a field answers Return and Escape that arrive behind it.
    for (const auto& [key, expected] : { std::pair { Key::returnKey, 1 }, { Key::escapeKey, 0 } })
    {
        std::vector<int> answers;
        LumDialog::showConfirm (editor.get(), "Delete Preset", "Delete it?", "Delete", "Cancel",
                                [&answers] (int result) { answers.push_back (result); });
        editor->slotAButton.grabKeyboardFocus();
        ASSERT_TRUE (editor->slotAButton.hasKeyboardFocus (false));
        press (key);
        ASSERT_TRUE (closesWithin());
        EXPECT_EQ (answers, std::vector<int> { expected });
    }
}

TEST_F (DialogFocusOnScreen, TabCyclesOnlyAmongTheDialogsOwnControls)
{
    auto& dialog = openSaveDialog();
    juce::StringArray seen;
    for (int i = 0; i < 6; ++i)
    {
        press (Key::tabKey);
        seen.add (focusedName (&dialog, nullptr));
    }
    for (int i = 0; i < 3; ++i)
    {
        press (Key::tabKey, Mods::shiftModifier);
        seen.add (focusedName (&dialog, nullptr));
    }
    EXPECT_EQ (seen.joinIntoString (","), "confirm,cancel,field,confirm,cancel,field,cancel,confirm,field");
    EXPECT_EQ (dialog.textEditor.getText(), "My Preset");
    dialog.cancelButton.triggerClick();
    ASSERT_TRUE (closesWithin());

    // A question starts with the focus on its layer; Tab goes to its buttons, both ways.
    for (const auto& [mods, expected] : { std::pair { 0, "host,confirm,cancel,confirm" },
                                          { (int) Mods::shiftModifier, "host,cancel,confirm,cancel" } })
    {
        LumDialog::showConfirm (editor.get(), "Delete Preset", "Delete it?", "Delete", "Cancel", {});
        auto* question = topContent<LumDialog::ConfirmContent>();
        ASSERT_NE (question, nullptr);
        juce::StringArray order { focusedName (nullptr, question) };
        for (int i = 0; i < 3; ++i)
        {
            press (Key::tabKey, mods);
            order.add (focusedName (nullptr, question));
        }
        EXPECT_EQ (order.joinIntoString (","), expected);
        press (Key::escapeKey);
        ASSERT_TRUE (closesWithin());
    }
}

TEST_F (DialogFocusOnScreen, ReturnAndEscapeStillAnswerTheDialogAfterTab)
{
    // Onto each button, and once round the whole dialog (back in the name field,
    // Escape belongs to the field).
    for (const int tabs : { 1, 2, 4 })
    {
        for (const auto& [key, expected] : { std::pair { Key::returnKey, "1 Bass" }, { Key::escapeKey, "0 Bass" } })
        {
            SCOPED_TRACE (juce::String (tabs) + " tabs, " + expected);
            juce::StringArray answers;
            LumDialog::showPresetNameDialog (editor.get(), "Save Preset", "Enter a name", "Bass",
                                             [&answers] (int result, juce::String text) { answers.add (juce::String (result) + " " + text); });
            for (int i = 0; i < tabs; ++i)
                press (Key::tabKey);

            press (key);
            ASSERT_TRUE (closesWithin());
            EXPECT_EQ (answers.joinIntoString (","), expected);
        }

        for (const auto& [key, expected] : { std::pair { Key::returnKey, 1 }, { Key::escapeKey, 0 } })
        {
            std::vector<int> answers;
            LumDialog::showConfirm (editor.get(), "Overwrite Preset", "Overwrite it?", "Overwrite", "Cancel",
                                    [&answers] (int result) { answers.push_back (result); });
            for (int i = 0; i < tabs; ++i)
                press (Key::tabKey);

            press (key);
            ASSERT_TRUE (closesWithin());
            EXPECT_EQ (answers, std::vector<int> { expected });
        }
    }
}
