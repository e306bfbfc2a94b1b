/*
 * Checks what three look-and-feel classes draw, and how a hitbox button eases its hover, by
 * painting into images and sampling pixels. solidImage makes flat pictures that replace the knob
 * picture. drawRotary paints one rotary slider through a chosen look-and-feel into a square image.
 * darkCentroid finds the pointer dot by averaging the positions of pixels near one colour. The
 * hover test fixes the clock with ScopedFakeClock, so every time passed to tick is known exactly.
 */
#include "UiTestSupport.h"

#include "EditorLookAndFeels.h"
#include "LumoraPanelToggleHitboxButton.h"
#include "MillisecondClock.h"
#include "PhatLookAndFeel.h"

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

juce::Image solidImage (int width, int height, juce::Colour colour)
{
    // Passing false skips clearing at creation, because the next line fills every pixel anyway.
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

juce::Image drawRotary (juce::LookAndFeel& lnf, juce::Slider& slider, int size, float sliderPos, float start, float end)
{
    // Captures everything by reference, which is safe because paintInto runs the painter before
    // drawRotary returns.
    return UiTest::paintInto (size, size, [&] (juce::Graphics& g)
    {
        lnf.drawRotarySlider (g, 0, 0, size, size, sliderPos, start, end, slider);
    });
}

// Centre of the dark pixels inside the light disc.
juce::Point<float> darkCentroid (const juce::Image& image)
{
    juce::Point<float> sum;
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (UiTest::colourNear (image.getPixelAt (x, y), juce::Colour (0xFF2D2D2D), 10))
            {
                // Adds 0.5 so each pixel counts at its centre; a dot covering pixels 10..13 then
                // averages to 12.0, not 11.5.
                sum += { (float) x + 0.5f, (float) y + 0.5f };
                ++count;
            }

    // With no matching pixel it returns (-1, -1), which lies outside any image, so position checks
    // fail instead of dividing by zero.
    return count > 0 ? sum / (float) count : juce::Point<float> (-1.0f, -1.0f);
}
} // namespace

TEST (PhatLookAndFeel, LoadsTheKnobPicture)
{
    PhatLookAndFeel lnf;
    // Later tests overwrite knobImage on their own instance, so only this test sees the picture as
    // loaded.
    ASSERT_TRUE (lnf.knobImage.isValid());
    EXPECT_EQ (lnf.knobImage.getWidth(), lnf.knobImage.getHeight());

    PhatLookAndFeel second;
    // Equal pixel-data pointers show that both instances share one loaded picture instead of
    // holding separate copies.
    EXPECT_EQ (second.knobImage.getPixelData(), lnf.knobImage.getPixelData());
}

TEST (PhatLookAndFeel, FitsAndCentresThePictureWithoutDistortion)
{
    PhatLookAndFeel lnf;
    lnf.knobImage = solidImage (100, 50, juce::Colours::red);
    juce::Slider slider;

    // A 100 x 50 picture fitted into 40 x 40 keeps its 2:1 shape at 40 x 20, centred vertically on
    // rows 10..29. Rows 8 and 31 stay empty, and (1, 11) and (38, 28) fall inside.
    const auto image = drawRotary (lnf, slider, 40, 0.0f, 0.0f, 0.0f);

    EXPECT_TRUE (UiTest::pixelNear (image, 20, 20, juce::Colours::red));
    EXPECT_TRUE (UiTest::pixelNear (image, 1, 11, juce::Colours::red));
    EXPECT_TRUE (UiTest::pixelNear (image, 38, 28, juce::Colours::red));
    EXPECT_TRUE (UiTest::pixelNear (image, 20, 8, juce::Colours::transparentBlack));
    EXPECT_TRUE (UiTest::pixelNear (image, 20, 31, juce::Colours::transparentBlack));
}

TEST (PhatLookAndFeel, TurnsThePictureAboutItsCentre)
{
    PhatLookAndFeel lnf;
    // A picture whose top half is red and bottom half blue: turned half a turn,
    // blue ends up on top.
    auto picture = solidImage (40, 40, juce::Colours::blue);
    picture.clear ({ 0, 0, 40, 20 }, juce::Colours::red);
    lnf.knobImage = picture;
    juce::Slider slider;

    // With start 0 and end pi, sliderPos 0 leaves the picture upright and sliderPos 1 turns it by
    // pi, half a turn.
    const auto upright = drawRotary (lnf, slider, 40, 0.0f, 0.0f, pi);
    const auto turned = drawRotary (lnf, slider, 40, 1.0f, 0.0f, pi);

    EXPECT_TRUE (UiTest::pixelNear (upright, 20, 5, juce::Colours::red));
    EXPECT_TRUE (UiTest::pixelNear (turned, 20, 5, juce::Colours::blue));
    EXPECT_TRUE (UiTest::pixelNear (turned, 20, 35, juce::Colours::red));
}

TEST (PhatLookAndFeel, FallsBackToVectorKnobWithoutPicture)
{
    PhatLookAndFeel lnf;
    lnf.knobImage = {};
    juce::Slider slider;
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);

    // Positions 0.5 in a 1.2pi..2.8pi range, so the vector fallback draws a mid-range knob. More
    // than 100 non-transparent pixels count as drawn.
    const auto image = drawRotary (lnf, slider, 60, 0.5f, 1.2f * pi, 2.8f * pi);
    EXPECT_GT (UiTest::countInk (image, juce::Colours::transparentBlack, 10), 100);
}

TEST (WhiteSmallKnob, PointerDotFollowsTheValueFromTheMiddleOfTheRange)
{
    LumoraWhiteSmallKnobVectorLNF lnf;
    juce::Slider slider;
    constexpr int size = 64;
    constexpr float r = 32.0f;

    struct Case
    {
        float sliderPos;
        float expectedAngle; // from straight up, clockwise
    };
    // The range 1.2pi..2.8pi spans 1.6pi and its middle, 2pi, points straight up. So position 0
    // lies 0.8pi before up, 1 lies 0.8pi after, and 0.75 lies (0.75 - 0.5) * 1.6pi = 0.4pi after.
    const Case cases[] = { { 0.5f, 0.0f }, { 0.0f, -0.8f * pi }, { 1.0f, 0.8f * pi }, { 0.75f, 0.4f * pi } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sliderPos);
        const auto image = drawRotary (lnf, slider, size, c.sliderPos, 1.2f * pi, 2.8f * pi);
        const auto dot = darkCentroid (image);
        // The dot sits 0.625 * 32 = 20 px from the centre, so at angle 0 it is expected at (32,
        // 12).
        const juce::Point<float> expected (32.0f + std::sin (c.expectedAngle) * 0.625f * r,
                                           32.0f - std::cos (c.expectedAngle) * 0.625f * r);
        // The 0.6 px tolerance allows for anti-aliased edges shifting the centroid slightly.
        EXPECT_NEAR (dot.x, expected.x, 0.6f);
        EXPECT_NEAR (dot.y, expected.y, 0.6f);
        EXPECT_TRUE (UiTest::pixelNear (image, 32, 32, juce::Colour (0xFFE6E7E8)));
        EXPECT_TRUE (UiTest::pixelNear (image, 1, 1, juce::Colours::transparentBlack));
    }

    // At the start of the range the dot sits to the lower left.
    const auto start = darkCentroid (drawRotary (lnf, slider, size, 0.0f, 1.2f * pi, 2.8f * pi));
    EXPECT_LT (start.x, 32.0f);
    EXPECT_GT (start.y, 32.0f);
}

TEST (HitboxLookAndFeel, FillsByHoverOnTheHitboxAndByStateElsewhere)
{
    LumoraHitboxLNF lnf;
    LumoraPanelToggleHitboxButton hitbox;
    juce::TextButton other;
    hitbox.setSize (80, 40);
    other.setSize (80, 40);

    const auto fill = [&] (juce::Button& button, bool highlighted, bool down)
    {
        return UiTest::paintInto (80, 40, [&] (juce::Graphics& g)
        {
            lnf.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
        });
    };

    // A tiny hover amount paints nothing even when highlighted and down are both passed, so on the
    // hitbox those flags do not choose the fill.
    hitbox.hoverAmount = 0.001f;
    EXPECT_EQ (UiTest::countInk (fill (hitbox, true, true), juce::Colours::transparentBlack, 0), 0);

    hitbox.hoverAmount = 1.0f;
    // The red passed in never shows. Full hover gives alpha 0xCC and half hover gives 0x66, half
    // of 0xCC, so alpha scales linearly with hoverAmount.
    EXPECT_TRUE (UiTest::pixelNear (fill (hitbox, false, false), 40, 20, juce::Colour (0xCC1C1C1C), 1));

    hitbox.hoverAmount = 0.5f;
    EXPECT_TRUE (UiTest::pixelNear (fill (hitbox, false, false), 40, 20, juce::Colour (0x661C1C1C), 1));

    // Any other button is unfilled at rest and fills fully when either highlighted or down.
    EXPECT_EQ (UiTest::countInk (fill (other, false, false), juce::Colours::transparentBlack, 0), 0);
    EXPECT_TRUE (UiTest::pixelNear (fill (other, true, false), 40, 20, juce::Colour (0xCC1C1C1C), 1));
    EXPECT_TRUE (UiTest::pixelNear (fill (other, false, true), 40, 20, juce::Colour (0xCC1C1C1C), 1));

    // Rounded corners with radius 12: the very corner stays empty.
    EXPECT_TRUE (UiTest::pixelNear (fill (other, true, false), 0, 0, juce::Colours::transparentBlack, 1));
}

TEST (HitboxLookAndFeel, DrawsNoText)
{
    LumoraHitboxLNF lnf;
    juce::TextButton button ("VISIBLE TEXT");
    button.setSize (120, 40);
    button.setLookAndFeel (&lnf);

    const auto image = UiTest::paintComponent (button, juce::Colours::transparentBlack);
    EXPECT_EQ (UiTest::countInk (image, juce::Colours::transparentBlack, 0), 0);
    // Detaches the look-and-feel so the button keeps no pointer to lnf.
    button.setLookAndFeel (nullptr);
}

TEST (HitboxButton, HoverEasesAlongASmoothStepOver150Ms)
{
    ScopedFakeClock clock (5000);
    LumoraPanelToggleHitboxButton button;
    button.setSize (80, 40);

    // Called through the juce::Component base, so the button's own override runs by virtual
    // dispatch.
    static_cast<juce::Component&> (button).mouseEnter (UiTest::mouseEvent (button, 10, 10));
    EXPECT_FLOAT_EQ (button.hoverTarget, 1.0f);

    // 75 of 150 ms is halfway, and the smoothstep at 0.5 is exactly 0.5.
    button.tick (5075);
    EXPECT_NEAR (button.hoverAmount, 0.5f, 1.0e-5f);
    // This time is earlier than the last tick, so the amount depends only on the time given
    // relative to the ease's start, not on earlier ticks.
    button.tick (5000 + 30);
    EXPECT_NEAR (button.hoverAmount, 0.104f, 1.0e-5f); // 3 (0.2)^2 - 2 (0.2)^3

    // Leaving mid-ease starts from the current amount, not from 1.
    clock.set (5030);
    static_cast<juce::Component&> (button).mouseExit (UiTest::mouseEvent (button, 100, 10));
    EXPECT_NEAR (button.hoverStart, 0.104f, 1.0e-5f);
    // 150 ms after the exit the ease is complete and the animation flag clears.
    button.tick (5030 + 150);
    EXPECT_FLOAT_EQ (button.hoverAmount, 0.0f);
    EXPECT_FALSE (button.hoverAnimating);

    // A press also aims the hover at 1 and restarts the animation.
    static_cast<juce::Component&> (button).mouseDown (UiTest::mouseEvent (button, 10, 10, UiTest::leftButton()));
    EXPECT_FLOAT_EQ (button.hoverTarget, 1.0f);
    EXPECT_TRUE (button.hoverAnimating);
}
