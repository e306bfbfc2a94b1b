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
        // The window itself never wants the keyboard focus: when JUCE's record of
        // the window's focus falls behind the window manager's, the next focus-in
        // hands the focus to the window if it wants it, away from whatever a test
        // has focused inside. A window that does not want it leaves that alone.
        setSize (width, height);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
        toFront (true);
        UiTest::waitUntil ([this] { return getPeer() != nullptr && getPeer()->isFocused(); });

        // Lets the window manager's first focus events be handled before the test.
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
