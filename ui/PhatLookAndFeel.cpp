/*
 * Gives the editor its look: embedded typefaces are preloaded and served for every font, and each
 * rotary slider is drawn as the knob picture, rotated to the slider's angle and scaled to fit its
 * box. When the picture is invalid or has no size, the stock LookAndFeel_V4 knob is drawn instead.
 */
#include "PhatLookAndFeel.h"

#include "EmbeddedPictures.h"
#include "EmbeddedTypefaces.h"

#include <BinaryData.h>

PhatLookAndFeel::PhatLookAndFeel()
{
    preloadTypefaces();
    knobImage = getEmbeddedPicture (BinaryData::TAV_PEDALS_OD_KNOB_png, BinaryData::TAV_PEDALS_OD_KNOB_pngSize);
}

juce::Typeface::Ptr PhatLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    return getTypefaceForFontOrDefault (font);
}

void PhatLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto& image = knobImage;

    if (! image.isValid() || image.getWidth() <= 0 || image.getHeight() <= 0)
    {
        juce::LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    const auto imageWidth = (float) image.getWidth();
    const auto imageHeight = (float) image.getHeight();
    // Interpolates linearly between the end angles: with sliderPos 0.5 and angles of -2.4 and 2.4
    // radians, the knob turns to 0.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto scale = juce::jmin ((float) height / imageHeight, (float) width / imageWidth);

    // Rotates about the picture's centre in its own pixels, then scales, then centres it in the
    // box. For example, a 100x100 picture in a 60x40 box at the origin scales by 0.4 to 40x40 and
    // lands at (10, 0).
    const auto transform = juce::AffineTransform::rotation (angle, imageWidth * 0.5f, imageHeight * 0.5f)
                               .scaled (scale)
                               .translated ((float) x + ((float) width - scale * imageWidth) * 0.5f,
                                            (float) y + ((float) height - scale * imageHeight) * 0.5f);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (image, transform, false);
}
