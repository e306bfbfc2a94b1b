#include "TestWindow.h"

#include "RealInput.h"
#include "X11Focus.h"

// The focus checks ask the X server on the framework's own connection. Events that
// reach that connection while a check waits for its answer are read into the
// client's queue, and the connection then no longer wakes the event loop for them:
// a click that came in just then would wait for whatever event comes next (with a
// still pointer, none). Here a real click is put on the connection just before each
// check, and must be handled as soon as the loop runs again.
namespace
{
struct PressCounter : juce::Component
{
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};
} // namespace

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
    PressCounter target;
    window.addAndMakeVisible (target);
    target.setBounds (window.getLocalBounds());

    const auto centre = window.getScreenBounds().getCentre();
    RealInput::moveTo (centre.x, centre.y);
    UiTest::runMessageLoop (200);

    for (const auto& check : checks)
    {
        SCOPED_TRACE (check.what);
        const auto before = target.presses;

        // Returns once the server has handled the click, which puts its events on
        // the framework's connection; the loop does not run before the check.
        RealInput::click (centre.x, centre.y);
        check.run (*window.getPeer());

        EXPECT_TRUE (UiTest::waitUntil ([&] { return target.presses == before + 1; }, 1000)) << "the click waits";
        UiTest::runMessageLoop (100);
    }
}
