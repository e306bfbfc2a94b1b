/*
 * A button that toggles on click and paints the picture for its current toggle state, falling back
 * to the other picture when that one is missing.
 */
#include "ToggleImageButton.h"

ToggleImageButton::ToggleImageButton (const juce::String& name) : juce::Button (name)
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
}

void ToggleImageButton::setOnImage (juce::Image image)
{
    onImage = image;

    if (offImage.isNull())
        offImage = image;

    repaint();
}

void ToggleImageButton::setDrawOnlyWhenDown (bool shouldDrawOnlyWhenDown)
{
    drawOnlyWhenDown = shouldDrawOnlyWhenDown;
    repaint();
}

void ToggleImageButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // With drawOnlyWhenDown set, nothing is painted unless the button is pressed.
    if (drawOnlyWhenDown && ! shouldDrawButtonAsDown)
        return;

    const auto& preferred = getToggleState() ? onImage : offImage;
    const auto& other = getToggleState() ? offImage : onImage;
    const auto& image = preferred.isValid() ? preferred : other;

    if (image.isNull())
        return;

    // While pressed, the picture draws at 85% opacity; fillDestination stretches it to the bounds
    // regardless of aspect ratio.
    g.setOpacity (shouldDrawButtonAsDown ? 0.85f : 1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
}
