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
        { "overflowing an area of another shape", noisePicture (200, 100), { 7, 3, 90, 60 }, 1.0f },
        { "on a display scaled twice", noisePicture (200, 100), { 0, 0, 100, 50 }, 2.0f },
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
