#include "PhatLookAndFeel.h"

#include "EmbeddedTypefaces.h"

#include <BinaryData.h>

namespace
{
// Decoded once and shared by every editor until JUCE shuts down. Kept out of
// juce::ImageCache: an editor that uses the cache can trip a timer assertion when
// the module unloads after the editor was shown in a host, and one that keeps its
// own decoded images avoids it.
class KnobPicture : public juce::DeletedAtShutdown
{
public:
    ~KnobPicture() override { clearSingletonInstance(); }

    const juce::Image image = juce::ImageFileFormat::loadFrom (BinaryData::TAV_PEDALS_OD_KNOB_png,
                                                               (size_t) BinaryData::TAV_PEDALS_OD_KNOB_pngSize);

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (KnobPicture)
};

JUCE_IMPLEMENT_SINGLETON (KnobPicture)
} // namespace

PhatLookAndFeel::PhatLookAndFeel()
{
    preloadTypefaces();
    knobImage = KnobPicture::getInstance()->image;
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
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto scale = juce::jmin ((float) height / imageHeight, (float) width / imageWidth);

    const auto transform = juce::AffineTransform::rotation (angle, imageWidth * 0.5f, imageHeight * 0.5f)
                               .scaled (scale)
                               .translated ((float) x + ((float) width - scale * imageWidth) * 0.5f,
                                            (float) y + ((float) height - scale * imageHeight) * 0.5f);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (image, transform, false);
}
