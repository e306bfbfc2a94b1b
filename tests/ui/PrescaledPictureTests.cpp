#include "UiTestSupport.h"

#include "EmbeddedPictures.h"
#include "PrescaledPicture.h"

#include <BinaryData.h>

namespace
{
// An opaque picture full of detail, so that any other resampling shows.
juce::Image noisePicture (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    juce::Random random (21);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour (0xFF000000 | (juce::uint32) random.nextInt (0x1000000)));
    return image;
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}
} // namespace

TEST (PrescaledPicture, DrawsTheSamePixelsAsTheDirectFillingDrawing)
{
    struct Case
    {
        const char* what;
        juce::Image source;
        juce::Rectangle<int> area;
        float scale; // of the target context
    };
    const Case cases[] {
        { "the editor's background at half size", getEmbeddedPicture (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize),
          { 0, 0, 512, 528 }, 1.0f },
        { "enlarged", noisePicture (40, 30), { 0, 0, 100, 75 }, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (c.source.isValid());
        // The target ends where the area ends, as the editor's window does.
        const auto width = juce::roundToInt ((float) c.area.getRight() * c.scale);
        const auto height = juce::roundToInt ((float) c.area.getBottom() * c.scale);
        const auto draw = [&c, width, height] (const std::function<void (juce::Graphics&)>& paint)
        {
            return UiTest::paintInto (width, height, [&] (juce::Graphics& g)
            {
                g.addTransform (juce::AffineTransform::scale (c.scale));
                paint (g);
            }, juce::Colour (0xFF204060));
        };

        const auto direct = draw ([&c] (juce::Graphics& g)
                                  { g.drawImage (c.source, c.area.toFloat(), juce::RectanglePlacement::fillDestination); });

        PrescaledPicture picture;
        picture.setPicture (c.source);
        // Twice: the second drawing copies what the first one resampled.
        for (int round = 0; round < 2; ++round)
        {
            const auto prescaled = draw ([&] (juce::Graphics& g) { picture.draw (g, c.area); });
            EXPECT_EQ (differingPixels (prescaled, direct), 0) << "round " << round;
        }
    }
}

TEST (PrescaledPicture, FollowsANewSizeAndANewPicture)
{
    PrescaledPicture picture;
    const auto first = noisePicture (64, 64);
    const auto second = noisePicture (32, 48);
    const auto direct = [] (const juce::Image& source, int size)
    {
        return UiTest::paintInto (size, size, [&] (juce::Graphics& g)
                                  { g.drawImage (source, { 0.0f, 0.0f, (float) size, (float) size }, juce::RectanglePlacement::fillDestination); });
    };
    const auto prescaled = [&picture] (int size)
    { return UiTest::paintInto (size, size, [&] (juce::Graphics& g) { picture.draw (g, { 0, 0, size, size }); }); };

    picture.setPicture (first);
    EXPECT_EQ (differingPixels (prescaled (32), direct (first, 32)), 0);
    EXPECT_EQ (differingPixels (prescaled (48), direct (first, 48)), 0);
    picture.setPicture (second);
    EXPECT_EQ (differingPixels (prescaled (48), direct (second, 48)), 0);

    // No picture draws nothing.
    picture.setPicture ({});
    EXPECT_EQ (UiTest::countInk (prescaled (16), juce::Colours::transparentBlack, 0), 0);
}

TEST (PrescaledPicture, APictureOfAnotherShapeIsCentredAndOverflowsTheArea)
{
    // Bands of 50 pixels, red, green, blue and yellow, filling a square of 100: the
    // middle two show in the area, the outer two spill over its sides.
    juce::Image bands (juce::Image::ARGB, 200, 100, false);
    const juce::Colour colours[] { juce::Colours::red, juce::Colours::lime, juce::Colours::blue, juce::Colours::yellow };
    for (int band = 0; band < 4; ++band)
        bands.clear ({ band * 50, 0, 50, 100 }, colours[band]);

    // Across the middle row, and above the area, which the picture only fills.
    const struct
    {
        int x, y;
        juce::Colour colour;
    } samples[] { { 5, 60, juce::Colours::red },     { 20, 60, juce::Colours::lime },
                  { 100, 60, juce::Colours::blue },  { 115, 60, juce::Colours::yellow },
                  { 60, 5, juce::Colours::transparentBlack } };

    PrescaledPicture picture;
    picture.setPicture (bands);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        const auto image = UiTest::paintInto (120, 120, [&] (juce::Graphics& g) { picture.draw (g, { 10, 10, 100, 100 }); });
        for (const auto& sample : samples)
            EXPECT_TRUE (UiTest::pixelNear (image, sample.x, sample.y, sample.colour));
    }
}

TEST (PrescaledPicture, AScaledDisplayGetsEveryPixelOfThePicture)
{
    // A picture twice the area's size on a display scaled twice: each of its pixels
    // is one pixel of the display, so its finest checkerboard stays sharp.
    juce::Image checkerboard (juce::Image::ARGB, 200, 100, false);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            checkerboard.setPixelAt (x, y, (x + y) % 2 == 0 ? juce::Colours::white : juce::Colours::black);

    PrescaledPicture picture;
    picture.setPicture (checkerboard);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        const auto image = UiTest::paintInto (200, 100, [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale (2.0f));
            picture.draw (g, { 0, 0, 100, 50 });
        });
        EXPECT_EQ (differingPixels (image, checkerboard), 0);
    }
}
