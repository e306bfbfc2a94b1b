/*
 * Checks the panel painter and its helpers: the default and accent-tinted style values, and a
 * process-wide cache of shadow images keyed by rounded size, corner, colour and radius. It also
 * covers the shadow image builder, the stack blur routines, and paintPanel's layering of two
 * shadows, a gradient body, a top highlight band and a bottom shade band, all clipped to the
 * rounded rectangle. The pixel tests paint into an offscreen image with UiTest::paintInto and
 * compare the result with colours rebuilt by hand, one source-over step per layer.
 */
#include "UiTestSupport.h"

#include "InfoPanel.h"
#include "PanelPainter.h"
#include "SoftShadow.h"
#include "StackBlur.h"

namespace
{
// Composites above over below by above's alpha, the step the expected colours below are built
// from.
juce::Colour over (juce::Colour below, juce::Colour above) { return below.overlaidWith (above); }

// Paints one panel, with brush set as the Graphics colour first, into an image 20 px beyond the
// panel's right and bottom edges filled with background, and returns a single pixel. The corner
// defaults to 12 here rather than the style's 18.
juce::Colour paintedPanelPixel (juce::Colour background, juce::Colour brush, juce::Rectangle<float> panel, int x, int y,
                                float cornerSize = 12.0f)
{
    auto style = getDefaultPanelStyle();
    style.cornerSize = cornerSize;
    const auto image = UiTest::paintInto ((int) panel.getRight() + 20, (int) panel.getBottom() + 20, [&] (juce::Graphics& g)
    {
        g.setColour (brush);
        paintPanel (g, panel, style);
    }, background);
    return image.getPixelAt (x, y);
}
} // namespace

TEST (PanelStyles, DefaultStyleValues)
{
    const auto style = getDefaultPanelStyle();
    EXPECT_EQ (style.shadowA.colour.getARGB(), 0x7A000000u);
    EXPECT_EQ (style.shadowA.radius, 52);
    EXPECT_FLOAT_EQ (style.shadowA.spread, 8.0f);
    EXPECT_FLOAT_EQ (style.shadowA.offsetY, 16.0f);
    EXPECT_EQ (style.shadowB.colour.getARGB(), 0x3B000000u);
    EXPECT_EQ (style.shadowB.radius, 32);
    EXPECT_FLOAT_EQ (style.shadowB.spread, 4.0f);
    EXPECT_FLOAT_EQ (style.shadowB.offsetY, 5.0f);
    EXPECT_EQ (style.bodyTop.getARGB(), 0xDE0F0F12u);
    EXPECT_EQ (style.bodyBottom.getARGB(), 0xD1030305u);
    EXPECT_EQ (style.outline.getARGB(), 0x33FFFFFFu);
    EXPECT_EQ (style.topHighlight.getARGB(), 0x1AFFFFFFu);
    EXPECT_EQ (style.bottomShade.getARGB(), 0x3D000000u);
    EXPECT_FLOAT_EQ (style.cornerSize, 18.0f);
    EXPECT_FLOAT_EQ (style.outlineWidth, 1.0f);
}

TEST (PanelStyles, CalloutStyleIsTintedFromTheAccentWhateverItsAlpha)
{
    for (const auto accent : { juce::Colour (0xFF4C4C4C), juce::Colour (0x104C4C4C) })
    {
        // Both accents give identical styles, so the tint depends only on the accent's colour
        // channels and not on its alpha.
        const auto style = getCalloutPanelStyle (accent);
        EXPECT_EQ (style.shadowA.colour.getARGB(), 0x4C000000u);
        EXPECT_EQ (style.shadowA.radius, 36);
        EXPECT_EQ (style.shadowB.colour.getARGB(), 0x246E6E6Eu);
        EXPECT_EQ (style.shadowB.radius, 24);
        EXPECT_EQ (style.bodyTop.getARGB(), 0xE6646464u);
        EXPECT_EQ (style.bodyBottom.getARGB(), 0xD63D3D3Du);
        EXPECT_EQ (style.outline.getARGB(), 0x2EFFFFFFu);
        EXPECT_EQ (style.topHighlight.getARGB(), 0x08FFFFFFu);
        EXPECT_EQ (style.bottomShade.getARGB(), 0x2E000000u);
    }
}

TEST (ShadowCache, PanelBuildsItsTwoShadowsOnceAndReusesThem)
{
    // The cache lives as long as the process, so only its growth is ours; the size
    // 470 x 170 is painted by no other test.
    const auto before = getNumCachedShadowImages();
    // One paint of a panel of this size creates exactly its two shadow images, one per shadow.
    paintedPanelPixel (juce::Colours::grey, juce::Colours::black, { 0, 0, 470, 170 }, 0, 0);
    EXPECT_EQ (getNumCachedShadowImages(), before + 2);

    // Grown by the spreads 8 and 4, inside margins of 2 * 52 + 6 and 2 * 32 + 6.
    const auto& wide = getCachedShadowImage (486, 186, 12.0f, juce::Colour (0x7A000000), 52);
    const auto& tight = getCachedShadowImage (478, 178, 12.0f, juce::Colour (0x3B000000), 32);
    // Fetching with the same parameters returns the cached images and adds none.
    EXPECT_EQ (getNumCachedShadowImages(), before + 2);
    // The wide image is 486 + 2 * (2 * 52 + 6) = 706 by 186 + 220 = 406; the tight one adds 2 * (2
    // * 32 + 6) = 140, giving 618 by 318.
    EXPECT_EQ (wide.getBounds(), juce::Rectangle<int> (0, 0, 706, 406));
    EXPECT_EQ (tight.getBounds(), juce::Rectangle<int> (0, 0, 618, 318));

    // Painting the same panel again reuses both images.
    paintedPanelPixel (juce::Colours::grey, juce::Colours::black, { 0, 0, 470, 170 }, 0, 0);
    EXPECT_EQ (getNumCachedShadowImages(), before + 2);
}

TEST (ShadowCache, CornerSizesShareAnImageWhenTheyRoundToTheSameHundredth)
{
    const juce::Colour colour (0x40000000);
    // 12.001 and 12.004 both round to 12.00 and share an image; 12.006 rounds to 12.01 and gets
    // its own.
    const auto* a = &getCachedShadowImage (50, 30, 12.001f, colour, 8);
    const auto* b = &getCachedShadowImage (50, 30, 12.004f, colour, 8);
    const auto* c = &getCachedShadowImage (50, 30, 12.006f, colour, 8);
    EXPECT_EQ (a, b);
    EXPECT_NE (b, c);

    // Sizes below 1 and radii below 2 are keyed as 1 and 2.
    EXPECT_EQ (&getCachedShadowImage (0, -4, 3.0f, colour, 0), &getCachedShadowImage (1, 1, 3.0f, colour, 2));
}

TEST (ShadowImage, BlurredRectangleInsideItsMargin)
{
    // The margin on each side is 2 * 10 + 6 = 26, so 100 by 50 grows to 152 by 102, with the
    // rectangle spanning x 26 to 125 and y 26 to 75.
    const auto image = makeShadowImage (100, 50, 6.0f, juce::Colour (0x80000000), 10);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 152, 102));

    // The centre (76, 51) is far from every edge and keeps the colour's full alpha 0x80, within
    // one step.
    EXPECT_NEAR (image.getPixelAt (76, 51).getAlpha(), 0x80, 1);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (151, 101).getAlpha(), 0);

    // The blur softens the edge: half-way alpha near the rectangle's border.
    const auto edge = image.getPixelAt (26, 51).getAlpha();
    // x 26 is the rectangle's left border, where the blur leaves roughly half of 0x80.
    EXPECT_GT (edge, 0x20);
    EXPECT_LT (edge, 0x60);

    // A colour without alpha draws nothing.
    const auto nothing = UiTest::paintInto (60, 60, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::red);
        // A shadow colour with zero alpha wins over the red brush, so nothing reaches the image.
        drawSoftShadow (g, { 10, 10, 40, 40 }, 4.0f, juce::Colour (0x00FF0000), 6, 0.0f, 0.0f);
    });
    EXPECT_EQ (UiTest::countInk (nothing, juce::Colours::transparentBlack, 0), 0);
}

TEST (StackBlur, KeepsUniformImagesAndSpreadsAPointSymmetrically)
{
    juce::Image uniform (juce::Image::ARGB, 30, 20, false);
    uniform.clear (uniform.getBounds(), juce::Colour (0xFF336699));
    // Blurring averages neighbours, so an image of one colour keeps that colour at every pixel,
    // edges included.
    stackBlurARGB (uniform, 7);

    for (auto [x, y] : { std::pair { 0, 0 }, { 29, 19 }, { 15, 10 } })
        EXPECT_EQ (uniform.getPixelAt (x, y).getARGB(), 0xFF336699u);

    juce::Image point (juce::Image::ARGB, 41, 41, true);
    point.setPixelAt (20, 20, juce::Colours::white);
    // With radius 4 a single white pixel spreads into a symmetric peak that falls off with
    // distance and is zero five pixels away, at x 15.
    stackBlurARGB (point, 4);

    const auto centre = point.getPixelAt (20, 20).getAlpha();
    EXPECT_GT (centre, 0);
    EXPECT_LT (centre, 255);
    EXPECT_EQ (point.getPixelAt (16, 20).getAlpha(), point.getPixelAt (24, 20).getAlpha());
    EXPECT_EQ (point.getPixelAt (20, 16).getAlpha(), point.getPixelAt (20, 24).getAlpha());
    EXPECT_GT (point.getPixelAt (18, 20).getAlpha(), point.getPixelAt (17, 20).getAlpha());
    EXPECT_EQ (point.getPixelAt (15, 20).getAlpha(), 0);
}

TEST (StackBlur, RepeatsTheEdgePixelAlsoOnImagesSmallerThanTheRadius)
{
    juce::Image image (juce::Image::ARGB, 3, 2, false);
    image.clear (image.getBounds(), juce::Colours::white);
    // Radius 20 exceeds both sides of the 3 by 2 image; because the edge pixel is repeated, the
    // white stays exact.
    stackBlurARGB (image, 20);

    for (int x = 0; x < 3; ++x)
        EXPECT_EQ (image.getPixelAt (x, 1).getARGB(), 0xFFFFFFFFu);

    juce::Image mask (juce::Image::SingleChannel, 16, 4, true);
    mask.clear ({ 0, 0, 8, 4 }, juce::Colours::white);
    // Only the left half of the mask is white: the far left stays 255, the far right stays 0, and
    // the step is softened across x 7 and 8.
    stackBlurSingleChannel (mask, 3);
    EXPECT_EQ (mask.getPixelAt (0, 2).getAlpha(), 255);
    EXPECT_EQ (mask.getPixelAt (15, 2).getAlpha(), 0);
    EXPECT_GT (mask.getPixelAt (7, 2).getAlpha(), mask.getPixelAt (8, 2).getAlpha());

    juce::Image rgb (juce::Image::RGB, 16, 4, false);
    rgb.clear (rgb.getBounds(), juce::Colours::black);
    rgb.clear ({ 0, 0, 8, 4 }, juce::Colours::white);
    // The RGB variant behaves the same on a black and white split, channel by channel.
    stackBlurRGB (rgb, 3);
    EXPECT_EQ (rgb.getPixelAt (0, 2).getRed(), 255);
    EXPECT_EQ (rgb.getPixelAt (15, 2).getGreen(), 0);
    EXPECT_GT (rgb.getPixelAt (7, 2).getBlue(), rgb.getPixelAt (8, 2).getBlue());
}

TEST (PaintPanel, BodyOverTheShadowsAtTheCentre)
{
    const auto style = getDefaultPanelStyle();
    const auto background = juce::Colour (0xFF808080);
    // The pixel (250, 100) lies near the middle of a 480 by 180 panel placed at (10, 10).
    const auto pixel = paintedPanelPixel (background, juce::Colours::black, { 10, 10, 480, 180 }, 250, 100);

    // Both shadows are fully opaque at the centre of so large a panel; the shade
    // band has only just begun.
    const auto t = 90.5f / 180.0f;
    // The pixel centre 100.5 is 90.5 below the panel top at 10, which gives t = 90.5 / 180. The
    // shade band starts at 10 + 1.5 + 177 - 93.6 = 94.9 and is 93.6 tall, so shade = (100.5 -
    // 94.9) / 93.6, about 0.06.
    const auto shade = (100.5f - (10.0f + 1.5f + 177.0f - 93.6f)) / 93.6f;
    // The layers in order are shadow A, shadow B, the body gradient at t, and the bottom shade
    // scaled by shade, compared within 4 per channel.
    auto expected = over (background, style.shadowA.colour);
    expected = over (expected, style.shadowB.colour);
    expected = over (expected, style.bodyTop.interpolatedWith (style.bodyBottom, t));
    expected = over (expected, style.bottomShade.withMultipliedAlpha (shade));

    EXPECT_TRUE (UiTest::colourNear (pixel, expected, 4));
}

TEST (PaintPanel, TopHighlightBrightensTheUpperBand)
{
    const auto background = juce::Colour (0xFF808080);
    // y 16 lies in the highlight band near the top; y 100 lies below it.
    const auto nearTop = paintedPanelPixel (background, juce::Colours::black, { 10, 10, 480, 180 }, 250, 16);
    const auto middle = paintedPanelPixel (background, juce::Colours::black, { 10, 10, 480, 180 }, 250, 100);
    EXPECT_GT (nearTop.getBrightness(), middle.getBrightness());
}

TEST (PaintPanel, ShadowsTakeTheCurrentBrush)
{
    const auto background = juce::Colour (0xFF808080);
    // The same centre pixel is painted with a black brush and with a red one; only the brush
    // differs, so any red cast comes from the brush.
    const auto withBlack = paintedPanelPixel (background, juce::Colours::black, { 10, 10, 480, 180 }, 250, 100);
    const auto withRed = paintedPanelPixel (background, juce::Colours::red, { 10, 10, 480, 180 }, 250, 100);

    EXPECT_NEAR (withBlack.getRed(), withBlack.getGreen(), 3);
    EXPECT_GT (withRed.getRed(), withRed.getGreen() + 20);
}

TEST (PaintPanel, NothingIsDrawnOutsideTheRoundedRectangle)
{
    auto style = getDefaultPanelStyle();
    style.cornerSize = 12.0f;
    const juce::Rectangle<float> panel (40, 40, 200, 100);
    const auto image = UiTest::paintInto (280, 200, [&] (juce::Graphics& g) { paintPanel (g, panel, style); });

    // The four strips around the 200 by 100 panel at (40, 40) stay fully transparent, so the
    // shadows, which spread wider than the panel, are clipped to it.
    EXPECT_EQ (UiTest::countInk (image, { 0, 0, 280, 40 }, juce::Colours::transparentBlack, 0), 0);
    EXPECT_EQ (UiTest::countInk (image, { 0, 140, 280, 60 }, juce::Colours::transparentBlack, 0), 0);
    EXPECT_EQ (UiTest::countInk (image, { 0, 0, 40, 200 }, juce::Colours::transparentBlack, 0), 0);
    EXPECT_EQ (UiTest::countInk (image, { 240, 0, 40, 200 }, juce::Colours::transparentBlack, 0), 0);
    // The rounded corner cuts everything, the shadows too.
    EXPECT_EQ (image.getPixelAt (40, 40).getAlpha(), 0);
    // Well inside the panel the stacked shadows and body are nearly opaque.
    EXPECT_GT (image.getPixelAt (140, 90).getAlpha(), 200);
}

TEST (PaintPanel, LowPanelsOverlapTheirBands)
{
    // Height 10: a white highlight over y 1.5 to 6.1 fading downwards, and a red
    // shade over y 3.3 to 8.5 growing downwards. White shows in green, red does not.
    auto style = getDefaultPanelStyle();
    // Only the two bands are left visible, and the square corner keeps rounding out of the sampled
    // column.
    style.shadowA.colour = style.shadowB.colour = juce::Colours::transparentBlack;
    style.outline = juce::Colours::transparentBlack;
    style.bodyTop = style.bodyBottom = juce::Colours::transparentBlack;
    style.topHighlight = juce::Colours::white;
    style.bottomShade = juce::Colours::red;
    style.cornerSize = 0.0f;

    const auto image = UiTest::paintInto (40, 10, [&] (juce::Graphics& g) { paintPanel (g, { 0, 0, 40, 10 }, style); },
                                          juce::Colours::black);
    const auto at = [&] (int y) { return image.getPixelAt (20, y); };

    // At y 2 only the white highlight shows, so red and green stay equal.
    EXPECT_GT (at (2).getGreen(), 150);                      // highlight alone
    EXPECT_NEAR (at (2).getRed(), at (2).getGreen(), 2);
    // At y 4 the bands overlap: some green from the highlight, but red well ahead from the shade.
    EXPECT_GT (at (4).getGreen(), 40);                       // both bands at once
    EXPECT_GT (at (4).getRed(), at (4).getGreen() + 30);
    EXPECT_LT (at (4).getGreen(), at (2).getGreen());
    // At y 7 only the red shade remains, stronger than at y 4 because it grows downwards.
    EXPECT_EQ (at (7).getGreen(), 0);                        // shade alone
    EXPECT_GT (at (7).getRed(), at (4).getRed() + 40);
    EXPECT_TRUE (UiTest::pixelNear (image, 20, 9, juce::Colours::black, 0)); // below both bands
}

TEST (InfoPanel, PaintsTheDefaultPanelWithCorner12)
{
    // InfoPanel paints the default style with corner 12, as the check at (4, 4) shows.
    InfoPanel panel;
    panel.setSize (200, 120);
    const auto image = UiTest::paintComponent (panel, juce::Colours::transparentBlack);

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (4, 4).getAlpha(), 0); // corner 12 keeps (4, 4) inside, corner 18 would not
    EXPECT_GT (image.getPixelAt (100, 60).getAlpha(), 200);
}
