#include "PresetEditorFixture.h"

#include "ForeignWindow.h"
#include "RealPointer.h"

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

    // Whether the rows have reached the place the scroll bar shows: the wheel moves
    // the bar at once and the rows on a message of its own.
    bool scrollHasSettled()
    {
        return rows().getViewport()->getViewPositionY() == (int) rows().getVerticalScrollBar().getCurrentRangeStart();
    }

    // The row at a window position, as the list is scrolled now.
    int rowUnder (juce::Point<float> position)
    {
        const auto inList = rows().getLocalPoint (window.get(), position).toInt();
        return rows().getRowContainingPosition (inList.x, inList.y);
    }

    // Opens the browser on row 40, which it scrolls into view as far as it goes:
    // rows 35 to 48 show.
    void openAtPreset25()
    {
        showInWindow();
        setCurrentKey ("User/Preset 25");
        editor->showPresetBrowser();
        ASSERT_TRUE (UiTest::waitUntil ([this] { return browserBox() != nullptr && browserBox()->isShowing(); }));
        ASSERT_TRUE (UiTest::waitUntil ([this] { return rows().getRowContainingPosition (10, 2) == 35; }));
    }
};

// Opens a small window above the real pointer and closes it again, as a notice of
// another program, or of the plug-in's own process, may: the window below sees the
// pointer leave and come back.
static void passAWindowOverTheRealPointer (bool ofThisProcess)
{
    const auto area = juce::Rectangle<int> (20, 20).withCentre (juce::Desktop::getMousePosition());
    {
        juce::Component own;
        std::unique_ptr<ForeignWindow> foreign;
        if (ofThisProcess)
        {
            own.setBounds (area);
            own.addToDesktop (juce::ComponentPeer::windowIsTemporary);
            own.setVisible (true);
            own.toFront (false);
        }
        else
        {
            foreign = std::make_unique<ForeignWindow> (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        }
        ASSERT_TRUE (UiTest::waitForXEventsSentSoFar());
    }
    ASSERT_TRUE (UiTest::waitForXEventsSentSoFar());
}

TEST_F (PresetBrowserOnScreen, HoverAndClicksFollowAListScrolledPastItsFirstRows)
{
    openAtPreset25();
    auto& w = *window;

    for (const auto row : { 39, 41, 45 })
    {
        w.mouseMoveTo (rowCentre (row));
        EXPECT_EQ (hoveredRow(), row);
        EXPECT_EQ (browserList()->getVisibleRows()[(size_t) row].name, "User/Preset " + juce::String (row - 15));
    }

    // The wheel scrolls the rows under a mouse that stays still: the hover goes with them.
    const auto still = rowCentre (45);
    UiTest::restPointerAt (w, still.toInt());
    w.wheelAt (still, 0.5f);
    ASSERT_TRUE (UiTest::waitUntil ([&] { return scrollHasSettled() && rowUnder (still) < 45; }));
    const auto underMouse = rowUnder (still);
    EXPECT_TRUE (UiTest::waitUntil ([&] { return hoveredRow() == underMouse; })) << "hovered row " << hoveredRow();

    w.mouseMoveTo (still + juce::Point<float> (0.0f, 1.0f));
    EXPECT_EQ (hoveredRow(), underMouse);

    const auto chosen = browserList()->getVisibleRows()[(size_t) underMouse].name;
    w.clickAt (still);
    EXPECT_TRUE (UiTest::waitUntil ([this] { return browserBox() == nullptr; }));
    EXPECT_EQ (currentKey(), chosen);
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), (float) (underMouse - 15));
}

TEST_F (PresetBrowserOnScreen, AWindowPassingOverTheStillMouseLeavesTheHoverOnItsRow)
{
    openAtPreset25();

    // Wherever an earlier test left the real pointer: here over another row.
    juce::Desktop::setMousePosition (window->localPointToGlobal (rowCentre (36).roundToInt()));

    for (const bool ofThisProcess : { false, true })
    {
        SCOPED_TRACE (ofThisProcess ? "a window of this process" : "a window of another program");
        UiTest::restPointerAt (*window, rowCentre (45).toInt());
        ASSERT_EQ (hoveredRow(), 45);

        passAWindowOverTheRealPointer (ofThisProcess);
        EXPECT_EQ (hoveredRow(), 45);
    }
}

TEST_F (PresetBrowserOnScreen, ClosingReleasesTheBarButNotTheButtonUnderTheMouse)
{
    auto& w = showInWindow();
    editor->showPresetBrowser();
    ASSERT_TRUE (UiTest::waitUntil ([this] { return browserBox() != nullptr && browserBox()->isShowing(); }));

    // The system's pointer, which is what the release reads.
    UiTest::restPointerAt (w, window->getLocalPoint (&editor->nextPresetButton, editor->nextPresetButton.getLocalBounds().getCentre()));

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
