/*
 * Tests the preset browser call-out, which hangs below the editor's preset bar. The fixture shows
 * the editor in a real window and opens the box with showPresetBrowser. It then reads the rows
 * through the PresetCalloutContent inside the box. The box is deleted after a delay, so closing is
 * only confirmed when a SafePointer to it becomes null. The tests cover row grouping and order,
 * box size and position, what the rows do, the reopen guard after a toggle closes the box, the
 * hover lock on the preset bar, what happens on teardown, and that the state menu and the browser
 * close each other.
 */
#include "PresetEditorFixture.h"

#include "MillisecondClock.h"

// The preset browser call-out: its rows, size, place, callbacks and re-open guard,
// in a real window (the box takes the keyboard focus when it opens).

namespace
{
juce::String describe (const PresetCalloutRow& row)
{
    // Gives one line per row, with kind printed as a number, such as "1 User/Preset 2 | Preset 2
    // *" for the current preset.
    return juce::String (row.kind) + " " + row.name + " | " + row.label + (row.isCurrent ? " *" : "");
}
} // namespace

class PresetBrowserTest : public PresetEditorFixture
{
protected:
    // Every test needs the window, because the box takes the keyboard focus when it opens.
    PresetBrowserTest() { showInWindow(); }

    juce::StringArray shownRows() const
    {
        juce::StringArray rows;
        for (const auto& row : browserList()->getVisibleRows())
            rows.add (describe (row));
        return rows;
    }

    void open()
    {
        editor->showPresetBrowser();
        // A failed ASSERT here only returns from open; the calling test goes on and fails at its
        // own checks.
        ASSERT_NE (browserBox(), nullptr);
        runMessageLoop (40); // the delayed re-pins
    }

    // Closes the browser and lets the framework delete its box.
    void closeAndSettle()
    {
        // The SafePointer is taken before closing, because browserBox reads presetCallout, which
        // is cleared at once while the box is deleted later.
        juce::Component::SafePointer<juce::Component> box (browserBox());
        editor->closePresetBrowser();
        EXPECT_TRUE (UiTest::waitUntil ([&] { return box == nullptr; }));
    }
};

TEST_F (PresetBrowserTest, GroupsByFirstFolderWithFactoryFirstAndTheDefaultOnTop)
{
    // Fixing the factory list lets the whole expected row list be written out below.
    keepOnlyFactoryPresets ({ "Default", "Rat Parade", "Bass Grind", "Fat Snare" });
    for (const auto* path : { "User/Preset 10", "User/Preset 2", "User/Live/Lead", "Artists/Zed", "Lead" })
        writePreset (presets.getChildFile (juce::String (path) + ".lum"), 5.0f);
    // Leading and trailing spaces and a different letter case must still mark User/Preset 2 as
    // current.
    setCurrentKey ("  user/preset 2 ");

    open();

    // Factory comes first with Default on top, then the first folders in alphabetical order. A
    // preset with no folder goes under a "User Presets" header of its own. Names sort naturally,
    // so Preset 2 comes before Preset 10. Kinds 2, 3 and 4 are the separator, save and delete
    // rows.
    EXPECT_EQ (shownRows().joinIntoString ("\n"),
               "0 Factory | FACTORY\n"
               "1 Factory/Default | Default\n"
               "1 Factory/Bass Grind | Bass Grind\n"
               "1 Factory/Fat Snare | Fat Snare\n"
               "1 Factory/Rat Parade | Rat Parade\n"
               "0 Artists | ARTISTS\n"
               "1 Artists/Zed | Zed\n"
               "0 User | USER\n"
               "1 User/Live/Lead | Lead\n"
               "1 User/Preset 2 | Preset 2 *\n"
               "1 User/Preset 10 | Preset 10\n"
               "0 User Presets | USER PRESETS\n"
               "1 Lead | Lead\n"
               "2  | \n"
               "3  | \n"
               "4  | ");

    for (const auto& row : browserList()->getVisibleRows())
        EXPECT_EQ (row.isFactory, row.kind == PresetCalloutRow::preset && row.name.startsWith ("Factory/")) << row.name;
}

TEST_F (PresetBrowserTest, DropsDownUnderThePresetBarAsHighAsItsVisibleRows)
{
    keepOnlyFactoryPresets ({ "Default", "Rat Parade", "Bass Grind", "Fat Snare", "Kick Click", "Orbageddon", "El Basico",
                              "Clanky Bass", "Low End Mess" });

    const auto heightWith = [this] (std::map<juce::String, bool> expanded)
    {
        // Maps a group name to whether it is open; a group set to false shows only its header.
        editor->presetCategoryExpanded = std::move (expanded);
        open();
        auto* box = browserBox();
        EXPECT_EQ (box->getParentComponent(), editor.get());
        EXPECT_EQ (box->getPosition(), juce::Point<int> (56, 55));
        EXPECT_EQ (box->getWidth(), 406);
        // The list fills the box's whole height, so the box height follows the visible rows.
        EXPECT_EQ (browserList()->getBounds().getHeight(), box->getHeight());
        EXPECT_EQ (&box->getLookAndFeel(), editor->calloutLookAndFeel.get());
        const auto height = box->getHeight();
        closeAndSettle();
        return height;
    };

    // Each row adds 28 px (176 − 148). So 13 rows give 13 × 28 + 8 = 372, and the height stops at
    // 14 rows, 400 px.
    EXPECT_EQ (heightWith ({}), 372); // 13 rows: a header, 9 presets, separator, save, delete

    writePreset (userPreset ("A"), 5.0f);
    // The editor keeps its scanned list, so the new user preset only shows after a rescan.
    editor->scanPresetList();
    EXPECT_EQ (heightWith ({}), 400);                                            // 15 rows, 14 shown
    EXPECT_EQ (heightWith ({ { "User", false } }), 400);                         // 14 rows
    EXPECT_EQ (heightWith ({ { "Factory", false } }), 176);                      // 6 rows
    EXPECT_EQ (heightWith ({ { "Factory", false }, { "User", false } }), 148);   // 5 rows
}

TEST_F (PresetBrowserTest, RowsLoadSaveAndDelete)
{
    writePreset (userPreset ("Lead"), 7.0f);

    open();
    clickBrowserRow (browserRowIndex (PresetCalloutRow::preset, "User/Lead"));
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), 7.0f);
    EXPECT_EQ (currentKey(), "User/Lead");
    EXPECT_EQ (editor->presetCallout.getComponent(), nullptr);

    open();
    juce::Component::SafePointer<juce::Component> box (browserBox());
    clickBrowserRow (browserRowIndex (PresetCalloutRow::saveRow));
    auto* nameDialog = openDialog<LumDialog::PresetNameContent>();
    ASSERT_NE (nameDialog, nullptr);
    // The name dialog starts from the current preset's name, loaded just before.
    EXPECT_EQ (nameDialog->textEditor.getText(), "Lead");
    // Choosing save closes the browser while the name dialog stays open.
    EXPECT_TRUE (UiTest::waitUntil ([&] { return box == nullptr; }));
    press (nameDialog->cancelButton);

    open();
    clickBrowserRow (browserRowIndex (PresetCalloutRow::deleteRow));
    EXPECT_EQ (openQuestion(), "Delete Preset: Are you sure you want to permanently delete\n\"User/Lead\"?");
    answerQuestion (true);
    EXPECT_FALSE (userPreset ("Lead").exists());
    // After the current user preset is deleted, the slot falls back to Factory/Default.
    EXPECT_EQ (currentKey(), "Factory/Default");

    // On a factory preset the delete row only closes the browser.
    setCurrentKey ("factory/Rat Parade");
    open();
    // The old box is gone, so the pointer is pointed at the newly opened one.
    box = browserBox();
    clickBrowserRow (browserRowIndex (PresetCalloutRow::deleteRow));
    EXPECT_TRUE (UiTest::waitUntil ([&] { return box == nullptr; }));
    EXPECT_EQ (editor->embeddedDialogCount, 0);
    EXPECT_EQ (editor->presetCallout.getComponent(), nullptr);
}

TEST_F (PresetBrowserTest, ToggleGuardsAgainstReopeningFor220MillisecondsAcrossTheClocksWrap)
{
    // The clock wraps 96 ms into the test, so the 220 ms guard window spans the wrap.
    ScopedFakeClock clock (0xFFFFFFA0u); // 96 ms before the counter wraps

    editor->togglePresetBrowser();
    EXPECT_NE (browserBox(), nullptr);
    editor->togglePresetBrowser();
    // Only a toggle that closes the box starts the reopen guard.
    EXPECT_EQ (browserBox(), nullptr);

    editor->togglePresetBrowser();
    EXPECT_EQ (browserBox(), nullptr);
    clock.advance (219);
    editor->togglePresetBrowser();
    // 219 ms after that close, the guard still holds.
    EXPECT_EQ (browserBox(), nullptr);
    clock.advance (1);
    editor->togglePresetBrowser();
    // At 220 ms the guard ends, even though the clock counter has wrapped around since the close.
    EXPECT_NE (browserBox(), nullptr);

    // Other ways of closing start no guard.
    closeAndSettle();
    editor->togglePresetBrowser();
    EXPECT_NE (browserBox(), nullptr);
}

TEST_F (PresetBrowserTest, AGuardNeverSetDoesNotBlockInTheCountersUpperHalf)
{
    // The clock starts with its top bit set and no guard has been recorded, yet the first toggle
    // must still open.
    ScopedFakeClock clock (0x90000000u);
    editor->togglePresetBrowser();
    EXPECT_NE (browserBox(), nullptr);
}

TEST_F (PresetBrowserTest, OpensOnlyWhileTheEditorShows)
{
    editor->setVisible (false);
    // While the editor is hidden, the toggle does nothing.
    editor->togglePresetBrowser();
    EXPECT_EQ (browserBox(), nullptr);

    editor->setVisible (true);
    editor->togglePresetBrowser();
    EXPECT_NE (browserBox(), nullptr);
}

TEST_F (PresetBrowserTest, HoverLockHoldsThePresetBarWhileTheBrowserIsOpen)
{
    BarButton* bar[] = { &editor->previousPresetButton, &editor->presetNameButton, &editor->nextPresetButton };

    open();
    for (auto* button : bar)
    {
        // Opening sets the menuHoverLock property and full hover on all three bar buttons, so the
        // bar stays lit while the pointer is over the box.
        EXPECT_TRUE ((bool) button->getProperties()["menuHoverLock"]) << button->getButtonText();
        EXPECT_EQ (button->getHoverTarget(), 1.0f);
    }

    // The box closing on its own (a click outside it) clears the pointer and the lock.
    juce::Component::SafePointer<juce::Component> box (browserBox());
    // dismiss closes the box as a click outside would, bypassing the editor's close method.
    browserBox()->dismiss();
    EXPECT_TRUE (UiTest::waitUntil ([&] { return box == nullptr; }));
    EXPECT_EQ (editor->presetCallout.getComponent(), nullptr);
    for (auto* button : bar)
        EXPECT_FALSE ((bool) button->getProperties()["menuHoverLock"]) << button->getButtonText();
}

TEST_F (PresetBrowserTest, ClosingTheEditorWithTheBrowserOpenDeletesTheBox)
{
    open();
    juce::Component::SafePointer<juce::Component> box (browserBox());
    // Closing the editor with the box open must still get the box deleted.
    closeEditor();
    EXPECT_TRUE (UiTest::waitUntil ([&] { return box == nullptr; }));
}

// At most one call-out hangs from the top bar: the state menu and the browser
// each close the other when they open.
TEST_F (PresetBrowserTest, TheStateMenuAndTheBrowserCloseEachOther)
{
    open();
    juce::Component::SafePointer<juce::Component> browser (browserBox());

    // Opening the state menu for slot B must close the browser that is already open.
    editor->showStateMenu (1, editor->slotBButton);
    juce::Component::SafePointer<juce::Component> menu (editor->stateMenuCallout);
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (UiTest::waitUntil ([&] { return browser == nullptr; }));
    EXPECT_EQ (editor->presetCallout.getComponent(), nullptr);
    EXPECT_NE (menu, nullptr);

    open();
    // Reopening the browser in turn closes the state menu.
    EXPECT_TRUE (UiTest::waitUntil ([&] { return menu == nullptr; }));
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr);
    EXPECT_NE (browserBox(), nullptr);
}

// A restore the editor has not reacted to yet: the browser marks the preset of the
// slot the host made active, not that of the slot the editor last showed.
TEST_F (PresetBrowserTest, RightAfterAHostRestoreTheCurrentRowIsTheRestoredActiveSlotsPreset)
{
    writePreset (userPreset ("Lead"), 7.0f);
    // Slot B loads User/Lead and the state is saved with B active. The editor then switches back
    // to slot A, which shows Factory/Default.
    editor->buttonClicked (&editor->slotBButton);
    editor->loadPresetByKey ("User/Lead");
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    editor->buttonClicked (&editor->slotAButton);
    ASSERT_EQ (currentKey(), "Factory/Default");

    // The restore makes slot B active again, and the browser opens before the editor has reacted
    // to it.
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    open();

    juce::StringArray current;
    for (const auto& row : browserList()->getVisibleRows())
        if (row.isCurrent)
            current.add (row.name);
    // Exactly one row is marked current, the restored slot's preset.
    EXPECT_EQ (current.joinIntoString ("|"), "User/Lead");
}
