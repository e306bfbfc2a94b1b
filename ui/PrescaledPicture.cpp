#include "PrescaledPicture.h"

#include "ExactCompare.h"

namespace
{
void drawFilling (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<int> area)
{
    g.drawImage (picture, area.toFloat(), juce::RectanglePlacement::fillDestination);
}
} // namespace

void PrescaledPicture::setPicture (juce::Image source)
{
    picture = std::move (source);
    prescaled = {};
}

void PrescaledPicture::draw (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (! picture.isValid() || area.isEmpty())
        return;

    // A picture of another shape overflows the area, and a scaled display wants
    // more detail than the copy holds: those are drawn directly.
    const auto sameShape = picture.getWidth() * area.getHeight() == picture.getHeight() * area.getWidth();

    if (! sameShape || ! isExactly (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f))
    {
        drawFilling (g, picture, area);
        return;
    }

    if (prescaled.getWidth() != area.getWidth() || prescaled.getHeight() != area.getHeight())
    {
        // Resampled as the direct drawing of the whole area does, onto transparency:
        // where the picture is opaque the copy gives the same pixels.
        prescaled = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics resampler (prescaled);
        drawFilling (resampler, picture, prescaled.getBounds());
    }

    g.drawImageAt (prescaled, area.getX(), area.getY());
}
