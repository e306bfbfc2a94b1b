/*
 * Exercises two timed overlays against a fake millisecond clock, passing clock.now() into each
 * tick so every alpha can be checked at an exact time. The fading overlay is set up either through
 * show(), which clamps its arguments, or by the fixture's hold and hide helpers, which set its
 * fields directly. tick() then moves its alpha, visibility and repaints through the fade-in, hold
 * and fade-out phases. The text overlay is driven through beginValueDisplay, updateValueText,
 * endValueDisplay and tick, moving from dragging to holding, fadingBack and back to
 * showingCaption. Expected alphas go through alphaByte because the component stores alpha as a
 * byte.
 */
#include "UiTestSupport.h"

#include "EmbeddedTypefaces.h"
#include "EphemeralOverlay.h"
#include "MillisecondClock.h"
#include "SmallKnobTextOverlay.h"

namespace
{
// Each test starts with the clock at 10000 ms and a 60 by 30 overlay that stays hidden until a
// test shows it.
class OverlayTest : public ::testing::Test
{
protected:
    ScopedFakeClock clock { 10000 };
    EphemeralOverlay overlay;

    void SetUp() override { overlay.setSize (60, 30); }

    // The editor's bypass dimmer: a 200 ms fade in to 0.72 that holds...
    void startHold (int repeats)
    {
        // In hold mode the alpha stays at targetAlpha after the fade-in on every tick, until the
        // mode changes; HoldStaysAtTargetUntilSwitchedToHide checks this over a further second.
        overlay.mode = EphemeralOverlay::hold;
        overlay.fadeInMs = 200;
        overlay.targetAlpha = 0.72f;
        overlay.startAlpha = 0.0f;
        overlay.fadingOut = false;
        overlay.repeatsLeft = repeats;
        overlay.phaseStartMs = clock.now();
        overlay.setVisible (true);
    }

    // ...then a 200 ms fade out from wherever it got to, which hides it.
    void startHide()
    {
        overlay.mode = EphemeralOverlay::hide;
        overlay.fadingOut = true;
        // Taking startAlpha from the current alpha makes the fade-out begin where the fade-in got
        // to, so hiding mid-fade does not jump.
        overlay.startAlpha = overlay.getAlpha();
        overlay.fadeOutMs = 200;
        overlay.phaseStartMs = clock.now();
    }

    // Ticks every 10 ms up to and including `ms` after the current time.
    void tickFor (juce::uint32 ms)
    {
        // Steps are whole 10 ms, so a span that is not a multiple of 10 overshoots: tickFor (25)
        // ticks at +10, +20 and +30 and leaves the clock 30 ms later.
        const auto end = clock.now() + ms;
        while (clock.now() < end)
        {
            clock.advance (10);
            overlay.tick (clock.now());
        }
    }
};

// JUCE keeps a component's alpha as a byte.
float alphaByte (float alpha) { return (float) juce::roundToInt (alpha * 255.0f) / 255.0f; }
} // namespace

TEST_F (OverlayTest, StartsHiddenTransparentAndClickThrough)
{
    // Before any show the overlay is invisible and fully transparent, and it lets clicks through
    // both for itself and for its children.
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);
    bool self = true, children = true;
    overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    // A tick with nothing shown must not bring the overlay up.
    overlay.tick (clock.now() + 100);
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (OverlayTest, FlashRisesHoldsNothingAndFadesOut)
{
    // The arguments are fade-in ms, fade-out ms, target alpha and repeats, in the order
    // ShowCorrectsOutOfRangeArguments confirms; show makes the overlay visible at once, at alpha
    // 0.
    overlay.show (50, 300, 0.4f, 1);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);

    tickFor (20);
    // The fade-in is linear: 20 of 50 ms gives 0.4 * 20 / 50 = 0.16.
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.16f), 1.0e-6f);
    tickFor (30);
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.4f), 1.0e-6f);
    // The tick that completes the 50 ms fade-in switches to the fade-out and restarts the phase
    // timer at that tick's time, with no hold in between.
    EXPECT_TRUE (overlay.fadingOut);
    EXPECT_EQ (overlay.phaseStartMs, clock.now());

    tickFor (150);
    // Halfway through the 300 ms fade-out: 0.4 * (1 - 150 / 300) = 0.2.
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.2f), 1.0e-6f);
    tickFor (140);
    // At 290 ms into the fade-out the overlay is still showing; the tick at 300 ms reaches zero
    // and hides it.
    EXPECT_TRUE (overlay.isVisible());
    tickFor (10);
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (OverlayTest, RepeatedFlashStartsAgainFromZero)
{
    // A flash lasts its fade-in plus its fade-out, 320 ms here. When it ends with a repeat left,
    // the next flash starts from alpha 0 in its fade-in and repeatsLeft drops from 2 to 1.
    overlay.show (60, 260, 1.0f, 2);
    tickFor (60 + 260);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_FALSE (overlay.fadingOut);
    EXPECT_EQ (overlay.repeatsLeft, 1);
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);

    tickFor (60);
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 1.0f);
    tickFor (260);
    // The end of the second flash uses up the last repeat and hides the overlay.
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.repeatsLeft, 0);
}

TEST_F (OverlayTest, ShowCorrectsOutOfRangeArguments)
{
    // Durations below 1 ms become 1, the target alpha is held to 0..1, and fewer than one repeat
    // becomes one.
    overlay.show (0, -5, 3.0f, 0);
    EXPECT_EQ (overlay.fadeInMs, 1);
    EXPECT_EQ (overlay.fadeOutMs, 1);
    EXPECT_FLOAT_EQ (overlay.targetAlpha, 1.0f);
    EXPECT_EQ (overlay.repeatsLeft, 1);

    overlay.show (10, 10, -2.0f, 1);
    EXPECT_FLOAT_EQ (overlay.targetAlpha, 0.0f);
}

TEST_F (OverlayTest, HoldStaysAtTargetUntilSwitchedToHide)
{
    startHold (3);

    tickFor (100);
    // Halfway through the 200 ms fade-in: 0.72 * 100 / 200 = 0.36.
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.36f), 1.0e-6f);
    tickFor (100);
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.72f), 1.0e-6f);
    tickFor (1000);
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.72f), 1.0e-6f);
    EXPECT_TRUE (overlay.isVisible());

    startHide();
    tickFor (100);
    // startAlpha holds the byte-rounded 0.72 reached during the hold; half of the 200 ms fade-out
    // leaves half of it.
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.5f * overlay.startAlpha), 1.0e-6f);
    tickFor (100);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);
}

TEST_F (OverlayTest, RepaintsWhileItsAlphaMovesButNotWhileItHolds)
{
    // The dimmer's fades, ticked every 16 ms as the editor does.
    auto& repaints = UiTest::recordRepaints (overlay);
    startHold (1);

    // Advances the clock by one 16 ms tick and reports whether the tick repainted, with the whole
    // overlay as the last repainted area.
    const auto tickRepaintsAll = [&]
    {
        repaints.areas.clear();
        clock.advance (16);
        overlay.tick (clock.now());
        return ! repaints.areas.isEmpty() && repaints.areas.getLast() == overlay.getLocalBounds();
    };

    // Twelve ticks reach 192 ms, short of the 200 ms fade-in, and the 13th reaches 208 ms, so each
    // of the 13 ticks moves the alpha and repaints.
    for (int tick = 1; tick <= 13; ++tick)
        EXPECT_TRUE (tickRepaintsAll()) << "fade-in tick " << tick;
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.72f), 1.0e-6f);

    // Held, every pixel stays as it is: a second of ticks redraws nothing.
    repaints.areas.clear();
    // Sixty ticks of 16 ms spend 960 ms at the held alpha.
    for (int tick = 0; tick < 60; ++tick)
    {
        clock.advance (16);
        overlay.tick (clock.now());
    }
    EXPECT_TRUE (repaints.areas.isEmpty());
    EXPECT_NEAR (overlay.getAlpha(), alphaByte (0.72f), 1.0e-6f);

    startHide();
    // The fade-out likewise moves on each of 12 ticks up to 192 ms; the 13th, at 208 ms, passes
    // 200 ms and hides the overlay.
    for (int tick = 1; tick <= 12; ++tick)
        EXPECT_TRUE (tickRepaintsAll()) << "fade-out tick " << tick;
    EXPECT_TRUE (overlay.isVisible());
    clock.advance (16);
    overlay.tick (clock.now());
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (OverlayTest, ShowDuringAFlashRestartsFromZero)
{
    // By 100 ms the 50 ms fade-in is over and the fade-out is 50 ms in; the second show must reset
    // the alpha to 0 and go back to the fade-in.
    overlay.show (50, 300, 0.4f, 1);
    tickFor (100);
    overlay.show (50, 300, 0.4f, 1);
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_FALSE (overlay.fadingOut);
}

TEST_F (OverlayTest, PaintsRoundedOrPlainFill)
{
    // Opaque white over black lets each pixel check tell fill from background.
    overlay.setOverlayColour (juce::Colours::white);
    overlay.setAlpha (1.0f);

    const auto rounded = UiTest::paintComponent (overlay, juce::Colours::black);
    // With the default corners, (0, 0) lies outside the rounding while the centre (30, 15) is
    // filled.
    EXPECT_TRUE (UiTest::pixelNear (rounded, 0, 0, juce::Colours::black));
    EXPECT_TRUE (UiTest::pixelNear (rounded, 30, 15, juce::Colours::white));

    // The first flag governs the corner at (0, 0) and the second the corner at (59, 0): setting
    // only the first to false squares the top-left corner alone.
    overlay.setRoundedCorners (false, true, true, true);
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (overlay, juce::Colours::black), 0, 0, juce::Colours::white));
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (overlay, juce::Colours::black), 59, 0, juce::Colours::black));

    overlay.setRoundedCorners (false, false, false, false);
    // With all four flags false the corners are square, so even (59, 29) is filled.
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (overlay, juce::Colours::black), 59, 29, juce::Colours::white));

    overlay.setRoundedCorners (true, true, true, true);
    // A corner size of zero also squares every corner, even though all four are flagged as
    // rounded.
    overlay.setCornerSize (0.0f);
    EXPECT_TRUE (UiTest::pixelNear (UiTest::paintComponent (overlay, juce::Colours::black), 59, 29, juce::Colours::white));
}

namespace
{
// Fixture for the knob text overlay: the clock starts at 20000 ms, and the overlay reads its value
// from a slider ranged 0 to 20000, shows the caption "hpf" and measures 80 by 24.
class TextOverlayTest : public ::testing::Test
{
protected:
    ScopedFakeClock clock { 20000 };
    juce::Slider knob;
    SmallKnobTextOverlay overlay;

    void SetUp() override
    {
        knob.setRange (0.0, 20000.0);
        overlay.caption = "hpf";
        // The overlay keeps only a pointer to the knob; the knob is declared first, so it is
        // destroyed after the overlay.
        overlay.slider = &knob;
        overlay.setSize (80, 24);
    }
};
} // namespace

// Values exactly halfway round to the even neighbour, so 49.5 gives 50 and 48.5 gives 48; each
// mode adds its suffix with no space.
TEST_F (TextOverlayTest, ValueTextRoundsHalvesToEven)
{
    struct Case
    {
        int mode;
        double value;
        const char* text;
    };
    const Case cases[] = {
        { SmallKnobTextOverlay::percent, 49.5, "50%" },
        { SmallKnobTextOverlay::percent, 48.5, "48%" },
        { SmallKnobTextOverlay::percent, 100.0, "100%" },
        { SmallKnobTextOverlay::hertz, 1234.4, "1234hz" },
        { SmallKnobTextOverlay::hertz, 10.0, "10hz" },
    };

    for (const auto& c : cases)
    {
        overlay.displayMode = c.mode;
        knob.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (overlay.getValueText(), c.text);
    }

    // With no slider there is no value, so the text is empty.
    overlay.slider = nullptr;
    EXPECT_EQ (overlay.getValueText(), "");
}

TEST (TextOverlayFont, MontserratMediumAt16)
{
    // The text font is 16 high and uses the same typeface object that getDefaultTypeface returns.
    const auto font = SmallKnobTextOverlay::getTextFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 16.0f);
    ASSERT_NE (font.getTypefacePtr(), nullptr);
    EXPECT_EQ (font.getTypefacePtr().get(), getDefaultTypeface().get());
}

TEST_F (TextOverlayTest, ValueHoldsFor1500MsThenFadesBackOver150Ms)
{
    knob.setValue (440.0, juce::dontSendNotification);
    // beginValueDisplay fills valueText from the knob and enters dragging. updateValueText follows
    // later changes, and endValueDisplay starts a 1500 ms hold from the time it is given.
    overlay.beginValueDisplay();
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::dragging);
    EXPECT_EQ (overlay.valueText, "440hz");

    knob.setValue (450.0, juce::dontSendNotification);
    overlay.updateValueText();
    EXPECT_EQ (overlay.valueText, "450hz");

    overlay.endValueDisplay (clock.now());
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::holding);

    // At 1499 ms the hold is still running and the value is fully opaque.
    overlay.tick (clock.now() + 1499);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::holding);
    EXPECT_FLOAT_EQ (overlay.valueAlpha, 1.0f);

    overlay.tick (clock.now() + 1500);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::fadingBack);
    // 1575 ms is 75 ms into the 150 ms fade back, so valueAlpha is 0.5.
    overlay.tick (clock.now() + 1575);
    EXPECT_NEAR (overlay.valueAlpha, 0.5f, 1.0e-5f);
    // After 150 ms the fade back ends, with the caption shown and the value gone.
    overlay.tick (clock.now() + 1650);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::showingCaption);
    EXPECT_FLOAT_EQ (overlay.valueAlpha, 0.0f);
}

TEST_F (TextOverlayTest, UpdatesAndReleasesOutsideADragAreIgnored)
{
    knob.setValue (100.0, juce::dontSendNotification);
    // With no drag begun, updateValueText leaves the text empty and endValueDisplay starts no
    // hold.
    overlay.updateValueText();
    overlay.endValueDisplay (clock.now());
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::showingCaption);
    EXPECT_TRUE (overlay.valueText.isEmpty());
}

TEST_F (TextOverlayTest, NewDragDuringHoldOrFadeShowsTheValueAtOnce)
{
    overlay.beginValueDisplay();
    overlay.endValueDisplay (clock.now());
    overlay.tick (clock.now() + 1000);
    // A new drag 1000 ms into the hold switches straight to dragging at full alpha.
    overlay.beginValueDisplay();
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::dragging);
    EXPECT_FLOAT_EQ (overlay.valueAlpha, 1.0f);

    overlay.endValueDisplay (clock.now());
    overlay.tick (clock.now() + 1600);
    ASSERT_EQ (overlay.state, SmallKnobTextOverlay::fadingBack);
    // 1600 ms is 100 ms into the 150 ms fade back; a drag started there also restores full alpha
    // at once.
    overlay.beginValueDisplay();
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::dragging);
    EXPECT_FLOAT_EQ (overlay.valueAlpha, 1.0f);
}

TEST_F (TextOverlayTest, HoldLastsAcrossAWrapOfTheCounter)
{
    // 0xFFFFFF00u is 256 below the 32-bit wrap, so release + 1499u wraps to 1243. The test still
    // expects the hold to see 1499 ms elapsed, which the unsigned difference gives across the
    // wrap.
    const juce::uint32 release = 0xFFFFFF00u;
    overlay.beginValueDisplay();
    overlay.endValueDisplay (release);
    overlay.tick (release + 1499u);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::holding);
    overlay.tick (release + 1500u);
    EXPECT_EQ (overlay.state, SmallKnobTextOverlay::fadingBack);
}

TEST_F (TextOverlayTest, PaintsCaptionAtRestAndValueWhileDragging)
{
    // Counts the pixels that differ from the black background in a fresh paint of the overlay.
    const auto inkAt = [this] { return UiTest::countInk (UiTest::paintComponent (overlay, juce::Colours::black), juce::Colours::black); };

    const auto captionInk = inkAt();
    EXPECT_GT (captionInk, 20);

    knob.setValue (12345.0, juce::dontSendNotification);
    overlay.beginValueDisplay();
    const auto valueInk = inkAt();
    EXPECT_GT (valueInk, captionInk); // "12345hz" is wider than "hpf"

    overlay.setSize (80, 24);
    const auto image = UiTest::paintComponent (overlay, juce::Colours::black);
    EXPECT_EQ (UiTest::countInk (image, { 0, 0, 3, 24 }, juce::Colours::black), 0); // centred, not at the edge
}
