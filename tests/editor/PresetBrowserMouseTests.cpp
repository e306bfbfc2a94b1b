#include "PresetEditorFixture.h"

// The preset browser in a real window: the mouse reaches it through the window's
// peer, as the operating system's events would.

class PresetBrowserOnScreen : public PresetEditorFixture
{
protected:
    PresetBrowserOnScreen()
    {
        // 14 factory presets and 30 user presets: 49 rows, far more than the 14 shown.
        for (int i = 1; i <= 30; ++i)
            writePreset (userPreset ("Preset " + juce::String (i)), (float) i);
    }

    juce::ListBox& rows() { return browserList()->getList(); }

    // The window position of the middle of a row's place in the list, wherever it is scrolled.
    juce::Point<float> rowCentre (int row)
    {
        return window->getLocalPoint (&rows(), rows().getRowPosition (row, true).getCentre()).toFloat();
    }

    int hoveredRow() { return browserList()->getList().getHoveredRow(); }
};

TEST_F (PresetBrowserOnScreen, HoverAndClicksFollowAListScrolledPastItsFirstRows)
{
    auto& w = showInWindow();
    setCurrentKey ("User/Preset 25"); // row 40: the list opens scrolled to it
    editor->showPresetBrowser();
    ASSERT_TRUE (UiTest::waitUntil ([this] { return browserBox() != nullptr && browserBox()->isShowing(); }));
    UiTest::runMessageLoop (200);

    auto& list = rows();
    ASSERT_EQ (list.getRowContainingPosition (10, 2), 35); // scrolled as far as it goes toward the current preset: rows 35 to 48

    for (const auto row : { 39, 41, 45 })
    {
        w.mouseMoveTo (rowCentre (row));
        EXPECT_EQ (hoveredRow(), row);
        EXPECT_EQ (browserList()->getVisibleRows()[(size_t) row].name, "User/Preset " + juce::String (row - 15));
    }

    // The wheel scrolls the rows under a mouse that stays still: the hover goes with them.
    const auto still = rowCentre (45);
    w.wheelAt (still, 0.5f);
    UiTest::runMessageLoop (100);
    const auto underMouse = list.getRowContainingPosition ((int) list.getLocalPoint (window.get(), still).x,
                                                           (int) list.getLocalPoint (window.get(), still).y);
    ASSERT_LT (underMouse, 45);
    EXPECT_EQ (hoveredRow(), underMouse);

    w.mouseMoveTo (still + juce::Point<float> (0.0f, 1.0f));
    EXPECT_EQ (hoveredRow(), underMouse);

    const auto chosen = browserList()->getVisibleRows()[(size_t) underMouse].name;
    w.clickAt (still);
    EXPECT_TRUE (UiTest::waitUntil ([this] { return browserBox() == nullptr; }));
    EXPECT_EQ (currentKey(), chosen);
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), (float) (underMouse - 15));
}

TEST_F (PresetBrowserOnScreen, ClosingReleasesTheBarButNotTheButtonUnderTheMouse)
{
    showInWindow();
    editor->showPresetBrowser();
    ASSERT_TRUE (UiTest::waitUntil ([this] { return browserBox() != nullptr && browserBox()->isShowing(); }));

    // The system's pointer, which is what the release reads.
    juce::Desktop::setMousePosition (editor->nextPresetButton.getScreenBounds().getCentre());
    UiTest::runMessageLoop (50);

    editor->togglePresetBrowser();
    EXPECT_EQ (editor->nextPresetButton.getHoverTarget(), 1.0f);
    EXPECT_EQ (editor->previousPresetButton.getHoverTarget(), 0.0f);
    EXPECT_EQ (editor->presetNameButton.getHoverTarget(), 0.0f);
    for (auto* button : { &editor->previousPresetButton, &editor->presetNameButton, &editor->nextPresetButton })
        EXPECT_FALSE ((bool) button->getProperties()["menuHoverLock"]);
}

TEST_F (PresetBrowserOnScreen, AClickOutsideClosesTheBrowserAndAnyClosingEndsCleanly)
{
    auto& w = showInWindow();
    editor->showPresetBrowser();
    ASSERT_TRUE (UiTest::waitUntil ([this] { return browserBox() != nullptr && browserBox()->isShowing(); }));
    UiTest::runMessageLoop (200);

    w.clickAt ({ 20.0f, 500.0f });
    EXPECT_TRUE (UiTest::waitUntil ([this] { return editor->presetCallout.getComponent() == nullptr; }));
    EXPECT_EQ (editor->currentSlot, 0);
    EXPECT_EQ (currentKey(), "Factory/Default");

    // Closing the window while the browser and a dialog are open.
    editor->showPresetBrowser();
    juce::Component::SafePointer<juce::Component> box (browserBox());
    editor->promptSavePreset();
    closeEditor();
    EXPECT_TRUE (UiTest::waitUntil ([&] { return box == nullptr; }));
}
