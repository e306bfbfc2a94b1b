#pragma once

#include "TestWindow.h"
#include "X11Focus.h"

#include <memory>

// The display's real pointer beside the mouse a test simulates through a window's
// peer. Real pointer events (a crossing when a window above the pointer goes, say)
// carry the real pointer's spot, and the framework takes it for the mouse's.
namespace UiTest
{
// Runs the message loop until the framework has handled every X event the server
// had sent it by now: a question to the server reads them all before its answer,
// and the guard has the loop handle them before any message posted after it.
inline bool waitForXEventsSentSoFar()
{
    {
        const X11Focus::ScopedServerQueries queries;
        juce::Desktop::getMousePosition();
    }

    const auto handled = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    return waitUntil ([handled] { return *handled; });
}

// Moves the real pointer to the spot of the window that the test's mouse moves to,
// for tests that read the hover: a real pointer event that comes later then tells
// the framework that same spot, wherever an earlier test left the real pointer.
// Returns once the framework has handled the real move.
inline void restPointerAt (TestWindow& window, juce::Point<int> position)
{
    window.mouseMoveTo (position.toFloat());
    juce::Desktop::setMousePosition (window.localPointToGlobal (position));
    EXPECT_TRUE (waitForXEventsSentSoFar()) << "the real pointer's move is handled";
}
} // namespace UiTest
