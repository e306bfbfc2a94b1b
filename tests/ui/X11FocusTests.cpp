#include "ClickDuringServerQuery.h"
#include "TestWindow.h"

#include "X11Focus.h"

// The focus checks ask the X server on the framework's own connection; a click that
// arrives during one must be handled as soon as the loop runs again.
TEST (X11FocusOnScreen, AClickThatArrivesDuringAFocusCheckIsHandledAtOnce)
{
    ASSERT_TRUE (RealInput::isAvailable());

    struct Check
    {
        const char* what;
        std::function<void (juce::ComponentPeer&)> run;
    };
    const Check checks[] {
        { "isHeldByAnotherProcess", [] (juce::ComponentPeer&) { X11Focus::isHeldByAnotherProcess(); } },
        { "take", [] (juce::ComponentPeer& peer) { X11Focus::take (peer); } },
        { "handToTopLevel", [] (juce::ComponentPeer& peer) { X11Focus::handToTopLevel (peer); } },
        // The framework's own questions, asked inside the guard.
        { "the peer's focus and the pointer's position, guarded",
          [] (juce::ComponentPeer& peer)
          {
              const X11Focus::ScopedServerQueries queries;
              peer.isFocused();
              juce::Desktop::getMousePosition();
          } },
    };

    TestWindow window (200, 200);
    ClickDuringServerQuery click (window, window.getScreenBounds().getCentre());

    for (const auto& check : checks)
    {
        SCOPED_TRACE (check.what);
        EXPECT_TRUE (click.isHandledAtOnce ([&] { check.run (*window.getPeer()); }));
    }
}
