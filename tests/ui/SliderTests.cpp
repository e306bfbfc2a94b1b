/*
 * Tests the IOVerticalSlider fader and the InteractiveSlider knob by calling their mouse handlers
 * directly with events built by UiTest::mouseEvent, then reading back geometry, values, painted
 * pixels and the fader's text-state fields. The FaderTest fixture declares a fake clock before the
 * fader, so the clock exists first and release times are stamped from it; tests move time with
 * clock.set or by passing explicit times to tick. Pixel checks paint through
 * UiTest::paintComponent and sample or count pixels against a background colour. A listener log
 * then checks that drag start and end notifications always pair up.
 */
#include "UiTestSupport.h"

#include "IOVerticalSlider.h"
#include "InteractiveSlider.h"
#include "MillisecondClock.h"

namespace
{
using UiTest::mouseEvent;
using Mods = juce::ModifierKeys;

class FaderTest : public ::testing::Test
{
protected:
    // Declared before the fader, so it is built first and destroyed last; the hold test expects
    // release to stamp textStateMs with the time set here or by clock.set.
    ScopedFakeClock clock { 50000 };
    IOVerticalSlider fader { "IN" };

    void SetUp() override
    {
        // A 48 dB range: the value is -24 + 48 × the fraction up the track, which the press tests
        // below rely on.
        fader.setRange (-24.0, 24.0);
        fader.setTextValueSuffix (" dB");
        // 266 pixels high gives the geometry pinned by the first test: thumb radius 14, track top
        // 14 and track height 176.
        fader.setSize (60, 266);
    }

    // Every event lands at x 30, the middle of the 60-wide fader; extraMods goes to leftButton so
    // Shift tests can pass Mods::shiftModifier.
    void press (float y, int extraMods = 0)
    {
        fader.mouseDown (mouseEvent (fader, 30.0f, y, UiTest::leftButton (extraMods), 1, { 30.0f, y }));
    }

    // fromY is passed as the press position, so the slider measures the drag from there to toY.
    void drag (float fromY, float toY, int extraMods = 0)
    {
        fader.mouseDrag (mouseEvent (fader, 30.0f, toY, UiTest::leftButton (extraMods), 1, { 30.0f, fromY }));
    }

    // A release carries no button flags.
    void release (float y) { fader.mouseUp (mouseEvent (fader, 30.0f, y, {}, 1, { 30.0f, y })); }
};
} // namespace

TEST_F (FaderTest, GeometryAtTheEditorsSize)
{
    const auto g = fader.getGeometry();
    EXPECT_EQ (g.thumbRadius, 14);
    EXPECT_EQ (g.trackZone, 206);
    EXPECT_EQ (g.top, 14);
    EXPECT_EQ (g.sliderHeight, 176);

    // getSliderLayout takes a juce::Slider&, so the fader is bound through its base first.
    juce::Slider& slider = fader;
    const auto layout = fader.interactionLnf.getSliderLayout (slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 14, 60, 176));
    EXPECT_TRUE (layout.textBoxBounds.isEmpty());
    EXPECT_EQ (fader.interactionLnf.getSliderThumbRadius (slider), 14);
}

TEST_F (FaderTest, ClicksOnlyAroundTheTrack)
{
    struct Case
    {
        int x, y;
        bool hit;
    };
    // The top-left corner and (59, 203) still hit, but y 204 and below miss although the fader is
    // 266 high, as do points just outside the left, right and top edges.
    const Case cases[] = { { 0, 0, true }, { 59, 203, true }, { 30, 204, false }, { 30, 240, false },
                           { -1, 100, false }, { 60, 100, false }, { 30, -1, false } };

    for (const auto& c : cases)
        EXPECT_EQ (fader.hitTest (c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F (FaderTest, SmallFaderHasNoTrackZone)
{
    // 50 pixels leave no room for the thumb margins, so both track sizes fall to zero.
    fader.setSize (60, 50);
    const auto g = fader.getGeometry();
    EXPECT_EQ (g.trackZone, 0);
    EXPECT_EQ (g.sliderHeight, 0);
}

TEST_F (FaderTest, FaderWithoutAnActiveAreaTakesNoClicks)
{
    // Up to 90 pixels high the active area is empty; a press would set NaN.
    juce::Component behind;
    behind.setBounds (0, 0, 60, 300);
    behind.setVisible (true);
    behind.addAndMakeVisible (fader);

    // Each height up to 90 leaves a non-positive track; every y, including negative ones, must
    // miss, and the parent's getComponentAt must return the parent so a click there goes behind
    // the fader.
    for (const auto height : { 10, 50, 60, 89, 90 })
    {
        fader.setBounds (0, 0, 60, height);
        ASSERT_LE (fader.getGeometry().sliderHeight, 0) << height;

        for (int y = -20; y < height; ++y)
            EXPECT_FALSE (fader.hitTest (30, y)) << height << ": " << y;

        EXPECT_EQ (behind.getComponentAt (30, 14), &behind) << height;
    }

    fader.setBounds (0, 0, 60, 91); // one pixel of track takes clicks again
    EXPECT_TRUE (fader.hitTest (30, 14));
    EXPECT_EQ (behind.getComponentAt (30, 14), &fader);
}

TEST_F (FaderTest, ThumbTravelsTheTrackAndTheTrackIsTransparent)
{
    const auto background = juce::Colour (0xFF202020);

    // At +24 the thumb centre sits at the track top, y 14, and its disc still covers y 3; y 100 in
    // the middle of the track shows the background, so the track itself draws nothing.
    fader.setValue (24.0);
    auto image = UiTest::paintComponent (fader, background);
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 14, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 3, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 100, background));

    // At -24 the centre moves to the track bottom, 14 + 176 = 190, and the top of the track is
    // clear again.
    fader.setValue (-24.0);
    image = UiTest::paintComponent (fader, background);
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 190, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 179, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 14, background));

    // A soft dark shadow under the thumb, and none far above it.
    EXPECT_LT (image.getPixelAt (30, 204).getBrightness(), background.getBrightness());
    // y 160 is 30 above the thumb centre, beyond its radius of 14, so no shadow may reach it.
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 160, background));
}

TEST_F (FaderTest, ThumbCentreFollowsTheWidth)
{
    fader.setSize (40, 266);
    // Value 0 is midway: 14 + 176 / 2 = 102. At 40 wide the centre is x 20; x 30 is within the
    // radius, x 5 is 15 away and outside it.
    fader.setValue (0.0);
    const auto image = UiTest::paintComponent (fader, juce::Colours::black);
    EXPECT_TRUE (UiTest::pixelNear (image, 20, 102, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (image, 30, 102, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 102, juce::Colours::black));
}

TEST_F (FaderTest, TextZoneShowsCaptionAtRestAndValueWhileMoving)
{
    // The text box is (0, 190, 60, 60), a thumb size above the text zone: the
    // 18-pixel text sits around y = 220 and nothing is drawn lower down.
    const auto background = juce::Colours::black;
    // Repaints on every call, so each count reflects the fader's current text; counts pixels that
    // differ from the background across the full width.
    const auto textInk = [&] (int top, int height)
    {
        return UiTest::countInk (UiTest::paintComponent (fader, background), { 0, top, fader.getWidth(), height }, background);
    };

    fader.setValue (-24.0);
    // Rows 205 to 230 hold the caption; rows 232 to 249 must stay empty.
    const auto captionInk = textInk (205, 26);
    EXPECT_GT (captionInk, 20);
    EXPECT_EQ (textInk (232, 18), 0);

    // y 14 is the track top, so the press jumps the value to +24 and switches the text to the
    // value.
    press (14.0f); // jumps to the top: "24.0 dB" is wider than "IN"
    EXPECT_TRUE (fader.showValue);
    EXPECT_GT (textInk (205, 26), captionInk);
    EXPECT_EQ (textInk (232, 18), 0);
}

TEST_F (FaderTest, NarrowFaderCentresItsTextOnItsMiddle)
{
    // 40 wide: the text box (-10, 190, 60, 60) reaches past both edges.
    fader.setSize (40, 266);
    fader.setValue (-24.0);
    const auto image = UiTest::paintComponent (fader, juce::Colours::black);

    juce::Rectangle<int> ink;
    // Builds the bounding box of bright pixels in the text rows; its centre must sit within 2 of x
    // 20 and near y 220.
    for (int y = 205; y < 250; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    ASSERT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getCentreX(), 20, 2);
    EXPECT_NEAR (ink.getCentreY(), 220, 3);
}

TEST_F (FaderTest, PressJumpsWithoutShiftAndDragsFinelyWithShift)
{
    fader.setValue (0.0);
    // 44 pixels below the top of a 176-pixel track is a quarter down, so three quarters up: -24 +
    // 0.75 × 48 = 12.
    press (14.0f + 44.0f); // three quarters up the track
    EXPECT_NEAR (fader.getValue(), 12.0, 1.0e-6);
    release (58.0f);

    fader.setValue (0.0);
    // With Shift the press does not jump, so the value stays at 0.
    press (14.0f, Mods::shiftModifier);
    EXPECT_NEAR (fader.getValue(), 0.0, 1.0e-6);
    // With Shift 4000 pixels span the range, so 400 pixels up adds 0.1 × 48 = 4.8.
    drag (14.0f, 14.0f - 400.0f, Mods::shiftModifier); // 400 of 4000 pixels
    EXPECT_NEAR (fader.getValue(), 0.1 * 48.0, 1.0e-4);
    release (0.0f);
    // After a Shift drag ends, the fader snaps to the mouse again for the next press.
    EXPECT_TRUE (fader.getSliderSnapsToMousePosition());
}

TEST_F (FaderTest, ValueHoldsThenFadesOutThenCaptionFadesIn)
{
    press (100.0f);
    clock.set (60000);
    release (100.0f);
    EXPECT_EQ (fader.textState, IOVerticalSlider::holding);
    EXPECT_EQ (fader.textStateMs, 60000u);

    // Release was stamped at 60000. The value holds for 1500 ms, until 61500. It then fades out
    // over 250 ms: alpha is 0.5 at 61625 and the caption takes over at 61750 with alpha 0. The
    // caption fades in over the next 250 ms and reaches rest at 62000.
    fader.tick (61499);
    EXPECT_EQ (fader.textState, IOVerticalSlider::holding);
    fader.tick (61500);
    EXPECT_EQ (fader.textState, IOVerticalSlider::valueFadingOut);
    EXPECT_FLOAT_EQ (fader.textAlpha, 1.0f);

    fader.tick (61625);
    EXPECT_NEAR (fader.textAlpha, 0.5f, 1.0e-5f);
    EXPECT_TRUE (fader.showValue);
    fader.tick (61750);
    EXPECT_FALSE (fader.showValue);
    EXPECT_EQ (fader.textState, IOVerticalSlider::captionFadingIn);
    EXPECT_FLOAT_EQ (fader.textAlpha, 0.0f);

    fader.tick (61875);
    EXPECT_NEAR (fader.textAlpha, 0.5f, 1.0e-5f);
    fader.tick (62000);
    EXPECT_EQ (fader.textState, IOVerticalSlider::atRest);
    EXPECT_FLOAT_EQ (fader.textAlpha, 1.0f);
}

TEST_F (FaderTest, PressDuringAFadeShowsTheValueAtOnce)
{
    press (100.0f);
    release (100.0f);
    // The clock was never advanced, so release was stamped at now(); +1500 starts the fade-out,
    // and +1700 is 200 of its 250 ms, leaving alpha below a half.
    fader.tick (clock.now() + 1500);
    fader.tick (clock.now() + 1700);
    ASSERT_LT (fader.textAlpha, 0.5f);

    // A drag alone is enough to switch to moving and restore full alpha.
    drag (100.0f, 90.0f);
    EXPECT_EQ (fader.textState, IOVerticalSlider::moving);
    EXPECT_TRUE (fader.showValue);
    EXPECT_FLOAT_EQ (fader.textAlpha, 1.0f);
}

TEST_F (FaderTest, FaderTakesNoKeyboardFocusAndDetachesItsLookAndFeel)
{
    EXPECT_FALSE (fader.getWantsKeyboardFocus());
    EXPECT_EQ (&fader.getLookAndFeel(), &fader.interactionLnf);

    auto other = std::make_unique<IOVerticalSlider> ("OUT");
    // The second fader is destroyed while its own look-and-feel is still installed.
    other.reset(); // destroying a fader with its own look-and-feel installed must not assert
}

TEST (StripNegativeZero, RemovesTheSignOnlyFromZero)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Only strings whose digits are all zero lose the minus, whatever the separator or suffix.
    // "-.0" keeps its sign, and so do "-inf", a lone "-" and the empty string.
    const Case cases[] = {
        { "-0.0 dB", "0.0 dB" }, { "-0,00", "0,00" },  { "-0", "0" },          { "-0.5 dB", "-0.5 dB" },
        { "-0.01 dB", "-0.01 dB" }, { "-.0", "-.0" }, { "-inf", "-inf" },      { "-", "-" },
        { "0.0 dB", "0.0 dB" },  { "", "" },          { "-00.000", "00.000" }, { "-10 dB", "-10 dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stripNegativeZero (c.in), c.out) << c.in;
}

TEST (InteractiveSlider, ShiftMakesTheDragEightTimesFiner)
{
    InteractiveSlider knob;
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setRange (0.0, 1.0);
    knob.setSize (60, 60);

    // InteractiveSlider starts with no text box.
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);

    // The same 250-pixel upward drag moves half the range without Shift and an eighth of that,
    // 0.0625, with Shift.
    for (const auto& [mods, expected] : { std::pair { 0, 0.5 }, { (int) Mods::shiftModifier, 0.0625 } })
    {
        knob.setValue (0.0);
        knob.mouseDown (mouseEvent (knob, 30, 300, UiTest::leftButton (mods), 1, { 30, 300 }));
        knob.mouseDrag (mouseEvent (knob, 30, 50, UiTest::leftButton (mods), 1, { 30, 300 }));
        EXPECT_NEAR (knob.getValue(), expected, 1.0e-6);
        knob.mouseUp (mouseEvent (knob, 30, 50, Mods (mods), 1, { 30, 300 }));
    }

    // A disabled knob ignores the drag, so the value stays exactly 0.
    knob.setEnabled (false);
    knob.setValue (0.0);
    knob.mouseDrag (mouseEvent (knob, 30, 50, UiTest::leftButton(), 1, { 30, 300 }));
    EXPECT_EQ (knob.getValue(), 0.0);
}

namespace
{
// What a parameter attachment sees: each drag start must meet its end.
struct DragGestureLog : juce::Slider::Listener
{
    // depth counts gestures still open and maxDepth the deepest it ever reached; balanced requires
    // every start to be ended and never two open at once.
    int starts = 0, ends = 0, depth = 0, maxDepth = 0;

    // Must be overridden because this callback is pure virtual in juce::Slider::Listener; values
    // are not logged.
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { maxDepth = juce::jmax (maxDepth, ++depth); ++starts; }
    void sliderDragEnded (juce::Slider*) override { --depth; ++ends; }

    bool balanced() const { return starts == ends && depth == 0 && maxDepth <= 1; }
};
} // namespace

TEST (SliderGestures, DragStartsAndEndsStayBalanced)
{
    ScopedFakeClock clock;
    IOVerticalSlider fader ("IN");
    fader.setRange (-24.0, 24.0);
    fader.setSize (60, 266);
    InteractiveSlider knob;
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setRange (-24.0, 24.0);
    knob.setSize (60, 60);

    // The same sequence runs on the fader and on the knob through their common base.
    for (auto* slider : { static_cast<juce::Slider*> (&fader), static_cast<juce::Slider*> (&knob) })
    {
        SCOPED_TRACE (slider == &fader ? "fader" : "knob");
        DragGestureLog log;
        slider->addListener (&log);
        slider->setDoubleClickReturnValue (true, 0.0);
        // Every event reports (30, 40) as the press position, where each gesture below begins.
        const auto event = [&] (float y, Mods mods, int clicks = 1) { return mouseEvent (*slider, 30.0f, y, mods, clicks, { 30.0f, 40.0f }); };

        // Disabled in the middle of a Shift-drag: the release still ends it.
        slider->mouseDown (event (40.0f, UiTest::leftButton()));
        // Shift is added mid-drag, and the slider is then disabled while the button is still down;
        // exactly one gesture must open and close.
        slider->mouseDrag (event (30.0f, UiTest::leftButton (Mods::shiftModifier)));
        slider->setEnabled (false);
        slider->mouseDrag (event (20.0f, UiTest::leftButton()));
        slider->mouseUp (event (20.0f, {}));
        EXPECT_TRUE (log.balanced());
        EXPECT_EQ (log.starts, 1);

        // A double-click: two clicks, then the reset in a gesture of its own.
        slider->setEnabled (true);
        slider->setValue (12.0);
        // Each press and release is a gesture of its own, so the two clicks add 2 starts; the
        // double-click reset adds 1, giving 1 + 2 + 1 = 4.
        for (int clicks = 1; clicks <= 2; ++clicks)
        {
            slider->mouseDown (event (40.0f, UiTest::leftButton(), clicks));
            slider->mouseUp (event (40.0f, {}, clicks));
        }
        // The double-click return value set earlier resets the value from 12 to 0.
        slider->mouseDoubleClick (event (40.0f, {}, 2));
        EXPECT_EQ (slider->getValue(), 0.0);
        EXPECT_TRUE (log.balanced());
        EXPECT_EQ (log.starts, 4);

        // The slider outlives the log, so the listener is removed before the log goes out of
        // scope.
        slider->removeListener (&log);
    }
}
