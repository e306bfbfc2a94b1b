/*
 * Checks BarButton's mouse and key handling, its hover easing and its painting against a fake
 * clock, so every hover value is exact. Each test drives the button directly through its handlers
 * or hover setters, then paints it into an image and samples pixels or counts pixels near a
 * colour. Most cases use the fixture's 100 by 30 button; the style tables build their own.
 */
#include "UiTestSupport.h"

#include "BarButton.h"
#include "FontMakers.h"
#include "MillisecondClock.h"

namespace
{
using UiTest::mouseEvent;

class BarButtonTest : public ::testing::Test
{
protected:
    // Time only moves through clock.advance or by passing clock.now() plus an offset to
    // advanceHover, so easing steps are exact.
    ScopedFakeClock clock { 30000 };
    BarButton button { "A", makeRegularFont (18.0f) };
    int clicks = 0;

    void SetUp() override
    {
        button.setSize (100, 30);
        button.setVisible (true);
        // Counts left clicks; the right-click tests check that it stays at zero.
        button.onClick = [this] { ++clicks; };
    }

    // Called through juce::Component, whose mouse handlers are public; the virtual call still runs
    // the button's own handler.
    void press (juce::ModifierKeys mods) { static_cast<juce::Component&> (button).mouseDown (mouseEvent (button, 50, 15, mods)); }
    void release() { static_cast<juce::Component&> (button).mouseUp (mouseEvent (button, 50, 15)); }

    void fullHover (float amount = 1.0f)
    {
        // Offset by 150 ms, the full easing time shown below, so the hover ends on the target.
        button.setHoverTarget (amount);
        button.advanceHover (clock.now() + 150);
    }

    juce::Image paint() { return UiTest::paintComponent (button, juce::Colours::transparentBlack); }

    // The fill, sampled at the left edge away from the centred text and the corners.
    juce::Colour fillColour() { return paint().getPixelAt (4, 15); }
};
} // namespace

TEST_F (BarButtonTest, RightClickRunsTheCallbackAndNeverClicks)
{
    int rightClicks = 0;
    button.onRightClick = [&] (const juce::MouseEvent& e)
    {
        ++rightClicks;
        EXPECT_TRUE (e.mods.isRightButtonDown());
    };

    // A right press starts the hover like a left one (target 1) but runs only onRightClick; the
    // left click after it proves the button still clicks.
    press (UiTest::rightButton());
    release();
    EXPECT_EQ (rightClicks, 1);
    EXPECT_EQ (clicks, 0);
    EXPECT_FLOAT_EQ (button.getHoverTarget(), 1.0f);

    press (UiTest::leftButton());
    release();
    EXPECT_EQ (clicks, 1);
}

TEST_F (BarButtonTest, RightClickWithoutCallbackOnlyStartsTheHover)
{
    press (UiTest::rightButton());
    // Without a right-click callback the press leaves the button in its normal state, so no click
    // can follow on release.
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
    release();
    EXPECT_EQ (clicks, 0);
    EXPECT_FLOAT_EQ (button.getHoverTarget(), 1.0f);
}

TEST_F (BarButtonTest, KeysNeverClickAndAreNotConsumed)
{
    // keyPressed returning false passes each key on to the parent instead of clicking.
    for (const auto key : { juce::KeyPress::returnKey, juce::KeyPress::spaceKey, juce::KeyPress::escapeKey })
        EXPECT_FALSE (button.keyPressed (juce::KeyPress (key)));

    UiTest::runMessageLoop();
    EXPECT_EQ (clicks, 0);
}

TEST_F (BarButtonTest, HoverEasesLinearlyOver150MsOnA33MsTimer)
{
    EXPECT_FALSE (button.isHoverEasing());
    static_cast<juce::Component&> (button).mouseEnter (mouseEvent (button, 50, 15));
    EXPECT_TRUE (button.isHoverEasing());
    EXPECT_EQ (button.getHoverTimerInterval(), 33);

    // Off the middle too, where a curve that merely passes through it differs.
    struct Step
    {
        juce::uint32 ms;
        float hover;
    };
    // Steps out of order show the hover is worked out from the start of the ease, not from the
    // last call: 30/150 = 0.2, 120/150 = 0.8, 75/150 = 0.5.
    for (const auto step : { Step { 30, 0.2f }, Step { 120, 0.8f }, Step { 75, 0.5f } })
    {
        button.advanceHover (clock.now() + step.ms);
        EXPECT_NEAR (button.getHover(), step.hover, 1.0e-5f) << step.ms << " ms";
        EXPECT_TRUE (button.isHoverEasing());
    }

    // Leaving eases back from where the hover is, again over 150 ms.
    clock.advance (75);
    // At this point the hover is 0.5; easing down from it over 150 ms gives 0.5 - 0.5 * 75/150 =
    // 0.25 after 75 ms, and 0 at 150 ms.
    static_cast<juce::Component&> (button).mouseExit (mouseEvent (button, 150, 15));
    EXPECT_FLOAT_EQ (button.getHoverTarget(), 0.0f);
    button.advanceHover (clock.now() + 75);
    EXPECT_NEAR (button.getHover(), 0.25f, 1.0e-5f);
    button.advanceHover (clock.now() + 150);
    EXPECT_FLOAT_EQ (button.getHover(), 0.0f);
    EXPECT_FALSE (button.isHoverEasing());

    fullHover();
    // resetHover snaps both the value and the target to 0 without easing.
    button.resetHover();
    EXPECT_FLOAT_EQ (button.getHover(), 0.0f);
    EXPECT_FLOAT_EQ (button.getHoverTarget(), 0.0f);
}

TEST_F (BarButtonTest, MenuHoverLockPinsTheHoverAtOne)
{
    // While the property is set, any target is replaced by 1 and mouseExit cannot lower it either.
    button.getProperties().set ("menuHoverLock", true);
    button.setHoverTarget (0.0f);
    EXPECT_FLOAT_EQ (button.getHoverTarget(), 1.0f);

    fullHover();
    static_cast<juce::Component&> (button).mouseExit (mouseEvent (button, 150, 15));
    button.advanceHover (clock.now() + 150);
    EXPECT_FLOAT_EQ (button.getHover(), 1.0f);

    button.getProperties().set ("menuHoverLock", false);
    button.setHoverTarget (0.0f);
    button.advanceHover (clock.now() + 150);
    EXPECT_FLOAT_EQ (button.getHover(), 0.0f);
}

TEST_F (BarButtonTest, FilledStyleHoversTowardItsHoverColour)
{
    struct Case
    {
        const char* name;
        std::function<void (BarButton&)> setUp;
        juce::Colour rest, hovered;
    };
    // Each case gives the fill at rest and at full hover; a half target must paint their midpoint
    // within 2.
    const Case cases[] = {
        { "default", [] (BarButton&) {}, juce::Colour (0xFF2D2D2D), juce::Colour (0xFF4C4C4C) },
        { "bright custom", [] (BarButton& b) { b.setCustomColours (juce::Colour (0xFFE0E0E0), juce::Colours::black); },
          juce::Colour (0xFFE0E0E0), juce::Colours::white },
        { "role", [] (BarButton& b) { b.setRoleColouring(); }, juce::Colour (0xFF2D2D2D), juce::Colour (0xFFD368AC) },
        { "shortcut on accent",
          [] (BarButton& b)
          {
              b.setRoleColouring();
              b.getProperties().set ("role", "ShortCut");
              b.setCustomColours (juce::Colour (0xFFD368AC), juce::Colours::white);
          },
          juce::Colour (0xFFD368AC), juce::Colour (0xFFDC91C2) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BarButton b ("X", makeRegularFont (16.0f));
        b.setSize (100, 30);
        b.setFilledStyle();
        c.setUp (b);

        // Sampled at the left edge, away from the text and the corners.
        EXPECT_TRUE (UiTest::colourNear (UiTest::paintComponent (b).getPixelAt (4, 15), c.rest, 1));
        b.setHoverTarget (1.0f);
        b.advanceHover (getMillisecondClock() + 150);
        EXPECT_TRUE (UiTest::colourNear (UiTest::paintComponent (b).getPixelAt (4, 15), c.hovered, 1));
        b.setHoverTarget (0.5f);
        b.advanceHover (getMillisecondClock() + 150);
        EXPECT_TRUE (UiTest::colourNear (UiTest::paintComponent (b).getPixelAt (4, 15), c.rest.interpolatedWith (c.hovered, 0.5f), 2));
    }
}

TEST_F (BarButtonTest, FilledTextColours)
{
    struct Case
    {
        const char* name;
        std::function<void (BarButton&)> setUp;
        juce::Colour text;
    };
    const juce::Colour accent (0xFFD368AC);
    // Each case must paint more than 20 pixels within 12 of its text colour, which only the glyphs
    // of the bold MMMM can give.
    const Case cases[] = {
        { "default white", [] (BarButton&) {}, juce::Colours::white },
        { "custom", [] (BarButton& b) { b.setCustomColours (juce::Colour (0xFF202020), juce::Colour (0xFF00FF00)); }, juce::Colour (0xFF00FF00) },
        { "light wins", [] (BarButton& b) { b.setCustomColours (juce::Colour (0xFF202020), juce::Colour (0xFF00FF00)); b.lightText = true; }, juce::Colours::white },
        { "contrast on bright",
          [] (BarButton& b) { b.setCustomColours (juce::Colours::white, juce::Colours::white); b.setContrastText (true); },
          juce::Colours::black },
        { "contrast on dark",
          [] (BarButton& b) { b.setCustomColours (juce::Colour (0xFF202020), juce::Colours::black); b.setContrastText (true); },
          juce::Colours::white },
        { "shortcut keeps its text",
          [accent] (BarButton& b)
          {
              // With the shortcut role the custom text colour stays even though contrast text is
              // asked for.
              b.setRoleColouring();
              b.getProperties().set ("role", "shortcut");
              b.setCustomColours (accent, juce::Colour (0xFF0000FF));
              b.setContrastText (true);
          },
          juce::Colour (0xFF0000FF) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BarButton b ("MMMM", makeBoldFont (24.0f));
        b.setSize (120, 36);
        b.setFilledStyle();
        c.setUp (b);
        EXPECT_GT (UiTest::countNear (UiTest::paintComponent (b), c.text, 12), 20);
    }
}

TEST_F (BarButtonTest, PlainStyleTextAndTint)
{
    const juce::Colour light (0xFFF2F0E9), dark (0xFF1C1C1C);
    button.setButtonText ("MMMM");
    button.font = makeBoldFont (24.0f);

    // The plain style at rest paints the fill the tests treat as the plain background, with only
    // dark text and no light pixels at all.
    EXPECT_TRUE (UiTest::colourNear (fillColour(), juce::Colour (0xFF4C4C4C), 1));
    EXPECT_GT (UiTest::countNear (paint(), dark, 12), 20);
    EXPECT_EQ (UiTest::countNear (paint(), light, 12), 0);

    // Being active or toggled on each switch the text to the light colour.
    button.setActive (true);
    EXPECT_GT (UiTest::countNear (paint(), light, 12), 20);
    button.setActive (false);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (UiTest::countNear (paint(), light, 12), 20);

    // With hoverBackground the resting fill changes and full hover brings it back to the usual
    // one.
    button.hoverBackground = true;
    EXPECT_TRUE (UiTest::colourNear (fillColour(), juce::Colour (0xFF383838), 1));
    fullHover();
    EXPECT_TRUE (UiTest::colourNear (fillColour(), juce::Colour (0xFF4C4C4C), 1));
}

TEST_F (BarButtonTest, DisabledPlainButtonHasNoTintAndDarkTextButStillItsHoverOutline)
{
    button.setButtonText ("MMMM");
    button.font = makeBoldFont (24.0f);
    button.lightText = true;
    // Disabled, the button ignores lightText and keeps dark text, but a full hover still lights
    // the top edge above 0.6 brightness.
    button.setEnabled (false);

    fullHover();
    const auto image = paint();
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (4, 15), juce::Colour (0xFF4C4C4C), 1));
    EXPECT_GT (UiTest::countNear (image, juce::Colour (0xFF1C1C1C), 12), 20);
    EXPECT_GT (image.getPixelAt (50, 0).getBrightness(), 0.6f);

    button.hoverBackground = true;
    EXPECT_TRUE (UiTest::colourNear (paint().getPixelAt (4, 15), juce::Colour (0xFF383838), 1));
}

TEST_F (BarButtonTest, HoverOutlineFadesInOnThePlainStyleOnly)
{
    const auto edge = [this] { return paint().getPixelAt (50, 0); };
    const auto restEdge = edge();

    // Half a hover already brightens the top edge by more than 0.1; disableHoverOutline removes
    // that change.
    fullHover (0.5f);
    EXPECT_GT (edge().getBrightness(), restEdge.getBrightness() + 0.1f);

    button.disableHoverOutline();
    EXPECT_TRUE (UiTest::colourNear (edge(), restEdge, 2));
}

TEST_F (BarButtonTest, CornersFollowSizeAndFlags)
{
    // Corners are rounded by default, so the very corner pixel is left transparent.
    EXPECT_EQ (paint().getPixelAt (0, 0).getAlpha(), 0);

    // The first flag governs the top-left corner: turned off, that corner fills while top-right
    // and bottom-right stay round.
    button.setRoundedCorners (false, true, true, true);
    EXPECT_TRUE (UiTest::colourNear (paint().getPixelAt (0, 0), juce::Colour (0xFF4C4C4C), 3));
    EXPECT_EQ (paint().getPixelAt (99, 0).getAlpha(), 0);
    EXPECT_EQ (paint().getPixelAt (99, 29).getAlpha(), 0);

    button.setRoundedCorners (true, true, true, true);
    // A corner size of 0 squares every corner even with all flags on.
    button.setCornerSize (0.0f);
    EXPECT_TRUE (UiTest::colourNear (paint().getPixelAt (99, 29), juce::Colour (0xFF4C4C4C), 3));
}

TEST_F (BarButtonTest, DarkOutlineInsideTheEdge)
{
    button.drawOutline = true;
    const auto image = paint();
    // The outline sits on the row just inside the edge; five rows in the fill is unchanged.
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (50, 1), juce::Colour (0xFF1C1C1C), 6));
    EXPECT_TRUE (UiTest::colourNear (image.getPixelAt (50, 5), juce::Colour (0xFF4C4C4C), 1));
}

TEST_F (BarButtonTest, TextInsetNarrowsTheTextArea)
{
    button.setButtonText ("MMMM");
    button.justification = juce::Justification::centredLeft;
    button.textInset = 16;
    const auto image = paint();
    EXPECT_EQ (UiTest::countNear (image, juce::Colour (0xFF1C1C1C), 12) > 0, true);
    // With an inset of 16 and left justification no ink lands between x 4 and 14, left of where
    // the text now starts.
    EXPECT_EQ (UiTest::countInk (image, { 4, 8, 10, 14 }, juce::Colour (0xFF4C4C4C), 12), 0);

    // At 50 on a 100-pixel-wide button no text is drawn at all.
    button.textInset = 50;
    EXPECT_EQ (UiTest::countNear (paint(), juce::Colour (0xFF1C1C1C), 12), 0);
}

TEST_F (BarButtonTest, PerceivedBrightness)
{
    EXPECT_NEAR (getPerceivedBrightness (juce::Colours::white), 1.0f, 1.0e-6f);
    EXPECT_NEAR (getPerceivedBrightness (juce::Colours::black), 0.0f, 1.0e-6f);
    EXPECT_FALSE (isBright (juce::Colour (0xFFD368AC)));
    EXPECT_TRUE (isBright (juce::Colour (0xFFE6E7E8)));
    EXPECT_FALSE (isBright (juce::Colour (0xFF0000FF))); // blue weighs little
}
