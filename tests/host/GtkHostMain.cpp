#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "OnScreenStart.h"
#include "TemporaryHome.h"

// The GTK host tests' own main: like a real GTK host, this program has no JUCE. It
// gives the program a temporary HOME (the plug-in keeps its presets there) and
// runtime folder before GTK or the plug-in look for them, and every test the same
// display to start from.
int main (int argc, char** argv)
{
    const TemporaryHome home ("orb-test-home");
    const TemporaryHome runtime ("orb-test-runtime", "XDG_RUNTIME_DIR");

    // Plain X11, without the accessibility bus a desktop session would offer.
    setenv ("GDK_BACKEND", "x11", 1);
    setenv ("NO_AT_BRIDGE", "1", 1);

    ::testing::InitGoogleTest (&argc, argv);

    // Listing the tests needs no display; each test checks that GTK has one.
    if (! gtk_init_check (&argc, &argv))
        std::fprintf (stderr, "GTK could not open the display\n");
    OrbTest::installOnScreenStart();

    return RUN_ALL_TESTS();
}
