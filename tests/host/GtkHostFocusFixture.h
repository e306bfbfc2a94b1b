#pragma once

#include <gtest/gtest.h>

#include "GtkLoop.h"
#include "GtkPluginHost.h"
#include "RealInput.h"
#include "Vst3Module.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace GtkHostLayout
{
// Where things are in the plug-in's 512 x 528 window, and where it keeps its files.
inline constexpr int presetNameX = 256, presetNameY = 32;
inline constexpr int slotAX = 399, slotBX = 439, slotY = 32;
inline constexpr int logoX = 80, logoY = 32;
inline constexpr int shortcutsX = 128, shortcutsY = 320;
inline constexpr int browserRowX = 259, categoryRowY = 73, saveRowY = 129;
inline constexpr int emptySpotX = 256, emptySpotY = 470;
inline constexpr int driveX = 192, driveY = 144, amountX = 320, amountY = 144, freqX = 256, freqY = 224;

struct Area
{
    int x, y, width, height;
};

// Spots that change when something opens over them: the preset list's header and
// first row, the state menu's rows (under either slot), the information panel and the
// name dialog's title (an open dialog dims the whole window).
inline constexpr Area presetListArea { 64, 60, 236, 60 };
inline constexpr Area stateMenuArea { 340, 60, 130, 110 };
inline constexpr Area infoPanelArea { 8, 72, 240, 288 };
inline constexpr Area dialogArea { 40, 180, 432, 40 };
// Inside the name dialog's field, left of its text; a question dialog has none there.
inline constexpr Area nameFieldArea { 50, 270, 150, 22 };
inline constexpr Area wholeEditor { 0, 0, 512, 528 };
// Left of FREQ, under the folded preset list's last row; the unfolded list covers it.
inline constexpr Area belowFoldedList { 64, 200, 120, 40 };

// A user's first key after a click comes this long after the host took the focus,
// at the soonest: time enough for the plug-in to answer it.
inline constexpr int firstKeyAfterMs = 100;

// Surely past the moment after a click in which ORB answers focus moves. The moment
// is 50 turns of a 10 ms timer: half a second on a loop that keeps up, but nearer
// 0.8 s on a loaded machine, whose loop serves the turns late.
inline constexpr int wellPastTheMomentMs = 2000;

// A pixel inside the SHORTCUTS button, clear of its text.
inline constexpr int shortcutsFillX = 72, shortcutsFillY = 312;

inline std::filesystem::path userPresetFolder()
{
    return std::filesystem::path (std::getenv ("HOME")) / ".config" / "lumora" / "ORB" / "Presets" / "User";
}

inline std::string joined (const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}
} // namespace GtkHostLayout

// The built bundle loaded once per test program; each test opens fresh plug-in
// instances in fresh host windows and looks at the screen to see what ORB shows.
class GtkHostFocus : public ::testing::Test
{
protected:
    using Area = GtkHostLayout::Area;

    static void SetUpTestSuite() { module = new Vst3Module (ORB_VST3_BUNDLE); }

    static void TearDownTestSuite()
    {
        delete module;
        module = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE (gdk_display_get_default(), nullptr) << "GTK has no display";
        ASSERT_TRUE (RealInput::isAvailable());
        ASSERT_NE (module->factory(), nullptr) << module->problem();
        closeHost();
    }

    void TearDown() override { closeHost(); }

    // A fresh plug-in instance in a fresh host window, over the factory presets alone
    // (so the preset list's rows stay put); the screen as it looks with nothing open
    // is kept to compare against.
    GtkPluginHost& openHost()
    {
        closeHost();
        std::filesystem::remove_all (GtkHostLayout::userPresetFolder());

        host = std::make_unique<GtkPluginHost> (*module->factory());
        if (host->problem().empty())
            closedLook = grab (GtkHostLayout::wholeEditor);
        return *host;
    }

    // The same, with SHORTCUTS turned off when asked (a test checks HasFatalFailure).
    GtkPluginHost& openHost (bool shortcutsOn)
    {
        auto& window = openHost();
        if (window.problem().empty() && ! shortcutsOn)
            switchShortcutsOff();
        return window;
    }

    // The pointer then rests at the screen's far corner, clear of the next window, so
    // nothing there shows a hover.
    void closeHost()
    {
        host.reset();
        auto* root = gdk_get_default_root_window();
        RealInput::moveTo (gdk_window_get_width (root) - 1, gdk_window_get_height (root) - 1);
    }

    ScreenArea grab (const Area& area) const { return host->grab (area.x, area.y, area.width, area.height); }

    // Whether something covers the area now: a quarter of its pixels differ from the
    // closed look.
    bool isOpen (const Area& area) const { return changedPixels (area) > area.width * area.height / 4; }

    // Whether the area looks as it did with nothing open (all but 1 % of its pixels).
    bool looksClosed (const Area& area) const { return changedPixels (area) <= area.width * area.height / 100; }

    bool waitUntilOpen (const Area& area) { return GtkLoop::runUntil ([&] { return isOpen (area); }); }

    // Until the area has not changed for 200 ms.
    bool waitUntilSteady (const Area& area)
    {
        auto last = grab (area);
        auto steadySince = g_get_monotonic_time();
        return GtkLoop::runUntil ([&]
        {
            auto now = grab (area);
            if (now.countDifferences (last, 0) > 0)
            {
                last = std::move (now);
                steadySince = g_get_monotonic_time();
            }
            return g_get_monotonic_time() - steadySince >= 200 * 1000;
        });
    }

    // Also waits for a fade-out to end.
    bool waitUntilClosed (const Area& area) { return GtkLoop::runUntil ([&] { return looksClosed (area); }); }

    // Turns SHORTCUTS off as a user does: opens the information panel by the logo,
    // clicks the button, and closes the panel again.
    void switchShortcutsOff()
    {
        using namespace GtkHostLayout;
        host->clickAt (logoX, logoY);
        // It fades in; a busy machine shows that late.
        ASSERT_TRUE (waitUntilOpen (infoPanelArea) && waitUntilSteady (infoPanelArea))
            << "the information panel did not open";
        host->clickAt (shortcutsX, shortcutsY);

        // Hovered, the button shows the accent whatever its state; away from it, grey is off.
        host->moveTo (shortcutsX, infoPanelArea.y + 10);
        const auto isOff = [this]
        {
            const auto fill = host->grab (shortcutsFillX, shortcutsFillY, 1, 1);
            return ! fill.pixels.empty() && (fill.pixels[0] >> 16) < 0x80;
        };
        ASSERT_TRUE (GtkLoop::runUntil (isOff)) << "SHORTCUTS did not turn off";

        host->clickAt (logoX, logoY);
        ASSERT_TRUE (waitUntilClosed (infoPanelArea)) << "the information panel did not close";
    }

    // Save Preset as a user chooses it: the preset list by a click on the name, its
    // one category folded, then the row. The name dialog opens with its field focused.
    void openNameDialog()
    {
        using namespace GtkHostLayout;
        host->clickAt (presetNameX, presetNameY);
        ASSERT_TRUE (waitUntilOpen (presetListArea)) << "the preset list did not open";
        host->clickAt (browserRowX, categoryRowY);
        // Folded, the list ends above this spot; it settles in its place after
        // shrinking (it moves back), which a busy machine may take a while to show.
        ASSERT_TRUE (waitUntilClosed (belowFoldedList) && waitUntilSteady (presetListArea))
            << "the preset list did not fold";
        host->clickAt (browserRowX, saveRowY);
        ASSERT_TRUE (waitUntilOpen (dialogArea)) << "the name dialog did not open";
    }

    // Save Preset chosen in a fresh host, the host's window taking the X focus after
    // that click (stalled for stallMs first: its thread does nothing meanwhile), then
    // the name typed and Return. True when the preset was saved under that name and
    // no key reached the host.
    bool saveNameTypedAfterTheHostTakesTheFocus (const char* name, int stallMs)
    {
        using namespace GtkHostLayout;
        SCOPED_TRACE (name);
        auto& window = openHost();
        EXPECT_EQ (window.problem(), "");
        openNameDialog();
        if (! window.problem().empty() || HasFatalFailure())
            return false;

        g_usleep ((gulong) stallMs * 1000);
        EXPECT_TRUE (window.hostTakesFocus()) << "the host's window did not take the X focus";
        GtkLoop::runFor (firstKeyAfterMs);

        RealInput::type (name);
        RealInput::tapKey ("Return");

        const auto file = userPresetFolder() / (std::string (name) + ".lum");
        const auto exists = GtkLoop::runUntil ([&file] { return std::filesystem::exists (file); }, 3000);
        EXPECT_TRUE (exists) << file;
        EXPECT_EQ (joined (window.hostKeys()), "") << "keys that reached the host";
        return exists && window.hostKeys().empty();
    }

    // A real key tapped; the names of the keys that reached the host by it. Waits for
    // what the key should do (a busy machine takes its time: the list fades in), then
    // 400 ms more for anything it should not do.
    std::string hostKeysAfterTapping (const char* key, bool opensPresetList)
    {
        const auto& keys = host->hostKeys();
        const auto before = keys.size();
        RealInput::tapKey (key);
        GtkLoop::runUntil ([&]
                           { return opensPresetList ? isOpen (GtkHostLayout::presetListArea) : keys.size() > before; });
        GtkLoop::runFor (400);
        return GtkHostLayout::joined ({ keys.begin() + (long) before, keys.end() });
    }

    static inline Vst3Module* module = nullptr;
    std::unique_ptr<GtkPluginHost> host;

private:
    int changedPixels (const Area& area) const
    {
        const auto now = grab (area);
        return now.countDifferences (closedLook.part (now.x, now.y, now.width, now.height));
    }

    ScreenArea closedLook;
};
