#include "EditorFixture.h"

#include "PresetNameText.h"

#include <vector>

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
    }
}

using PresetNameButton = SteppedEditorFixture;

TEST_F (PresetNameButton, ALongModifiedNameFitsTheButtonWithItsMark)
{
    editor->slotPresetKeys[0] = "User/" + longest64;
    editor->slotDirty[0] = true;
    editor->updatePresetDisplay();

    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Bright Lead For The" + ellipsis + " * ");

    // The button draws that text whole, without cutting it to an ellipsis of its
    // own: its last glyph is the mark, which sits well above the baseline that the
    // first letter and an ellipsis's dots stand on.
    const auto image = UiTest::paintComponent (editor->presetNameButton);
    struct Glyph
    {
        int left = 0, right = 0, bottom = 0;
    };
    std::vector<Glyph> glyphs; // runs of columns with light text
    for (int x = 0; x < image.getWidth(); ++x)
    {
        int bottom = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                bottom = y;

        if (bottom < 0)
            continue;
        if (glyphs.empty() || glyphs.back().right != x - 1)
            glyphs.push_back ({ x, x, bottom });
        glyphs.back().right = x;
        glyphs.back().bottom = juce::jmax (glyphs.back().bottom, bottom);
    }

    ASSERT_GE (glyphs.size(), 2u);
    EXPECT_LT (glyphs.back().bottom, glyphs.front().bottom - 3)
        << "the last glyph, in columns " << glyphs.back().left << " to " << glyphs.back().right
        << ", stands on the baseline";
}
