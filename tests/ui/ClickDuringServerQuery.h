#pragma once

#include "RealInput.h"
#include "UiTestSupport.h"

#include <memory>
#include <optional>

// Questions to the X server on the framework's own connection (the focus checks, a
// peer's isFocused, the pointer's position) read the events that reach it meanwhile
// into the client's queue, and the connection then no longer wakes the event loop
// for them: a click that came in just then would wait for whatever event comes next
// (with a still pointer, none). This puts a real click (XTest) on the connection
// just before a question is asked; the click must reach the component as soon as
// the loop runs again, not when some later event (a repaint's, a timer's) comes.
class ClickDuringServerQuery : private juce::MouseListener
{
public:
    // Clicks land on this point of the screen, inside the target or a component in it.
    ClickDuringServerQuery (juce::Component& targetToWatch, juce::Point<int> screenPoint)
        : target (targetToWatch), point (screenPoint)
    {
        target.addMouseListener (this, true);

        // The pointer is there before the first click, so no click brings motion with it.
        RealInput::moveTo (point.x, point.y);
        UiTest::runMessageLoop (200);
    }

    ~ClickDuringServerQuery() override { target.removeMouseListener (this); }

    ::testing::AssertionResult isHandledAtOnce (const std::function<void()>& question)
    {
        const auto before = *presses;

        // Returns once the server has handled the click, which puts its events on
        // the framework's connection; the loop does not run before the question.
        RealInput::click (point.x, point.y);
        question();

        // Posted after whatever the question left for the loop: when it runs, the
        // loop has run again, and the click must have been handled by then.
        const auto pressesThen = std::make_shared<std::optional<int>>();
        juce::MessageManager::callAsync ([pressesThen, counted = presses] { *pressesThen = *counted; });
        const auto loopRan = UiTest::waitUntil ([&] { return pressesThen->has_value(); }, 1000);

        // The release, and whatever the click started, ends before the next click.
        UiTest::runMessageLoop (100);

        if (loopRan && **pressesThen == before + 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the click waits for a later event ("
                                             << (*presses == before + 1 ? "it came later" : "it had not come 100 ms later") << ")";
    }

private:
    void mouseDown (const juce::MouseEvent&) override { ++*presses; }

    juce::Component& target;
    const juce::Point<int> point;
    const std::shared_ptr<int> presses = std::make_shared<int> (0);
};
