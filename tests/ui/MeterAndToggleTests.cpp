#include "UiTestSupport.h"

#include "MillisecondClock.h"
#include "SimpleVUMeter.h"
#include "ToggleImageButton.h"

#include <array>

namespace
{
class MeterTest : public ::testing::Test
{
protected:
    ScopedFakeClock clock { 100000 };
    SimpleVUMeter meter;
    float input = 0.0f;
    bool active = true;
    int levelReads = 0;

    void SetUp() override
    {
        meter.setSize (8, 176);
        meter.setVisible (true);
        meter.setSources ([this] { ++levelReads; return input; }, [this] { return active; });
    }

    void tickEvery16Ms (int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            clock.advance (16);
            meter.tick();
        }
    }

    // A meter resting at a level, just after it asked to repaint itself whole.
    void restAt (float shownLevel)
    {
        meter.lastRepaintedLevel = -1.0f;
        meter.displayedLevel = shownLevel;
        input = shownLevel;
        tickEvery16Ms (1);
    }

    // One 33 ms step towards a new input; the areas the meter asked to repaint.
    juce::RectangleList<int> stepTowards (float target, UiTest::RepaintRecorder& repaints)
    {
        input = target;
        repaints.areas.clear();
        clock.advance (33);
        meter.tick();

        juce::RectangleList<int> asked;
        for (const auto& area : repaints.areas)
            asked.add (area);
        return asked;
    }

    // The meter drawn over what lies behind it, within an area (as a repaint
    // draws it) or whole.
    void paintOver (juce::Image& screen, const juce::RectangleList<int>& area)
    {
        juce::Graphics g (screen);
        g.reduceClipRegion (area);
        g.fillAll (behind);
        meter.paint (g);
    }

    juce::Image paintWhole()
    {
        juce::Image screen (juce::Image::ARGB, meter.getWidth(), meter.getHeight(), true);
        paintOver (screen, meter.getLocalBounds());
        return screen;
    }

    static int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    }

    const juce::Colour behind { 0xFF101010 };
};
} // namespace

TEST_F (MeterTest, RisesWithA50MsAndFallsWithA200MsTimeConstant)
{
    struct Phase
    {
        float input;
        std::array<float, 3> firstTicks;
        int ticksToCross; // ticks until the level crosses the threshold
        float threshold;
    };
    const Phase phases[] = { { 1.0f, { 0.274f, 0.473f, 0.617f }, 15, 0.99f },
                             { 0.0f, { 0.923f, 0.852f, 0.787f }, 58, 0.01f } };

    for (const auto& phase : phases)
    {
        SCOPED_TRACE (phase.input);
        input = phase.input;

        for (auto expected : phase.firstTicks)
        {
            tickEvery16Ms (1);
            EXPECT_NEAR (meter.displayedLevel, expected, 0.001f);
        }

        tickEvery16Ms (phase.ticksToCross - 4);
        const auto before = meter.displayedLevel - phase.threshold;
        tickEvery16Ms (1);
        const auto after = meter.displayedLevel - phase.threshold;
        EXPECT_LT (before * after, 0.0f);

        tickEvery16Ms (300);
        EXPECT_NEAR (meter.displayedLevel, phase.input, 1.0e-5f);
    }
}

TEST_F (MeterTest, ThreeQuietInactiveTicksForceSilence)
{
    active = false;
    input = 0.0004f;
    tickEvery16Ms (1);
    EXPECT_FLOAT_EQ (meter.level, 0.0f); // a fresh meter counts as already quiet

    input = 0.5f;
    tickEvery16Ms (1);
    EXPECT_EQ (meter.silentTicks, 0);

    input = 0.0004f;
    tickEvery16Ms (2);
    EXPECT_FLOAT_EQ (meter.level, 0.0004f);
    tickEvery16Ms (1);
    EXPECT_FLOAT_EQ (meter.level, 0.0f);
    EXPECT_EQ (meter.silentTicks, 3);

    active = true;
    tickEvery16Ms (1);
    EXPECT_FLOAT_EQ (meter.level, 0.0004f);
    EXPECT_EQ (meter.silentTicks, 0);
}

TEST_F (MeterTest, CleansLevelsAndLongGaps)
{
    struct Case
    {
        float in, level;
    };
    const Case cases[] = { { std::numeric_limits<float>::quiet_NaN(), 0.0f },
                           { std::numeric_limits<float>::infinity(), 0.0f },
                           { -0.5f, 0.0f },
                           { 3.0f, 1.0f } };

    for (const auto& c : cases)
    {
        input = c.in;
        tickEvery16Ms (1);
        EXPECT_FLOAT_EQ (meter.level, c.level) << c.in;
        EXPECT_TRUE (std::isfinite (meter.displayedLevel));
    }

    meter.setSources ([] { return 1.0f; }, [] { return true; });
    clock.advance (5000);
    meter.tick();
    EXPECT_NEAR (meter.displayedLevel, 1.0f - std::exp (-5.0f), 1.0e-4f);
}

TEST_F (MeterTest, HiddenMeterOnlyRecordsTheTime)
{
    input = 1.0f;
    meter.setVisible (false);
    clock.advance (300);
    meter.tick();
    EXPECT_EQ (meter.lastTickMs, clock.now());
    EXPECT_EQ (levelReads, 0);
    EXPECT_FLOAT_EQ (meter.displayedLevel, 0.0f);

    meter.setVisible (true);
    tickEvery16Ms (1);
    EXPECT_NEAR (meter.displayedLevel, 0.274f, 0.001f);
}

TEST_F (MeterTest, WithoutSourcesTickDoesNothing)
{
    meter.clearSources();
    EXPECT_EQ (meter.lastTickMs, 0u);
    clock.advance (100);
    meter.tick();
    EXPECT_EQ (meter.lastTickMs, 0u);
    EXPECT_EQ (levelReads, 0);
}

TEST_F (MeterTest, FirstTickAfterClearingUsesOneFrame)
{
    meter.clearSources();
    meter.setSources ([] { return 1.0f; }, {});
    meter.lastTickMs = 0;
    meter.tick();
    EXPECT_NEAR (meter.displayedLevel, 1.0f - std::exp (-(1.0f / 30.0f) / 0.05f), 1.0e-5f);
}

TEST_F (MeterTest, RepaintsOnlyOnVisibleChanges)
{
    input = 0.5f;
    tickEvery16Ms (100);
    const auto repainted = meter.lastRepaintedLevel;
    EXPECT_NEAR (repainted, 0.5f, 0.002f);

    input = repainted + 0.001f;
    tickEvery16Ms (10);
    EXPECT_EQ (meter.lastRepaintedLevel, repainted);
}

TEST_F (MeterTest, RepaintsTheRowsThatChangeAndNoMore)
{
    // One 33 ms step from a shown level towards a new input: drawing only the
    // areas the meter asked to repaint, over the picture of the level before,
    // must give the picture of the new level drawn whole.
    struct Case
    {
        float shown, target;
        int rowsAtMost; // of the meter's 176
    };
    const Case cases[] {
        { 0.5f, 0.6f, 24 },    // rising inside the white
        { 0.6f, 0.5f, 16 },    // falling
        { 0.85f, 1.0f, 40 },   // rising into the red top
        { 0.98f, 0.85f, 16 },  // falling out of it
        { 0.0f, 0.5f, 176 },   // out of silence: everything
        { 0.02f, 0.4f, 176 },  // a bar too short for its rounded corners
        { 0.9995f, 0.0f, 32 }, // the full bar starts to fall
    };

    auto& repaints = UiTest::recordRepaints (meter);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.shown) + " towards " + juce::String (c.target));
        restAt (c.shown);
        auto screen = paintWhole();

        const auto asked = stepTowards (c.target, repaints);
        ASSERT_FALSE (asked.isEmpty());
        EXPECT_LE (asked.getBounds().getHeight(), c.rowsAtMost);

        paintOver (screen, asked);
        EXPECT_EQ (differingPixels (screen, paintWhole()), 0);
    }
}

TEST_F (MeterTest, AStepAfterAnotherPaintOfTheMeterLeavesNoStaleRows)
{
    // A neighbour's repaint or a fader move draws the meter between two steps, at
    // the level it then displays: the next step's repaint must still give the
    // picture of the new level drawn whole. In a tall meter even a change too
    // small to repaint moves the bar's top by pixels.
    struct Case
    {
        int height;
        float shown, between, target;
    };
    const Case cases[] {
        { 176, 0.5f, 0.53f, 0.6f },     // drawn higher, then the bar rises
        { 176, 0.5f, 0.53f, 0.4f },     // drawn higher, then the bar falls
        { 176, 0.6f, 0.57f, 0.5f },     // drawn lower, then the bar falls
        { 176, 0.6f, 0.57f, 0.7f },     // drawn lower, then the bar rises
        { 176, 0.85f, 0.95f, 0.9f },    // drawn into the red top
        { 1500, 0.5f, 0.4981f, 0.6f },  // lower by less than a repainted step
        { 1500, 0.5f, 0.5019f, 0.4f },  // higher by less than a repainted step
    };

    auto& repaints = UiTest::recordRepaints (meter);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.height) + ": " + juce::String (c.shown) + ", drawn at " + juce::String (c.between)
                      + ", towards " + juce::String (c.target));
        meter.setSize (8, c.height);
        restAt (c.shown);
        auto screen = paintWhole();

        meter.displayedLevel = c.between;
        paintOver (screen, meter.getLocalBounds());

        const auto asked = stepTowards (c.target, repaints);
        ASSERT_FALSE (asked.isEmpty());
        paintOver (screen, asked);
        EXPECT_EQ (differingPixels (screen, paintWhole()), 0);
    }
}

TEST_F (MeterTest, TopSixteenPixelsTurnRed)
{
    meter.setSize (10, 100);
    const auto background = juce::Colour (0xFF2D2D2D);
    const auto red = juce::Colour (0xFFC01C2C);

    meter.displayedLevel = 0.95f;
    auto image = UiTest::paintComponent (meter, juce::Colours::black);
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 3, background));
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 10, red));
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 15, red));
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 16, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 90, juce::Colours::white));

    meter.displayedLevel = 0.84f;
    image = UiTest::paintComponent (meter, juce::Colours::black);
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 15, background));
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 17, juce::Colours::white));
    EXPECT_EQ (UiTest::countNear (image, red), 0);

    meter.displayedLevel = 0.0004f;
    image = UiTest::paintComponent (meter, juce::Colours::black);
    EXPECT_TRUE (UiTest::pixelNear (image, 5, 99, background));
}

TEST_F (MeterTest, NeverTakesTheMouseOrFocus)
{
    EXPECT_FALSE (meter.hitTest (4, 50));
    EXPECT_FALSE (meter.getWantsKeyboardFocus());
    EXPECT_FALSE (meter.getMouseClickGrabsKeyboardFocus());
}

TEST (ToggleImageButton, ShowsThePictureOfItsStateOnlyWhenAsked)
{
    juce::Image red (juce::Image::ARGB, 20, 20, false), blue (juce::Image::ARGB, 20, 20, false);
    red.clear (red.getBounds(), juce::Colours::red);
    blue.clear (blue.getBounds(), juce::Colours::blue);

    ToggleImageButton button ("bypassOn");
    button.setSize (40, 40);
    EXPECT_TRUE (button.getClickingTogglesState());
    EXPECT_FALSE (button.getWantsKeyboardFocus());

    EXPECT_EQ (UiTest::countInk (UiTest::paintComponent (button, juce::Colours::black), juce::Colours::black, 0), 0);

    button.setOnImage (red);
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (button, juce::Colours::black), 20, 20, juce::Colours::red));

    button.offImage = blue;
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (button, juce::Colours::black), 20, 20, juce::Colours::blue));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (button, juce::Colours::black), 20, 20, juce::Colours::red));

    button.setDrawOnlyWhenDown (true);
    EXPECT_EQ (UiTest::countInk (UiTest::paintComponent (button, juce::Colours::black), juce::Colours::black, 0), 0);

    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (button, juce::Colours::black), 20, 20, juce::Colour (0xFFD90000)));
}

TEST (ToggleImageButton, FillsItsBoundsKeepingTheAspectRatio)
{
    juce::Image wide (juce::Image::ARGB, 40, 20, false);
    wide.clear (wide.getBounds(), juce::Colours::blue);
    wide.clear ({ 0, 0, 10, 20 }, juce::Colours::red);

    ToggleImageButton button ("wide");
    button.setSize (40, 40);
    button.setOnImage (wide);

    // Scaled to 80 x 40 and centred: the red left quarter is cut off.
    const auto image = UiTest::paintComponent (button, juce::Colours::black);
    EXPECT_TRUE (UiTest::pixelNear (image, 2, 20, juce::Colours::blue));
    EXPECT_TRUE (UiTest::pixelNear (image, 20, 39, juce::Colours::blue));
}

