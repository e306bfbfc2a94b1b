#pragma once

#include "UiTestSupport.h"

// A real top-level window on the (virtual) display, for tests where showing,
// keyboard focus or real mouse dispatch matter. Mouse and key input go through the
// window's peer, as the operating system's events would.
class TestWindow : public juce::Component
{
public:
    explicit TestWindow (int width = 512, int height = 528)
    {
        setSize (width, height);
        setWantsKeyboardFocus (true);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
        toFront (true);
        waitUntil ([this] { return getPeer() != nullptr && getPeer()->isFocused(); });

        // The window manager's focus events may still be queued; handled later they
        // would move the keyboard focus back to the window in the middle of a test.
        UiTest::runMessageLoop (200);
    }

    ~TestWindow() override { removeFromDesktop(); }

    // Records the keys that reach the window, and lets them go on (Tab then moves
    // the focus, as in a real window).
    bool keyPressed (const juce::KeyPress& key) override
    {
        keysSeen.add (key);
        return false;
    }

    // Runs the message loop until the condition holds or two seconds pass.
    static bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 2000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            UiTest::runMessageLoop (5);
        }
        return true;
    }

    void mouseMoveTo (juce::Point<float> position) { mouseEvent (position, {}); }

    void press (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        mouseEvent (position, {});
        mouseEvent (position, buttons);
    }

    void release (juce::Point<float> position) { mouseEvent (position, {}); }

    void clickAt (juce::Point<float> position)
    {
        press (position);
        release (position);
    }

    // Clicks the centre of a component inside this window.
    void clickOn (juce::Component& target) { clickAt (getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat()); }

    void wheelAt (juce::Point<float> position, float deltaY)
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position, juce::Time::currentTimeMillis(), wheel);
    }

    // Delivers a key to the focused component, travelling up the parents as the
    // framework does for a real key press.
    bool typeKey (const juce::KeyPress& key) { return getPeer()->handleKeyPress (key); }

    juce::Array<juce::KeyPress> keysSeen;

private:
    void mouseEvent (juce::Point<float> position, juce::ModifierKeys buttons)
    {
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                     juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    }
};
