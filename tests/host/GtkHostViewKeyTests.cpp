#include "GtkHostFocusFixture.h"
#include "GtkViewKeys.h"

// Keys a host forwards through the plug-in's view (IPlugView::onKeyDown and
// onKeyUp) while its own window keeps the X keyboard focus.

using namespace GtkHostLayout;
using GtkViewKeys::forward;
using Steinberg::kResultFalse;
using Steinberg::kResultTrue;

// The host holds the X keyboard focus and nothing in ORB was clicked: the preset
// list that a forwarded "p" opens, and its closing by a forwarded Escape, leave the
// focus with the host, wherever the pointer is, so the host's own next key is its own.
TEST_F (GtkHostFocus, AKeyForwardedThroughTheViewLeavesTheKeyboardWithTheHost)
{
    struct Case
    {
        const char* pointer;
        bool overOrb;
    };
    const Case cases[] { { "the pointer over ORB", true }, { "the pointer away from ORB", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pointer);
        auto& window = openHost();
        ASSERT_EQ (window.problem(), "");
        // Away, it stays where the fixture parked it, outside the host's window.
        if (c.overOrb)
            window.moveTo (emptySpotX, emptySpotY);
        ASSERT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus";

        EXPECT_EQ (forward (window.view(), { u'p', 0, 0 }), kResultTrue) << "p";
        ASSERT_TRUE (waitUntilOpen (presetListArea)) << "the preset list did not open";
        EXPECT_TRUE (window.hostHasFocus()) << "the opening list took the keyboard";

        EXPECT_EQ (forward (window.view(), { 0, Vst3KeyCodes::escapeKey, 0 }), kResultTrue) << "Escape";
        EXPECT_TRUE (waitUntilClosed (presetListArea)) << "Escape did not close the list";
        // Past any settling of the focus after the list has gone.
        GtkLoop::runFor (600);
        EXPECT_TRUE (window.hostHasFocus()) << "the closing list took the keyboard";

        EXPECT_EQ (hostKeysAfterTapping ("space", false), "space") << "keys that reached the host";
    }
}

// A release answers as its press did, so a host keeps neither half of a key ORB
// used and gets both halves of one it did not; also when Shift is let go before
// the letter, and whichever letter case the host reports for the release.
TEST_F (GtkHostFocus, AReleaseForwardedThroughTheViewIsAnsweredAsItsPress)
{
    struct Case
    {
        const char* how;
        ForwardedKey press, release;
        Steinberg::tresult answer;
    };
    const Case cases[] {
        { "p, a shortcut", { u'p', 0, 0 }, { u'p', 0, 0 }, kResultTrue },
        { "Shift+P, Shift let go first", { u'P', 0, Vst3KeyCodes::shiftModifier }, { u'p', 0, 0 }, kResultTrue },
        { "Shift+P, P let go first", { u'P', 0, Vst3KeyCodes::shiftModifier }, { u'P', 0, Vst3KeyCodes::shiftModifier },
          kResultTrue },
        { "x, no shortcut", { u'x', 0, 0 }, { u'x', 0, 0 }, kResultFalse },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        auto& window = openHost();
        ASSERT_EQ (window.problem(), "");

        EXPECT_EQ (window.view().onKeyDown (c.press.character, c.press.virtualKey, c.press.modifiers), c.answer)
            << "press";
        EXPECT_EQ (window.view().onKeyUp (c.release.character, c.release.virtualKey, c.release.modifiers), c.answer)
            << "release";
        // Its press answered once: a second release is the host's.
        EXPECT_EQ (window.view().onKeyUp (c.release.character, c.release.virtualKey, c.release.modifiers), kResultFalse)
            << "second release";
    }
}

// A forwarded key leaves the keyboard with the host only until the next click in
// ORB: with SHORTCUTS on, that click makes ORB's shortcuts its own again, also when
// the host's window takes the X focus right after it.
TEST_F (GtkHostFocus, AClickInOrbEndsWhatAForwardedKeyBegan)
{
    auto& window = openHost();
    ASSERT_EQ (window.problem(), "");
    ASSERT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus";
    EXPECT_EQ (forward (window.view(), { u'x', 0, 0 }), kResultFalse) << "x";

    window.clickAt (emptySpotX, emptySpotY);
    ASSERT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus after the click";
    GtkLoop::runFor (firstKeyAfterMs);

    EXPECT_EQ (hostKeysAfterTapping ("p", true), "") << "keys that reached the host";
    EXPECT_TRUE (isOpen (presetListArea)) << "p did not open the preset list";
}

// The overwrite question that a forwarded Return opens (the name forwarded before it
// is a user preset's) leaves the X focus with the host, as the keys before it did:
// the host's own next key is its own.
TEST_F (GtkHostFocus, ADialogThatOpensWhileKeysComeThroughTheViewLeavesTheKeyboardWithTheHost)
{
    auto& window = openHost();
    ASSERT_EQ (window.problem(), "");
    openNameDialog();
    ASSERT_FALSE (HasFatalFailure());

    // The user preset whose name is forwarded below, made only after the list was
    // read: its rows stay where openNameDialog looks for them.
    const auto userFolder = userPresetFolder();
    std::filesystem::create_directories (userFolder);
    std::filesystem::copy_file (userFolder.parent_path() / "Factory" / "Default.lum", userFolder / "Taken.lum");

    // Past the moment after the click on Save Preset, the host's window keeps the
    // focus it takes; the keys from then on come through the view.
    GtkLoop::runFor (wellPastTheMomentMs);
    ASSERT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus";
    GtkLoop::runFor (firstKeyAfterMs);
    ASSERT_TRUE (window.hostHasFocus()) << "ORB took the focus back past the moment";
    const auto fieldLook = grab (nameFieldArea);

    EXPECT_EQ (GtkViewKeys::forwardText (window.view(), "Taken"), "") << "characters answered as unused";
    EXPECT_TRUE (window.hostHasFocus()) << "the name dialog took the keyboard";
    EXPECT_EQ (forward (window.view(), { 0, Vst3KeyCodes::returnKey, 0 }), kResultTrue) << "Return";
    const auto questionShows = [&]
    {
        const auto field = grab (nameFieldArea);
        return isOpen (dialogArea) && field.countDifferences (fieldLook) > field.width * field.height / 4;
    };
    EXPECT_TRUE (GtkLoop::runUntil (questionShows)) << "the overwrite question did not show";

    EXPECT_TRUE (window.hostHasFocus()) << "Return or the overwrite question took the keyboard";
    EXPECT_EQ (hostKeysAfterTapping ("space", false), "space") << "keys that reached the host";
}
