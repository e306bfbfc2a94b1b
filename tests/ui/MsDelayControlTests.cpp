/*
 * Checks MsDelayForPhaseControl, a pill that edits a 0..6 ms value on a 0.01 grid by drag, wheel,
 * reset click and polling. A FakeParameter receives the control's getter, setter, begin and end
 * callbacks, logs them in order, and checks that gestures pair up and never overlap. The fixture
 * attaches the fake in SetUp and sends mouse events through the Component base. It advances a fake
 * clock before handing its time to tick, which drives the wheel-gesture timeout, the 33 ms poll of
 * the parameter and the hover ease.
 */
#include "UiTestSupport.h"

#include "MillisecondClock.h"
#include "MsDelayForPhaseControl.h"

#include <limits>

namespace
{
using UiTest::mouseEvent;
using Mods = juce::ModifierKeys;

// Stands in for the msDelayForPhase parameter and records the host gestures.
struct FakeParameter
{
    // Clamped to 0..6 on every set, the same range the control quantises to.
    float value = 0.0f;
    int begins = 0, ends = 0, sets = 0;
    // depth counts open gestures; maxDepth keeps its peak, so a begin inside another gesture makes
    // it 2.
    int depth = 0, maxDepth = 0;
    // Records callbacks in call order, with sets written to two decimals, e.g. "set 3.00".
    juce::StringArray log;

    void attach (MsDelayForPhaseControl& control)
    {
        // The callbacks go in as getter, setter, begin, end. Attaching again replaces them, and
        // the control reads the value at once, which several tests use to load a starting value.
        control.setCallbacks ([this] { return value; },
                              [this] (float v)
                              {
                                  value = juce::jlimit (0.0f, 6.0f, v);
                                  ++sets;
                                  log.add ("set " + juce::String (v, 2));
                              },
                              [this]
                              {
                                  ++begins;
                                  maxDepth = juce::jmax (maxDepth, ++depth);
                                  log.add ("begin");
                              },
                              [this]
                              {
                                  ++ends;
                                  --depth;
                                  log.add ("end");
                              });
    }

    // Every begin has its end, none is still open, and two gestures were never open at the same
    // time.
    bool balanced() const { return begins == ends && depth == 0 && maxDepth <= 1; }
};

class MsDelayTest : public ::testing::Test
{
protected:
    // Starts the clock well above zero.
    ScopedFakeClock clock { 70000 };
    FakeParameter parameter;
    // Held by pointer so tests can destroy the control mid-gesture and build a new one.
    std::unique_ptr<MsDelayForPhaseControl> control = std::make_unique<MsDelayForPhaseControl>();

    void SetUp() override
    {
        control->setSize (60, 32);
        parameter.attach (*control);
    }

    juce::Component& component() { return *control; }

    // The press and its down position are both (30, y), with the left button, the given modifiers
    // and a click count of 1.
    void press (int y, int mods = 0) { component().mouseDown (mouseEvent (*control, 30, (float) y, UiTest::leftButton (mods), 1, { 30, (float) y })); }
    void dragTo (int y) { component().mouseDrag (mouseEvent (*control, 30, (float) y, UiTest::leftButton())); }
    void release() { component().mouseUp (mouseEvent (*control, 30, 16)); }
    void notch (float deltaY, int mods = 0, bool reversed = false)
    {
        component().mouseWheelMove (mouseEvent (*control, 30, 16, Mods (mods)), UiTest::wheel (deltaY, reversed));
    }
    // Advances the clock before ticking, so the control sees exactly ms of elapsed time.
    void tickAfter (juce::uint32 ms)
    {
        clock.advance (ms);
        control->tick (clock.now());
    }
};
} // namespace

TEST (MsDelayQuantise, ClampsThenRoundsToTheGrid)
{
    struct Case
    {
        float in, out;
    };
    // Values are clamped to 0..6 before rounding, and NaN becomes 0. Both 1.235 and 0.005 round
    // up, to 1.24 and 0.01.
    const Case cases[] = {
        { 0.0f, 0.0f },  { 1.234f, 1.23f }, { 1.235f, 1.24f }, { 0.005f, 0.01f }, { 5.999f, 6.0f },
        { -1.0f, 0.0f }, { 7.0f, 6.0f },    { std::numeric_limits<float>::infinity(), 6.0f },
        { -std::numeric_limits<float>::infinity(), 0.0f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (MsDelayForPhaseControl::quantise (c.in), c.out, 1.0e-6f) << c.in;
}

TEST_F (MsDelayTest, SetCallbacksReadsTheValueAndGetterResultsAreCleaned)
{
    parameter.value = 2.345f;
    parameter.attach (*control);
    // Attaching reads 2.345 and quantises it to 2.35.
    EXPECT_NEAR (control->getValue(), 2.35f, 1.0e-6f);

    // Empty std::function objects stand for the setter, begin and end, which this check never
    // calls.
    control->setCallbacks ([] { return std::numeric_limits<float>::quiet_NaN(); }, {}, {}, {});
    EXPECT_FLOAT_EQ (control->getValue(), 0.0f);
    control->setCallbacks ([] { return std::numeric_limits<float>::infinity(); }, {}, {}, {});
    EXPECT_FLOAT_EQ (control->getValue(), 6.0f);
}

TEST_F (MsDelayTest, DragUpRaisesTheValue750PixelsFor6Ms)
{
    press (100);
    EXPECT_TRUE (control->isDragging());
    // 750 px for 6 ms is 125 px per ms, so 125 px up gives 1 ms and 375 px gives 3 ms.
    dragTo (100 - 125); // 1 ms
    EXPECT_NEAR (parameter.value, 1.0f, 1.0e-5f);
    dragTo (100 - 375);
    EXPECT_NEAR (parameter.value, 3.0f, 1.0e-5f);
    release();

    EXPECT_FALSE (control->isDragging());
    EXPECT_TRUE (parameter.balanced());
    EXPECT_EQ (parameter.begins, 1);
    // The second-to-last log entry is the release's extra set, written just before the final end.
    EXPECT_EQ (parameter.log[parameter.log.size() - 2], "set 3.00"); // the release sets once more
}

TEST_F (MsDelayTest, ShiftAtThePressMakesTheDragFine)
{
    press (0, Mods::shiftModifier);
    // Shift held at the press makes it 6000 px per 6 ms, i.e. 1000 px per ms.
    dragTo (-1000); // 1 ms of 6000 px
    EXPECT_NEAR (parameter.value, 1.0f, 1.0e-5f);
    release();
}

TEST_F (MsDelayTest, AtTheLimitFurtherDragsChangeNothingButTheReleaseSets)
{
    parameter.value = 6.0f;
    // The value was 0 when SetUp attached. This tick, 100 ms later, is past the 33 ms poll, so the
    // control picks up the 6.
    control->tick (clock.now() + 100);
    ASSERT_FLOAT_EQ (control->getValue(), 6.0f);

    press (100);
    dragTo (-500);
    dragTo (-900);
    // Already at 6, so dragging further up writes nothing.
    EXPECT_EQ (parameter.sets, 0);
    release();
    EXPECT_EQ (parameter.sets, 1);
    EXPECT_TRUE (parameter.balanced());
}

TEST_F (MsDelayTest, WheelStepsOneGridStepPerNotchInOneGesture)
{
    parameter.value = 1.0f;
    parameter.attach (*control);

    // The clock is not advanced between notches, so all four fall within one wheel gesture. The
    // notches go up, up, up (a downward delta with reversed set) and then down: 1.00 to 1.03, then
    // 1.02.
    notch (0.3f);
    notch (0.0f); // purely horizontal scroll counts as upward
    notch (-2.0f, 0, true);
    EXPECT_NEAR (parameter.value, 1.03f, 1.0e-5f);
    notch (-0.1f);
    EXPECT_NEAR (parameter.value, 1.02f, 1.0e-5f);

    EXPECT_EQ (parameter.begins, 1);
    EXPECT_TRUE (control->isWheelGestureActive());

    // The gesture outlives 250 ms of quiet and ends after 251.
    tickAfter (250);
    EXPECT_TRUE (control->isWheelGestureActive());
    tickAfter (1);
    EXPECT_FALSE (control->isWheelGestureActive());
    EXPECT_TRUE (parameter.balanced());
}

TEST_F (MsDelayTest, ShiftDoesNotChangeTheWheelStep)
{
    for (const auto mods : { 0, (int) Mods::shiftModifier })
    {
        SCOPED_TRACE (mods);
        parameter.value = 5.97f;
        parameter.sets = 0;
        parameter.attach (*control);

        notch (1.0f, mods);
        EXPECT_NEAR (parameter.value, 5.98f, 1.0e-5f);
        notch (-1.0f, mods);
        EXPECT_NEAR (parameter.value, 5.97f, 1.0e-5f);
        for (int i = 0; i < 4; ++i)
            notch (1.0f, mods);
        EXPECT_NEAR (parameter.value, 6.0f, 1.0e-5f); // the last notch is stopped at 6
        // Five sets come from one up, one down and three up to reach 6.00. The fourth up notch
        // finds the value at 6 and calls nothing.
        EXPECT_EQ (parameter.sets, 5);

        // Past the wheel timeout, so the next loop pass starts with no gesture open.
        tickAfter (300);
        EXPECT_TRUE (parameter.balanced());
    }
}

TEST_F (MsDelayTest, PressEndsTheWheelGesture)
{
    notch (1.0f);
    press (10);
    EXPECT_FALSE (control->isWheelGestureActive());
    // The press closes the wheel gesture before it opens its own drag gesture.
    EXPECT_EQ (parameter.log.joinIntoString (","), "begin,set 0.01,end,begin");
    release();
    EXPECT_TRUE (parameter.balanced());
}

TEST_F (MsDelayTest, WheelDuringADragOpensNoSecondGesture)
{
    press (100);
    dragTo (75);
    // The notch sets the value inside the drag's gesture instead of opening a wheel gesture.
    notch (1.0f);
    EXPECT_FALSE (control->isWheelGestureActive());
    EXPECT_EQ (parameter.maxDepth, 1);

    tickAfter (400);
    EXPECT_EQ (parameter.ends, 0); // the drag's gesture stays open until the release
    dragTo (0);
    release();
    EXPECT_TRUE (parameter.balanced());
    EXPECT_EQ (parameter.begins, 1);
}

TEST_F (MsDelayTest, AltPressResetsInOneGesture)
{
    parameter.value = 2.5f;
    // An alt-press resets to 0 in a begin/set/end of its own and starts no drag.
    press (10, Mods::altModifier);
    EXPECT_FALSE (control->isDragging());
    EXPECT_EQ (parameter.log.joinIntoString (","), "begin,set 0.00,end");

    // Already at zero: no callback at all.
    parameter.log.clear();
    press (10, Mods::altModifier);
    EXPECT_TRUE (parameter.log.isEmpty());
}

TEST_F (MsDelayTest, DoubleClickResetsAfterTheSecondClicksDrag)
{
    parameter.value = 4.0f;
    parameter.attach (*control);

    press (10);
    release();
    component().mouseDoubleClick (mouseEvent (*control, 30, 10, {}, 2));
    EXPECT_FLOAT_EQ (parameter.value, 0.0f);
    // The first click's release adds its usual set of 4.00; the double-click then resets in a
    // separate begin/set/end.
    EXPECT_EQ (parameter.log.joinIntoString (","), "begin,set 4.00,end,begin,set 0.00,end");
    EXPECT_TRUE (parameter.balanced());
}

TEST_F (MsDelayTest, PollFollowsOutsideChangesOnlyOutsideGestures)
{
    parameter.value = 1.5f;
    tickAfter (33);
    EXPECT_NEAR (control->getValue(), 1.5f, 1.0e-6f);

    parameter.value = 1.5004f;
    // 1.5004 quantises to 1.50, so the control's value is unchanged.
    tickAfter (33);
    EXPECT_NEAR (control->getValue(), 1.5f, 1.0e-6f); // rounds to the same grid value

    parameter.value = 1.2f;
    tickAfter (10);
    EXPECT_NEAR (control->getValue(), 1.5f, 1.0e-6f); // polls every 33 ms only
    tickAfter (23);
    EXPECT_NEAR (control->getValue(), 1.2f, 1.0e-6f);

    notch (1.0f);
    parameter.value = 5.0f;
    // While the wheel gesture is open, the poll ignores the outside change; 1.21 is 1.20 plus one
    // notch.
    tickAfter (100);
    EXPECT_NEAR (control->getValue(), 1.21f, 1.0e-6f);
    tickAfter (200); // the wheel gesture ends, then the poll catches up in the same tick
    EXPECT_NEAR (control->getValue(), 5.0f, 1.0e-6f);
    // Only the notch called the setter; the poll updates the control without writing back.
    EXPECT_EQ (parameter.sets, 1);
}

TEST_F (MsDelayTest, DestroyedMidGestureEndsIt)
{
    press (100);
    dragTo (50);
    // Destroying the control mid-drag sends the matching end. Destroying it mid-wheel gesture does
    // the same below.
    control.reset();
    EXPECT_TRUE (parameter.balanced());

    control = std::make_unique<MsDelayForPhaseControl>();
    parameter.attach (*control);
    notch (1.0f);
    control.reset();
    EXPECT_TRUE (parameter.balanced());
    EXPECT_EQ (parameter.begins, 2);
}

TEST_F (MsDelayTest, OwnerCanEndOpenGesturesBeforeItsTeardown)
{
    press (100);
    dragTo (50);
    control->endOpenGestures();
    EXPECT_FALSE (control->isDragging());
    EXPECT_TRUE (parameter.balanced());
    release();
    // After endOpenGestures the release sends no second end.
    EXPECT_EQ (parameter.ends, 1);

    notch (1.0f);
    control->endOpenGestures();
    EXPECT_FALSE (control->isWheelGestureActive());
    EXPECT_TRUE (parameter.balanced());

    // Nothing is left to end, not even when the control dies.
    control->endOpenGestures();
    // ends stays at 2: the wheel's end came from endOpenGestures, and destroying the control adds
    // none.
    control.reset();
    EXPECT_EQ (parameter.ends, 2);
}

TEST_F (MsDelayTest, HoverEaseRestartsFromTheCurrentAmount)
{
    component().mouseEnter (mouseEvent (*control, 30, 16));
    tickAfter (75);
    // 75 of 150 ms is halfway, and the smoothstep there is 0.5.
    EXPECT_NEAR (control->hoverAmount, 0.5f, 1.0e-5f);
    component().mouseExit (mouseEvent (*control, 90, 16));
    EXPECT_NEAR (control->hoverStart, 0.5f, 1.0e-5f);
    tickAfter (150);
    EXPECT_FLOAT_EQ (control->hoverAmount, 0.0f);
}

TEST_F (MsDelayTest, HitTestCoversExactlyItsBounds)
{
    EXPECT_TRUE (control->hitTest (0, 0));
    EXPECT_TRUE (control->hitTest (59, 31));
    EXPECT_FALSE (control->hitTest (60, 10));
    EXPECT_FALSE (control->hitTest (10, -1));
    EXPECT_FALSE (control->getWantsKeyboardFocus());
    EXPECT_FALSE (control->getMouseClickGrabsKeyboardFocus());
}

TEST_F (MsDelayTest, PillIsDarkAtZeroLightWithAValueAndGreyWhileDragging)
{
    // Samples (4, 16), near the pill's left edge and at mid-height of the 32 px control.
    const auto fill = [this] { return UiTest::paintComponent (*control, juce::Colours::transparentBlack).getPixelAt (4, 16); };
    const auto textInk = [this] (juce::Colour textColour)
    {
        return UiTest::countNear (UiTest::paintComponent (*control, juce::Colours::transparentBlack), textColour, 40);
    };

    EXPECT_TRUE (UiTest::colourNear (fill(), juce::Colour (0xFF2D2D2D), 1));
    EXPECT_GT (textInk (juce::Colours::white), 15);

    parameter.value = 2.0f;
    // 40 ms is past one 33 ms poll, so the control shows 2.0.
    tickAfter (40);
    EXPECT_TRUE (UiTest::colourNear (fill(), juce::Colour (0xFFE6E7E8), 1));
    // Text counts as present when more than 15 pixels lie within 40 of the text colour.
    EXPECT_GT (textInk (juce::Colours::black), 15);

    control->hoverAmount = 1.0f;
    EXPECT_TRUE (UiTest::colourNear (fill(), juce::Colours::white, 1));

    press (10);
    // Dragging sets the grey fill, even with hover at 1.
    EXPECT_TRUE (UiTest::colourNear (fill(), juce::Colour (0xFF4C4C4C), 1));
    release();
}

TEST (MsDelayText, TwoDecimalsAndMsWithoutASpace)
{
    const std::pair<float, const char*> cases[] = { { 0.0f, "0.00ms" }, { 1.5f, "1.50ms" }, { 2.35f, "2.35ms" }, { 6.0f, "6.00ms" } };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (MsDelayForPhaseControl::formatValue (value), text);
}

TEST_F (MsDelayTest, HoverFollowsASmoothStepNotAStraightLine)
{
    component().mouseEnter (mouseEvent (*control, 30, 16));
    tickAfter (30); // a fifth of the way: 3 (0.2)^2 - 2 (0.2)^3
    EXPECT_NEAR (control->hoverAmount, 0.104f, 1.0e-5f);
    tickAfter (90); // four fifths
    // 120 of 150 ms gives 3 (0.8)^2 - 2 (0.8)^3 = 1.92 - 1.024 = 0.896, which is 1 - 0.104 because
    // the smoothstep is symmetric.
    EXPECT_NEAR (control->hoverAmount, 0.896f, 1.0e-5f);
}
