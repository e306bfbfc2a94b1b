#include "GtkHostFocusFixture.h"
#include "GtkViewKeys.h"

// The plug-in in a GTK host's window, where the X keyboard focus is shared with the
// host: the window manager re-activates the host's window on a click and GTK moves
// the focus to its own focus window (hostTakesFocus does that on cue). ORB's pop-ups
// must survive it, its dialogs must keep the keys typed into them, and keys ORB has
// no use for must reach the host, also when the host forwards them through the view.

using namespace GtkHostLayout;

// The preset list (a left click on the preset name) and the A/B state menu (a
// right-click on A or B) stay open when the host takes the X focus right after the
// click: the focus is still in the plug-in's process. Closed in between by a click
// on an empty spot of the pedal.
TEST_F (GtkHostFocus, ThePresetListAndTheStateMenuStayOpenWhenTheHostTakesTheFocusAfterTheClick)
{
    auto& window = openHost();
    ASSERT_EQ (window.problem(), "");

    struct Opener
    {
        const char* what;
        bool rightClick;
        int x, y;
        Area shows;
        int stayedOpen = 0, neverShown = 0, clicks = 0;
    };
    Opener openers[] { { "the preset list, by a click on the name", false, presetNameX, presetNameY, presetListArea },
                       { "the state menu, by a right-click on A", true, slotAX, slotY, stateMenuArea },
                       { "the state menu, by a right-click on B", true, slotBX, slotY, stateMenuArea } };

    // 40 clicks on the name, then 20 right-clicks alternating between A and B.
    std::vector<Opener*> sequence (40, &openers[0]);
    for (int i = 0; i < 20; ++i)
        sequence.push_back (&openers[1 + i % 2]);

    for (auto* opener : sequence)
    {
        SCOPED_TRACE (std::string (opener->what) + ", click " + std::to_string (opener->clicks + 1));
        ++opener->clicks;

        if (opener->rightClick)
            window.rightClickAt (opener->x, opener->y);
        else
            window.clickAt (opener->x, opener->y);
        // Closed before it showed counts as closed: the window manager's own
        // activation on the click may have done what the host's is made to do here.
        if (waitUntilOpen (opener->shows))
        {
            ASSERT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus";

            // The call-out checks every 200 ms whether its process is in the foreground.
            GtkLoop::runFor (450);
            if (isOpen (opener->shows))
                ++opener->stayedOpen;
        }
        else
        {
            ++opener->neverShown;
        }

        window.clickAt (emptySpotX, emptySpotY);
        ASSERT_TRUE (waitUntilClosed (opener->shows)) << "it did not close";
        // Well past the guard against the closing click reopening the list, which
        // starts when the box is gone, after it has vanished from the screen.
        GtkLoop::runFor (600);
    }

    for (const auto& opener : openers)
        EXPECT_EQ (opener.stayedOpen, opener.clicks)
            << opener.what << " stayed open after " << opener.stayedOpen << " of " << opener.clicks << " clicks ("
            << opener.neverShown << " times it never showed)";

    // Neither the clicks nor the closing clicks moved a control.
    EXPECT_TRUE (looksClosed (wholeEditor));
}

// A name typed straight after choosing Save Preset lands in the name dialog, also
// when the host takes the X focus right after that click; none of its keys reach
// the host.
TEST_F (GtkHostFocus, ANameTypedAfterSavePresetIsSavedWhenTheHostTakesTheFocusAfterTheClick)
{
    const char* const names[] { "Night Drive 2", "Crunch", "Warm Bus", "Snare Grit 7", "Low Hum",
                                "Fuzz 3", "Tape Glow", "Room Smash", "Bright Edge", "Mild 9" };
    int saved = 0;
    for (const auto* name : names)
        saved += saveNameTypedAfterTheHostTakesTheFocus (name, 0) ? 1 : 0;

    EXPECT_EQ (saved, 10) << "names saved of 10";
}

// A stalled host: its focus move after the click on Save Preset comes 1.5 s late,
// its thread busy meanwhile (no event handled, no timer served), as a large project
// or a slow machine may make it. The name typed after it still lands in the dialog.
TEST_F (GtkHostFocus, ANameTypedAfterSavePresetIsSavedWhenAStalledHostTakesTheFocusLate)
{
    const char* const names[] { "Late Host 1", "Slow Grit", "Stall 3" };
    int saved = 0;
    for (const auto* name : names)
        saved += saveNameTypedAfterTheHostTakesTheFocus (name, 1500) ? 1 : 0;

    EXPECT_EQ (saved, 3) << "names saved of 3";
}

// Keys that ORB has no use for reach the host: with SHORTCUTS off and nothing open,
// also after a click on a knob. With SHORTCUTS on, a shortcut after a click into
// ORB is ORB's, also when the host took the X focus right after the click.
TEST_F (GtkHostFocus, KeysGoToTheHostUnlessOrbUsesThem)
{

    struct Case
    {
        const char* how;
        bool shortcutsOn;
        int clickX, clickY;
        bool hostTakesFocus;
        const char* key;
        const char* hostGets;
        bool listOpens;
    };
    const Case cases[] {
        { "shortcuts off, space after a click on DRIVE", false, driveX, driveY, false, "space", "space", false },
        { "shortcuts off, space after a click on AMOUNT", false, amountX, amountY, false, "space", "space", false },
        { "shortcuts off, p after a click on FREQ", false, freqX, freqY, false, "p", "p", false },
        { "shortcuts on, p after a click on an empty spot", true, emptySpotX, emptySpotY, false, "p", "", true },
        { "shortcuts on, p after a click on an empty spot and the host taking the focus", true, emptySpotX, emptySpotY,
          true, "p", "", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        auto& window = openHost (c.shortcutsOn);
        ASSERT_EQ (window.problem(), "");
        ASSERT_FALSE (HasFatalFailure());

        window.clickAt (c.clickX, c.clickY);
        if (c.hostTakesFocus)
        {
            ASSERT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus";
            GtkLoop::runFor (firstKeyAfterMs);
        }
        EXPECT_EQ (hostKeysAfterTapping (c.key, c.listOpens), c.hostGets) << "keys that reached the host";
        EXPECT_EQ (isOpen (presetListArea), c.listOpens) << "the preset list is open";
    }
}

using GtkViewKeys::forward;

// Keys a host forwards through the view reach ORB's focused component (the name
// field, the shortcuts), and the host hears whether ORB used them.
TEST_F (GtkHostFocus, KeysForwardedThroughTheViewReachOrbAndAreAnsweredForWhetherOrbUsedThem)
{
    using Steinberg::kResultFalse;
    using Steinberg::kResultTrue;

    struct Case
    {
        const char* how;
        ForwardedKey key;
        Steinberg::tresult answer;
        bool listOpens;
    };
    const Case cases[] { { "p, a shortcut", { u'p', 0, 0 }, kResultTrue, true },
                         { "x, no shortcut", { u'x', 0, 0 }, kResultFalse, false },
                         { "space, no shortcut", { u' ', Vst3KeyCodes::spaceKey, 0 }, kResultFalse, false },
                         { "escape with nothing open", { 0, Vst3KeyCodes::escapeKey, 0 }, kResultFalse, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        auto& window = openHost();
        ASSERT_EQ (window.problem(), "");

        EXPECT_EQ (forward (window.view(), c.key), c.answer);
        if (c.listOpens)
        {
            EXPECT_TRUE (waitUntilOpen (presetListArea)) << "the preset list did not open";
        }
        else
        {
            GtkLoop::runFor (300);
            EXPECT_FALSE (isOpen (presetListArea)) << "the preset list opened";
        }
    }

    // A name typed into the open name dialog, then Return.
    const char* const name = "Forwarded Name 4";
    SCOPED_TRACE (name);
    auto& window = openHost();
    ASSERT_EQ (window.problem(), "");
    openNameDialog();
    ASSERT_FALSE (HasFatalFailure());

    EXPECT_EQ (GtkViewKeys::forwardText (window.view(), name), "") << "characters answered as unused";
    EXPECT_EQ (forward (window.view(), { 0, Vst3KeyCodes::returnKey, 0 }), kResultTrue) << "Return";

    const auto file = userPresetFolder() / (std::string (name) + ".lum");
    EXPECT_TRUE (GtkLoop::runUntil ([&file] { return std::filesystem::exists (file); }, 3000)) << file;
    EXPECT_EQ (joined (window.hostKeys()), "") << "keys that reached the host";
}
