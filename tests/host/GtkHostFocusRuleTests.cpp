#include "GtkHostFocusFixture.h"
#include "OtherProgram.h"
#include "X11FocusProbe.h"

#include <gdk/gdkx.h>

// Where the X keyboard focus goes after a click in ORB when something other than
// the host's own re-activation moves it: another program, another window of the
// host, or nothing at all for a while.

using namespace GtkHostLayout;

namespace
{
// Past the moment after a click in which ORB answers focus moves: half a second on a
// loop that keeps up.
constexpr int pastTheMomentMs = 700;

// Spots on the 1280 x 1024 display clear of the host's window (at 100, 100) and of
// each other.
constexpr int otherProgramX = 1100, otherProgramY = 850;
constexpr int sideWindowX = 760, sideWindowY = 120;

// Another top-level window of the host's process (a mixer, an editor), which keeps
// every key that reaches it.
class HostSideWindow
{
public:
    HostSideWindow()
    {
        window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
        gtk_window_set_title (GTK_WINDOW (window), "Host side window");
        gtk_window_set_default_size (GTK_WINDOW (window), 200, 150);
        gtk_window_move (GTK_WINDOW (window), sideWindowX, sideWindowY);
        g_signal_connect (window, "key-press-event", G_CALLBACK (onKey), this);
        gtk_widget_show_all (window);
        shown = GtkLoop::runUntil ([this] { return gtk_widget_get_mapped (window); });
    }

    ~HostSideWindow()
    {
        gtk_widget_destroy (window);
        GtkLoop::runFor (50);
    }

    HostSideWindow (const HostSideWindow&) = delete;
    HostSideWindow& operator= (const HostSideWindow&) = delete;

    bool isShown() const { return shown; }

    void click()
    {
        int x = 0, y = 0;
        gdk_window_get_origin (gtk_widget_get_window (window), &x, &y);
        RealInput::click (x + 100, y + 75);
    }

    bool holdsFocus() const
    {
        return X11FocusProbe::isInside (X11FocusProbe::focusedWindow(),
                                        gdk_x11_window_get_xid (gtk_widget_get_window (window)));
    }

    const std::vector<std::string>& keys() const { return keyNames; }

private:
    static gboolean onKey (GtkWidget*, GdkEventKey* event, gpointer self)
    {
        const char* name = gdk_keyval_name (event->keyval);
        static_cast<HostSideWindow*> (self)->keyNames.push_back (name != nullptr ? name : "?");
        return TRUE;
    }

    GtkWidget* window = nullptr;
    bool shown = false;
    std::vector<std::string> keyNames;
};
} // namespace

// Another program that takes the focus right after a click in ORB keeps it: ORB
// neither takes it back (SHORTCUTS on) nor hands it to the host's window (SHORTCUTS
// off), and an open preset list closes. The program focuses an inner window of its
// own, as toolkits do, whose top-level alone names its process.
TEST_F (GtkHostFocus, AnotherProgramThatTakesTheFocusRightAfterAClickInOrbKeepsIt)
{
    struct Case
    {
        const char* how;
        bool shortcutsOn;
        bool listOpen;
    };
    const Case cases[] { { "shortcuts on, a click on an empty spot", true, false },
                         { "shortcuts off, a click on an empty spot", false, false },
                         { "shortcuts on, the preset list opened by the click", true, true },
                         { "shortcuts off, the preset list opened by the click", false, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        auto& window = openHost (c.shortcutsOn);
        ASSERT_EQ (window.problem(), "");
        ASSERT_FALSE (HasFatalFailure());

        OtherProgram other (otherProgramX, otherProgramY);
        ASSERT_EQ (other.problem(), "");

        if (c.listOpen)
        {
            window.clickAt (presetNameX, presetNameY);
            ASSERT_TRUE (waitUntilOpen (presetListArea)) << "the preset list did not open";
        }
        else
        {
            window.clickAt (emptySpotX, emptySpotY);
        }

        ASSERT_TRUE (other.takeFocus()) << "the other program did not take the focus";
        GtkLoop::runFor (pastTheMomentMs);
        EXPECT_TRUE (other.holdsFocus()) << "the other program lost the focus";
        EXPECT_FALSE (window.pluginHasFocus()) << "ORB took the focus";
        EXPECT_FALSE (window.hostHasFocus()) << "the host's window took the focus";
        EXPECT_TRUE (waitUntilClosed (presetListArea)) << "the preset list stayed open";
    }
}

// A click into another window of the host right after a click in ORB leaves the
// focus there, although ORB wants keys (SHORTCUTS on) and the window is the host's.
TEST_F (GtkHostFocus, AClickIntoAnotherWindowOfTheHostRightAfterAClickInOrbLeavesTheFocusThere)
{
    auto& window = openHost();
    ASSERT_EQ (window.problem(), "");
    HostSideWindow side;
    ASSERT_TRUE (side.isShown()) << "the host's other window did not show";

    window.clickAt (emptySpotX, emptySpotY);
    side.click();
    ASSERT_TRUE (GtkLoop::runUntil ([&] { return side.holdsFocus(); }))
        << "the focus did not stay in the other window after the click";
    GtkLoop::runFor (pastTheMomentMs);
    EXPECT_TRUE (side.holdsFocus()) << "the other window lost the focus";

    RealInput::tapKey ("x");
    EXPECT_TRUE (GtkLoop::runUntil ([&] { return ! side.keys().empty(); })) << "the key did not reach the other window";
    EXPECT_EQ (joined (side.keys()), "x");
    EXPECT_EQ (joined (window.hostKeys()), "");
}

// SHORTCUTS off, and a user who takes more than half a second over the next key: an
// open list or dialog keeps its keys, none of which reach the host, and once it has
// closed by a key the host has the keyboard again. (In the name field Escape is the
// field's; Tab leaves it for the buttons, where Escape cancels.)
TEST_F (GtkHostFocus, WithShortcutsOffKeysAfterAPauseGoToWhatIsOpenThenToTheHost)
{
    struct Case
    {
        const char* what;
        bool nameDialog;
        const char* typed;
        std::vector<const char*> keys;
        Area shows;
    };
    const Case cases[] { { "the preset list, closed by Escape", false, "", { "Escape" }, presetListArea },
                         { "the name dialog, cancelled by Tab and Escape", true, "", { "Tab", "Escape" }, dialogArea },
                         { "the name dialog, closed by a name and Return", true, "Waited", { "Return" }, dialogArea } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& window = openHost (false);
        ASSERT_EQ (window.problem(), "");
        ASSERT_FALSE (HasFatalFailure());

        if (c.nameDialog)
            openNameDialog();
        else
            window.clickAt (presetNameX, presetNameY);
        ASSERT_FALSE (HasFatalFailure());
        ASSERT_TRUE (waitUntilOpen (c.shows)) << "it did not open";
        GtkLoop::runFor (pastTheMomentMs);

        RealInput::type (c.typed);
        for (const auto* key : c.keys)
            RealInput::tapKey (key);
        EXPECT_TRUE (waitUntilClosed (c.shows)) << "it did not close";
        const auto saved = userPresetFolder() / "Waited.lum";
        EXPECT_EQ (GtkLoop::runUntil ([&] { return std::filesystem::exists (saved); }, *c.typed != 0 ? 2000 : 300),
                   *c.typed != 0)
            << "the name saved";
        EXPECT_EQ (joined (window.hostKeys()), "") << "keys that reached the host";

        RealInput::tapKey ("space");
        GtkLoop::runUntil ([&] { return ! window.hostKeys().empty(); });
        EXPECT_EQ (joined (window.hostKeys()), "space") << "keys that reached the host";
    }
}

// With SHORTCUTS on, a click in ORB keeps the keyboard with ORB for a moment only:
// the host's window that gets the focus back after it (the user switching windows by
// keyboard, the window manager activating it), with the pointer still over ORB, keeps
// it, and the host's own keys work again.
TEST_F (GtkHostFocus, TheHostsWindowThatTakesTheFocusPastTheMomentAfterAClickInOrbKeepsIt)
{
    auto& window = openHost();
    ASSERT_EQ (window.problem(), "");
    window.clickAt (emptySpotX, emptySpotY);
    ASSERT_TRUE (GtkLoop::runUntil ([&] { return window.pluginHasFocus(); })) << "the click left ORB without the focus";

    GtkLoop::runFor (wellPastTheMomentMs);
    ASSERT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus";
    GtkLoop::runFor (firstKeyAfterMs);

    EXPECT_EQ (hostKeysAfterTapping ("space", false), "space") << "keys that reached the host";
    EXPECT_TRUE (window.hostHasFocus()) << "ORB took the focus back";
}
