#include "EditorFixture.h"

#include "PresetNameText.h"

// The preset name button's text: long names are cut, the modified mark never is.
namespace
{
const juce::String longest64 = "Bright Lead For The Chorus Part Two With A Long Tail And Reverbs";
const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
} // namespace

TEST (PresetNameText, ShortensTheNameButKeepsTheModifiedMark)
{
    ASSERT_EQ (longest64.length(), 64);

    // The name button's own font and width.
    const auto font = makeRegularFont (17.0f);
    const int width = 176;

    struct Row
    {
        juce::String name;
        bool modified;
        int width;
        juce::String shown;
    };

    const Row table[] {
        { "Default", false, width, " Default " },
        { "Default", true, width, " Default * " },
        // The modified mark takes the room of two more characters of the name.
        { "Bright Lead For The Chorus Part Two", true, width, " Bright Lead For The" + ellipsis + " * " },
        { "Bright Lead For The Chorus Part Two", false, width, " Bright Lead For The C" + ellipsis + " " },
        { longest64, true, width, " Bright Lead For The" + ellipsis + " * " },
        // A space at the cut goes, so the ellipsis follows the last word.
        { "Ab Cd", true, 55, " Ab" + ellipsis + " * " },
        // Too narrow for any of the name: the mark still shows.
        { "Lead", true, 20, " " + ellipsis + " * " },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.name + (row.modified ? " (modified)" : "") + " in " + juce::String (row.width));
        const auto shown = makePresetNameText (row.name, row.modified, font, row.width);
        EXPECT_EQ (shown, row.shown);

        // What the button draws is exactly this: it never needs an ellipsis of its own.
        if (row.width == width)
        {
            EXPECT_LE (getTextWidth (font, shown), (float) width);
        }
    }
}

using PresetNameButton = SteppedEditorFixture;

TEST_F (PresetNameButton, ALongModifiedNameFitsTheButtonWithItsMark)
{
    editor->slotPresetKeys[0] = "User/" + longest64;
    editor->slotDirty[0] = true;
    editor->updatePresetDisplay();

    const auto text = editor->presetNameButton.getButtonText();
    EXPECT_EQ (text, " Bright Lead For The" + ellipsis + " * ");
    EXPECT_LE (getTextWidth (editor->presetNameButton.font, text), (float) editor->presetNameButton.getWidth());
}
