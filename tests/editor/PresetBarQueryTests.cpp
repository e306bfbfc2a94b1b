#include "ClickDuringServerQuery.h"
#include "EditorFixture.h"

// The preset bar's hover release asks the X server where the pointer is, also from a
// timer after the browser closes: a click that arrives meanwhile is handled at once.
using PresetBarOnScreen = EditorFixture;

TEST_F (PresetBarOnScreen, AClickThatArrivesWhileTheHoverReleaseAsksForThePointerIsHandledAtOnce)
{
    ASSERT_TRUE (RealInput::isAvailable());
    showInWindow();

    // With no browser open, the release asks for the pointer straight away.
    ASSERT_EQ (editor->presetCallout.getComponent(), nullptr);

    // The pedal's background, where a click changes nothing.
    ClickDuringServerQuery click (*editor, editor->localPointToGlobal (juce::Point<int> (20, 500)));
    EXPECT_TRUE (click.isHandledAtOnce ([this] { editor->releasePresetBarHoverLock(); }));
}
