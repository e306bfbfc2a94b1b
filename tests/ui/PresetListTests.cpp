/*
 * Builds preset lists from plain rows (category headers, presets, and a separator, save row and
 * delete row at the end) and checks how PresetCalloutContent shows them, on its own and inside a
 * CallOutBox. Rows are 28 high inside a 4 px border, so the content's height is rows * 28 + 8,
 * capped at 14 rows. Clicking a header folds or unfolds its presets, records this in an optional
 * ExpandedStates map that later lists reuse, and scrolls the header up. Clicking a preset, save or
 * delete row calls its callback and dismisses the box. The fixture's callbacks write to calls, so
 * tests can check what was invoked and in what order.
 */
#include "UiTestSupport.h"

#include "PresetCalloutContent.h"

namespace
{
using LumDialog::PresetCalloutContent;
using Row = PresetCalloutRow;

// In a header row the key is the folder name and the label is its upper-case form, as the list
// shows it.
Row category (const juce::String& name) { return { Row::category, name, name.toUpperCase(), false, false }; }
Row preset (const juce::String& key, bool current = false)
{
    // A preset's label is the text after the last "/", and keys under "Factory/" set the last
    // flag.
    return { Row::preset, key, key.fromLastOccurrenceOf ("/", false, false), current, key.startsWith ("Factory/") };
}
// Action rows carry only their kind; their key and label stay empty.
Row action (int kind) { return { kind, {}, {}, false, false }; }

std::vector<Row> withActions (std::vector<Row> rows)
{
    // Appends the three action rows, which visibleLabels prints as #2, #3 and #4 from their kind
    // values.
    for (auto kind : { Row::separator, Row::saveRow, Row::deleteRow })
        rows.push_back (action (kind));
    return rows;
}

std::vector<Row> library (const juce::String& currentKey = "Factory/Default")
{
    // Five presets under the FACTORY and USER headers plus the actions make ten rows; the preset
    // whose key equals currentKey is flagged as current.
    std::vector<Row> rows { category ("Factory") };
    for (auto name : { "Default", "Bass Grind", "Fat Snare" })
        rows.push_back (preset ("Factory/" + juce::String (name), "Factory/" + juce::String (name) == currentKey));
    rows.push_back (category ("User"));
    for (auto name : { "Lead", "Pad" })
        rows.push_back (preset ("User/" + juce::String (name), "User/" + juce::String (name) == currentKey));
    return withActions (rows);
}

// Thirty presets in one folder, the current one at the given index.
std::vector<Row> longLibrary (int currentIndex)
{
    // Thirty presets plus the actions make 33 rows, more than the 14 shown at once; an index of -1
    // flags none as current.
    std::vector<Row> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back (preset ("User/P" + juce::String (i), i == currentIndex));
    return withActions (rows);
}

class PresetListTest : public ::testing::Test
{
protected:
    juce::StringArray calls;
    LumDialog::ExpandedStates states;
    std::unique_ptr<PresetCalloutContent> content;

    void make (std::vector<Row> rows, bool canDelete = true, LumDialog::ExpandedStates* map = nullptr)
    {
        // Each callback appends a line to calls; canDelete and the optional map are passed
        // straight to the content.
        content = std::make_unique<PresetCalloutContent> (std::move (rows),
                                                          [this] (const juce::String& key) { calls.add ("select " + key); },
                                                          [this] { calls.add ("save"); },
                                                          [this] { calls.add ("delete"); },
                                                          canDelete, map);
        // The content sets its own height from its rows when it is made, so only the width is
        // imposed here.
        content->setSize (406, content->getHeight());
    }

    juce::StringArray visibleLabels() const
    {
        juce::StringArray labels;
        for (const auto& row : content->getVisibleRows())
            labels.add (row.kind == Row::preset || row.kind == Row::category ? row.label : juce::String ("#") + juce::String (row.kind));
        return labels;
    }

    int indexOf (const juce::String& label) const { return visibleLabels().indexOf (label); }

    // Where the mouse falls inside the row does not matter for these clicks.
    void clickRow (int row) { content->listBoxItemClicked (row, UiTest::mouseEvent (*content, 20, 10)); }

    int viewTop() { return content->getList().getViewport()->getViewPositionY(); }

    juce::Image paintRow (int row, bool selected = false)
    {
        return UiTest::paintInto (398, 28, [&] (juce::Graphics& g) { content->paintListBoxItem (row, g, 398, 28, selected); },
                                  juce::Colour (0xFF505050));
    }
};
} // namespace

TEST_F (PresetListTest, ShowsEveryRowAndSelectsTheCurrentPreset)
{
    make (library ("User/Lead"));
    EXPECT_EQ (visibleLabels().joinIntoString (","), "FACTORY,Default,Bass Grind,Fat Snare,USER,Lead,Pad,#2,#3,#4");
    EXPECT_EQ (content->getNumRows(), 10);
    // Ten rows of 28 plus the 8 px border give 288.
    EXPECT_EQ (content->getHeight(), 10 * 28 + 8);
    EXPECT_EQ (content->getList().getSelectedRow(), indexOf ("Lead"));
    // The list is inset 4 on every side: 406 - 8 = 398 wide and 288 - 8 = 280 high.
    EXPECT_EQ (content->getList().getBounds(), juce::Rectangle<int> (4, 4, 398, 280));
    EXPECT_EQ (content->getList().getName(), "PresetList");
}

TEST_F (PresetListTest, SizesItselfToItsRowsUpTo14)
{
    struct Case
    {
        std::vector<Row> rows;
        int height;
    };
    std::vector<Row> three { preset ("A"), preset ("B"), preset ("C") };
    // Empty is just the border, 8; three rows give 3 * 28 + 8 = 92; 33 rows are capped at 14 * 28
    // + 8 = 400.
    const Case cases[] = { { {}, 8 }, { three, 92 }, { longLibrary (-1), 400 } };

    for (const auto& c : cases)
    {
        make (c.rows);
        EXPECT_EQ (content->getHeight(), c.height);
        // With no current preset, no row is selected.
        EXPECT_EQ (content->getList().getSelectedRow(), -1);
    }

    // Rows before any category are always shown.
    make (withActions (three));
    EXPECT_EQ (visibleLabels().joinIntoString (","), "A,B,C,#2,#3,#4");
}

TEST_F (PresetListTest, FirstLayoutShowsTheCurrentPresetSecondFromTheTop)
{
    // With the current row at 9 the view starts one row above it, at row 8; for rows 1 and 0 it
    // cannot start above row 0.
    const std::pair<int, int> cases[] = { { 9, 8 * 28 }, { 1, 0 }, { 0, 0 } };

    for (const auto& [current, top] : cases)
    {
        make (longLibrary (current));
        EXPECT_EQ (viewTop(), top) << current;
        EXPECT_EQ (content->getList().getSelectedRow(), current);
    }
}

TEST_F (PresetListTest, FoldingACategoryHidesItsPresetsAndRemembersIt)
{
    make (library ("Factory/Bass Grind"), true, &states);
    // A fresh map records every header as expanded.
    EXPECT_TRUE (states.at ("Factory"));
    EXPECT_TRUE (states.at ("User"));

    // The header click folds Factory's three presets, leaving 7 rows: 7 * 28 + 8 = 204.
    clickRow (indexOf ("FACTORY"));
    EXPECT_EQ (visibleLabels().joinIntoString (","), "FACTORY,USER,Lead,Pad,#2,#3,#4");
    EXPECT_FALSE (states.at ("Factory"));
    EXPECT_EQ (content->getHeight(), 7 * 28 + 8);
    EXPECT_EQ (content->getList().getSelectedRow(), -1); // the current preset is folded away
    EXPECT_TRUE (calls.isEmpty());

    // A new list over the same map opens folded.
    make (library ("Factory/Bass Grind"), true, &states);
    // Ten rows less the three folded presets.
    EXPECT_EQ (content->getNumRows(), 7);

    // Unfolding flips the map entry back and restores all ten rows.
    clickRow (indexOf ("FACTORY"));
    EXPECT_TRUE (states.at ("Factory"));
    EXPECT_EQ (content->getNumRows(), 10);
    EXPECT_EQ (content->getList().getSelectedRow(), -1); // a header click leaves no row selected
}

TEST_F (PresetListTest, ToggledHeaderMovesToTheTopAsFarAsTheListScrolls)
{
    // Three folders, each a header and eight presets, plus the actions give 30 rows, with A/2
    // current.
    std::vector<Row> rows;
    for (auto folder : { "A", "B", "C" })
    {
        rows.push_back (category (folder));
        for (int i = 0; i < 8; ++i)
            rows.push_back (preset (juce::String (folder) + "/" + juce::String (i), juce::String (folder) == "A" && i == 2));
    }
    make (withActions (rows));
    const auto expectedTop = [this] (const juce::String& header)
    {
        // The largest view top is the height of all rows less the view's height; the header's top
        // is held between 0 and that.
        const auto maxTop = content->getNumRows() * 28 - content->getList().getViewport()->getViewHeight();
        return juce::jlimit (0, juce::jmax (0, maxTop), indexOf (header) * 28);
    };

    clickRow (indexOf ("A")); // A folds: everything fits, the view stays at the top
    EXPECT_EQ (viewTop(), expectedTop ("A"));
    clickRow (indexOf ("A"));
    // Unfolding A restores all 30 rows before B is tried.
    EXPECT_EQ (content->getNumRows(), 30);

    clickRow (indexOf ("B")); // B folds and moves up as far as the list scrolls
    EXPECT_GT (viewTop(), 0);
    EXPECT_EQ (viewTop(), expectedTop ("B"));

    clickRow (indexOf ("B")); // unfolded: B goes right to the top
    EXPECT_EQ (viewTop(), indexOf ("B") * 28);
}

TEST_F (PresetListTest, ClicksReachTheirCallbacksThenDismissTheBox)
{
    struct Case
    {
        const char* label;
        bool canDelete;
        const char* call;
        bool dismissed;
    };
    // Presets, save and delete fire their callback and close the box. Delete with canDelete false
    // fires nothing yet still closes the box. A header or the separator fires nothing and leaves
    // the box open.
    const Case cases[] = {
        { "Pad", true, "select User/Pad", true }, { "#3", true, "save", true },         { "#4", true, "delete", true },
        { "#4", false, "", true },                { "USER", true, "", false },          { "#2", true, "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        calls.clear();
        make (library(), c.canDelete);
        juce::Component parent;
        parent.setSize (600, 600);
        // The test runs the message loop before checking whether the box has closed.
        juce::CallOutBox box (*content, { 100, 10, 406, 1 }, &parent);
        box.setVisible (true);

        clickRow (indexOf (c.label));
        EXPECT_EQ (calls.joinIntoString (","), c.call);
        UiTest::runMessageLoop();
        EXPECT_EQ (! box.isVisible(), c.dismissed);

        if (! c.dismissed)
        {
            // A click that keeps the box open also leaves no row selected.
            EXPECT_EQ (content->getList().getSelectedRow(), -1);
        }
    }
}

TEST_F (PresetListTest, ChosenPresetRowIsSelectedBeforeItsCallback)
{
    // The select callback records the selected row at the moment it runs, which shows the
    // selection is made before the call.
    content = std::make_unique<PresetCalloutContent> (library(), [this] (const juce::String&)
    {
        calls.add (juce::String (content->getList().getSelectedRow()));
    }, nullptr, nullptr, true, nullptr);
    content->setSize (406, content->getHeight());

    clickRow (indexOf ("Fat Snare"));
    EXPECT_EQ (calls.joinIntoString (","), juce::String (indexOf ("Fat Snare")));

    // Rows outside the list are ignored, and empty callbacks are skipped.
    clickRow (-1);
    clickRow (100);
    clickRow (indexOf ("#3"));
}

TEST_F (PresetListTest, CallbackMayCloseTheList)
{
    juce::Component parent;
    parent.setSize (600, 600);
    std::unique_ptr<juce::CallOutBox> box;

    // The callback destroys both the box and the content, so the click must return without
    // touching either; content being null afterwards confirms the callback ran.
    content = std::make_unique<PresetCalloutContent> (library(), [&] (const juce::String& key)
    {
        calls.add (key);
        box.reset();
        content.reset();
    }, nullptr, nullptr, true, nullptr);
    content->setSize (406, content->getHeight());
    box = std::make_unique<juce::CallOutBox> (*content, juce::Rectangle<int> { 100, 10, 406, 1 }, &parent);

    clickRow (indexOf ("Lead"));
    EXPECT_EQ (calls.joinIntoString (","), "User/Lead");
    EXPECT_EQ (content, nullptr);
    UiTest::runMessageLoop();
}

TEST_F (PresetListTest, ResizesTheBoxAndKeepsItWhereTheOwnerPutIt)
{
    make (library());
    juce::Component parent;
    parent.setSize (600, 600);
    juce::CallOutBox box (*content, { 100, 10, 406, 1 }, &parent);
    // The owner's chosen top-left corner, which the content puts back on the box.
    content->setCalloutPosition ({ 56, 55 });

    clickRow (indexOf ("FACTORY"));
    EXPECT_EQ (content->getHeight(), 7 * 28 + 8);
    // Folding shrinks the content to 204, and the box follows at the same position with no extra
    // margin.
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (56, 55, 406, 7 * 28 + 8));

    box.setTopLeftPosition (0, 0); // the box re-centring itself
    // The box is moved back later rather than at once, so the test waits for it.
    EXPECT_TRUE (UiTest::waitUntil ([&] { return box.getPosition() == juce::Point<int> (56, 55); }));
}

TEST_F (PresetListTest, HoverFollowsTheMouseOverTheRows)
{
    make (library());
    auto& list = content->getList();
    const auto move = [&] (int x, int y) { list.mouseMove (UiTest::mouseEvent (list, (float) x, (float) y)); };

    // The hovered row is y / 28: y 59 is row 2, and y 279, the last pixel of row 9, is still row
    // 9.
    move (50, 28 * 2 + 3);
    EXPECT_EQ (list.getHoveredRow(), 2);
    move (50, 28 * 9 + 27);
    EXPECT_EQ (list.getHoveredRow(), 9);
    // x -1 lies left of the list, so no row is hovered.
    move (-1, 10);
    EXPECT_EQ (list.getHoveredRow(), -1);
    // y 281 lies past the ten rows, which end at 280.
    move (50, 28 * 10 + 1); // below the last row
    EXPECT_EQ (list.getHoveredRow(), -1);

    move (50, 5);
    // Leaving the list clears the hover wherever the mouse was.
    list.mouseExit (UiTest::mouseEvent (list, 500, 5));
    EXPECT_EQ (list.getHoveredRow(), -1);
}

TEST_F (PresetListTest, RowsPaintTheirStates)
{
    make (library ("Factory/Default"), false);
    auto& list = content->getList();
    const juce::Colour background (0xFF505050), dark (0xFF1C1C1C);
    // The hover fill is 0xFF8E8E8E at alpha 0xD9 over the row background.
    const auto hoverColour = background.overlaidWith (juce::Colour (0xFF8E8E8E).withAlpha ((juce::uint8) 0xD9));
    const auto hover = [&] (int row) { list.mouseMove (UiTest::mouseEvent (list, 50, (float) (row * 28 + 14))); };

    // The current preset: dark row with a white check mark and its name.
    auto image = paintRow (indexOf ("Default"));
    // The current row's dark fill starts inside the row: (6, 14) is dark but (2, 14) is plain
    // background.
    EXPECT_TRUE (UiTest::pixelNear (image, 6, 14, dark));
    EXPECT_EQ (image.getPixelAt (2, 14), background);
    // The white check mark and name cover more than 40 nearly white pixels.
    EXPECT_GT (UiTest::countNear (image, juce::Colours::white, 60), 40);

    // Another preset: nothing until hovered.
    EXPECT_TRUE (UiTest::pixelNear (paintRow (indexOf ("Pad")), 6, 14, background));
    hover (indexOf ("Pad"));
    EXPECT_TRUE (UiTest::pixelNear (paintRow (indexOf ("Pad")), 6, 14, hoverColour, 2));

    // Headers and the separator never light up; the current row keeps its dark fill.
    hover (indexOf ("USER"));
    EXPECT_TRUE (UiTest::pixelNear (paintRow (indexOf ("USER")), 6, 14, background));
    hover (indexOf ("Default"));
    EXPECT_TRUE (UiTest::pixelNear (paintRow (indexOf ("Default")), 6, 14, dark));
    hover (indexOf ("#2"));
    image = paintRow (indexOf ("#2"));
    EXPECT_TRUE (UiTest::pixelNear (image, 6, 14, background));
    // The separator is a dark line through the row's middle at y 14, with plain background above
    // it at y 10.
    EXPECT_TRUE (UiTest::pixelNear (image, 200, 14, juce::Colours::black, 40));
    EXPECT_TRUE (UiTest::pixelNear (image, 200, 10, background));

    // Deleting not allowed: dark text, and no dark fill even when selected.
    image = paintRow (indexOf ("#4"), true);
    // canDelete is false, so the delete row keeps its text dark and gets no fill, even when
    // selected.
    EXPECT_TRUE (UiTest::pixelNear (image, 6, 14, background));
    EXPECT_GT (UiTest::countNear (image, dark, 40), 30);
    EXPECT_EQ (UiTest::countNear (image, juce::Colours::white, 60), 0);

    // A selected save row is dark.
    EXPECT_TRUE (UiTest::pixelNear (paintRow (indexOf ("#3"), true), 6, 14, dark));

    // A collapsed folder glyph is dimmer than an expanded one.
    const auto glyphInk = [&] { return UiTest::countInk (paintRow (indexOf ("USER")), { 360, 0, 38, 28 }, background, 60); };
    // Ink is counted in the right-hand 38 px where the folder glyph sits; folding USER dims the
    // glyph without erasing it.
    const auto expandedInk = glyphInk();
    clickRow (indexOf ("USER"));
    EXPECT_LT (glyphInk(), expandedInk);
    EXPECT_GT (glyphInk(), 0);
}

TEST_F (PresetListTest, PanelIsTheCalloutStyle)
{
    make (library());
    const auto image = UiTest::paintComponent (*content, juce::Colours::transparentBlack);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    // The callout panel is transparent at its corner pixel but nearly opaque at the centre, with
    // brightness above 0.2.
    EXPECT_GT (image.getPixelAt (200, 100).getAlpha(), 0xC0);
    EXPECT_GT (image.getPixelAt (200, 100).getBrightness(), 0.2f); // lighter than the dark default panel
}

TEST (PresetListRows, DrawTheirSpecifiedTexts)
{
    // Preset texts are indented, with seven spaces before a plain preset's name and two before the
    // current one's. Headers are upper-case and the separator has no text.
    const std::pair<Row, const char*> cases[] = {
        { category ("User"), "USER" },
        { preset ("User/Lead"), "       Lead" },
        { preset ("User/Lead", true), "  Lead" },
        { action (Row::separator), "" },
        { action (Row::saveRow), "Save Preset" },
        { action (Row::deleteRow), "Delete Current Preset" },
    };

    for (const auto& [row, text] : cases)
        EXPECT_EQ (PresetCalloutContent::getRowText (row), text) << row.kind;
}
