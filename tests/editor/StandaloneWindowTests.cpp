#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "WaitUntil.h"
#include "X11WindowProbe.h"

// The built standalone program in its own window, under the display's window
// manager, on this test's temporary HOME.
namespace
{
using X11WindowProbe::Geometry;

bool limitsHoldSize (unsigned long window)
{
    const auto limits = X11WindowProbe::getSizeLimits (window);
    const auto geometry = X11WindowProbe::getGeometry (window);
    return limits && geometry && limits->minWidth == geometry->width && limits->maxWidth == geometry->width
           && limits->minHeight == geometry->height && limits->maxHeight == geometry->height;
}
} // namespace

TEST (StandaloneWindow, KeepsItsSizeWhenTheWindowManagerIsAskedToResizeIt)
{
    juce::ChildProcess program;
    ASSERT_TRUE (program.start (ORB_STANDALONE_PROGRAM, 0));

    unsigned long window = 0;
    ASSERT_TRUE (OrbTest::waitUntil ([&window] { return (window = X11WindowProbe::findViewableWindow ("ORB")) != 0; }, 30000));

    // The window tells the window manager that it has one size: the editor's, with
    // the framework's title bar and notice above it. (The framework writes the
    // window's hints again before it first paints it: they must hold after that.)
    ASSERT_TRUE (OrbTest::waitUntil ([window] { return X11WindowProbe::hasPaintedItsCentre (window); }, 10000));
    EXPECT_TRUE (OrbTest::waitUntil ([window] { return limitsHoldSize (window); }, 5000));
    const auto before = X11WindowProbe::getGeometry (window);
    ASSERT_TRUE (before.has_value());
    EXPECT_GE (before->width, 512);
    EXPECT_GE (before->height, 528);

    // A resize with a move, as a drag on a corner makes it. The window manager
    // applies the move and the size together, so once the window has moved the size
    // has been decided.
    const Geometry asked { before->x + 40, before->y + 30, 700, 700 };
    X11WindowProbe::requestBounds (window, asked);
    EXPECT_TRUE (OrbTest::waitUntil (
        [window, before]
        {
            const auto now = X11WindowProbe::getGeometry (window);
            return now && now->x != before->x;
        },
        5000));

    const auto after = X11WindowProbe::getGeometry (window);
    ASSERT_TRUE (after.has_value());
    EXPECT_EQ (after->width, before->width);
    EXPECT_EQ (after->height, before->height);
    EXPECT_TRUE (limitsHoldSize (window));

    program.kill();
}
