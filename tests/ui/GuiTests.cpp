#include "RealPointer.h"

#include "BarButton.h"
#include "ExactCompare.h"
#include "FontMakers.h"
#include "IOVerticalSlider.h"
#include "MillisecondClock.h"
#include "MsDelayForPhaseControl.h"
#include "SimpleVUMeter.h"

namespace
{
struct GestureCount
{
    int begins = 0, ends = 0;

    void attach (MsDelayForPhaseControl& control)
    {
        control.setCallbacks ([] { return 0.0f; }, [] (float) {}, [this] { ++begins; }, [this] { ++ends; });
    }
};
} // namespace

TEST (BarButtonOnScreen, HoverEasesOnItsOwnTimer)
{
    TestWindow window;
    BarButton button ("A", makeRegularFont (18.0f));
    window.addAndMakeVisible (button);
    button.setBounds (100, 100, 40, 34);
    // The display's real pointer, wherever it rests, must not start an ease of its own.
    button.setInterceptsMouseClicks (false, false);

    // The ease follows the toolkit's clock, held here, and only the button's timer
    // moves it: each step of the clock waits for a tick, however late ticks come on
    // a busy machine.
    ScopedFakeClock clock;
    const auto start = clock.now();
    button.setHoverTarget (1.0f);
    EXPECT_EQ (button.getHoverTimerInterval(), 33);

    struct Step
    {
        juce::uint32 ms;
        float hover;
    };
    for (const auto step : { Step { 30, 0.2f }, Step { 120, 0.8f }, Step { 150, 1.0f } })
    {
        const auto before = button.getHover();
        clock.set (start + step.ms);
        ASSERT_TRUE (UiTest::waitUntil ([&] { return ! isExactly (button.getHover(), before); })) << step.ms << " ms";
        EXPECT_NEAR (button.getHover(), step.hover, 1.0e-5f) << step.ms << " ms";

        // More ticks on the same clock leave it there.
        UiTest::runMessageLoop (100);
        EXPECT_NEAR (button.getHover(), step.hover, 1.0e-5f) << step.ms << " ms";
    }
    EXPECT_FALSE (button.isHoverEasing());
}

TEST (BarButtonOnScreen, HidingForgetsTheHover)
{
    // Counts the repaints that reach the button; it draws nothing on screen.
    struct RepaintCounter : juce::CachedComponentImage
    {
        explicit RepaintCounter (int& countToUse) : count (countToUse) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            ++count;
            return true;
        }
        bool invalidate (const juce::Rectangle<int>&) override { return invalidateAll(); }
        void releaseResources() override {}
        int& count;
    };

    TestWindow window;
    juce::Component panel;
    BarButton button ("A", makeRegularFont (18.0f));
    window.addAndMakeVisible (panel);
    panel.setBounds (window.getLocalBounds());
    panel.addAndMakeVisible (button);
    button.setBounds (100, 100, 40, 34);
    int repaints = 0;
    button.setCachedComponentImage (new RepaintCounter (repaints));

    // The mouse rests away from the button: shown again, it finds no pointer there.
    UiTest::restPointerAt (window, { 10, 10 });

    // Hidden in the middle of an ease or at full hover, by hiding the panel that
    // holds it or the button itself.
    for (const bool hidePanel : { true, false })
        for (const juce::uint32 easedMs : { 75u, 150u })
        {
            SCOPED_TRACE (juce::String (hidePanel ? "panel" : "button") + " hidden after " + juce::String (easedMs) + " ms");
            auto& hidden = hidePanel ? static_cast<juce::Component&> (panel) : button;
            ScopedFakeClock clock;
            button.setHoverTarget (1.0f);
            clock.advance (easedMs);
            ASSERT_TRUE (UiTest::waitUntil ([&] { return button.getHover() >= (float) easedMs / 150.0f; }));

            hidden.setVisible (false);
            EXPECT_FLOAT_EQ (button.getHover(), 0.0f);
            EXPECT_FLOAT_EQ (button.getHoverTarget(), 0.0f);
            EXPECT_FALSE (button.isHoverEasing());

            // Hidden, it neither eases nor repaints.
            repaints = 0;
            clock.advance (150);
            UiTest::runMessageLoop (100);
            EXPECT_EQ (repaints, 0);

            // Shown again, it starts from no hover and stays there.
            hidden.setVisible (true);
            EXPECT_FLOAT_EQ (button.getHover(), 0.0f);
            EXPECT_FALSE (button.isHoverEasing());
        }
}

TEST (BarButtonOnScreen, FocusedButtonPassesKeysToItsParent)
{
    TestWindow window;
    BarButton button ("OK", makeRegularFont (16.0f));
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    window.addAndMakeVisible (button);
    button.setBounds (100, 100, 128, 32);
    button.setWantsKeyboardFocus (true);
    button.grabKeyboardFocus();
    ASSERT_TRUE (button.hasKeyboardFocus (false));

    window.typeKey (juce::KeyPress (juce::KeyPress::returnKey));
    window.typeKey (juce::KeyPress (juce::KeyPress::spaceKey));
    UiTest::runMessageLoop (50);

    EXPECT_EQ (clicks, 0);
    ASSERT_EQ (window.keysSeen.size(), 2);
    EXPECT_EQ (window.keysSeen[0].getKeyCode(), juce::KeyPress::returnKey);

    window.clickOn (button);
    EXPECT_EQ (clicks, 1);
}

TEST (ControlsOnScreen, ClicksDoNotTakeTheKeyboardFocus)
{
    TestWindow window;
    juce::Component focused;
    focused.setWantsKeyboardFocus (true);
    window.addAndMakeVisible (focused);
    focused.setBounds (400, 400, 10, 10);
    focused.grabKeyboardFocus();
    ASSERT_TRUE (focused.hasKeyboardFocus (false));

    MsDelayForPhaseControl phaseDelay;
    IOVerticalSlider fader ("IN");
    window.addAndMakeVisible (phaseDelay);
    window.addAndMakeVisible (fader);
    phaseDelay.setBounds (20, 20, 60, 32);
    fader.setBounds (200, 20, 60, 266);

    window.clickOn (phaseDelay);
    EXPECT_TRUE (focused.hasKeyboardFocus (false));

    window.clickAt ({ 230.0f, 100.0f });
    EXPECT_TRUE (focused.hasKeyboardFocus (false));
}

TEST (ControlsOnScreen, MeterLetsClicksThroughToWhatLiesBehind)
{
    TestWindow window;
    BarButton behind ("", makeRegularFont (16.0f));
    SimpleVUMeter meter;
    int clicks = 0;
    behind.onClick = [&] { ++clicks; };
    window.addAndMakeVisible (behind);
    window.addAndMakeVisible (meter);
    behind.setBounds (20, 20, 40, 100);
    meter.setBounds (20, 20, 40, 100);

    window.clickAt ({ 40.0f, 70.0f });
    EXPECT_EQ (clicks, 1);
}

TEST (PhaseDelayOnScreen, HidingEndsAnOpenDragOrWheelGesture)
{
    TestWindow window;
    juce::Component panel;
    MsDelayForPhaseControl control;
    GestureCount gestures;
    gestures.attach (control);
    window.addAndMakeVisible (panel);
    panel.setBounds (0, 0, 300, 300);
    panel.addAndMakeVisible (control);
    control.setBounds (20, 20, 60, 32);

    // The panel that holds the control fades out in the middle of a drag.
    window.press ({ 50.0f, 36.0f });
    ASSERT_TRUE (control.isDragging());
    ASSERT_EQ (gestures.begins, 1);
    panel.setVisible (false);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_FALSE (control.isDragging());
    window.release ({ 50.0f, 36.0f });
    EXPECT_EQ (gestures.ends, 1);

    // The control itself is hidden while its wheel gesture waits for its time-out.
    panel.setVisible (true);
    window.wheelAt ({ 50.0f, 36.0f }, 0.5f);
    ASSERT_TRUE (control.isWheelGestureActive());
    control.setVisible (false);
    EXPECT_FALSE (control.isWheelGestureActive());
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);

    // The whole window hides under a drag.
    control.setVisible (true);
    window.press ({ 50.0f, 36.0f });
    ASSERT_TRUE (control.isDragging());
    window.setVisible (false);
    EXPECT_EQ (gestures.begins, 3);
    EXPECT_EQ (gestures.ends, 3);
}

TEST (PhaseDelayOnScreen, HidingForgetsTheHover)
{
    TestWindow window;
    juce::Component panel;
    MsDelayForPhaseControl control;
    window.addAndMakeVisible (panel);
    panel.setBounds (0, 0, 300, 300);
    panel.addAndMakeVisible (control);
    control.setBounds (20, 20, 60, 32);

    // The pointer rests on the control when its panel hides, at full hover or mid-ease.
    ScopedFakeClock clock;
    for (const juce::uint32 easedMs : { 150u, 75u })
    {
        SCOPED_TRACE (easedMs);
        window.mouseMoveTo ({ 200.0f, 200.0f });
        clock.advance (150);
        control.tick (clock.now());
        window.mouseMoveTo ({ 50.0f, 36.0f });
        clock.advance (easedMs);
        control.tick (clock.now());
        ASSERT_GT (control.hoverAmount, 0.4f);

        panel.setVisible (false);
        clock.advance (150);
        control.tick (clock.now());
        panel.setVisible (true);
        EXPECT_FLOAT_EQ (control.hoverAmount, 0.0f);
        EXPECT_FALSE (control.hoverAnimating);
    }
}
