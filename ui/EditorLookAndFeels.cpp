/*
 * Holds the drawing code of two look-and-feels: a dark hover fill for hitbox buttons, and a
 * disc-with-dot rotary knob. A panel-toggle hitbox scales the fill by its own hoverAmount. Any
 * other button gets the full fill only while highlighted or down, and nothing otherwise.
 */
#include "EditorLookAndFeels.h"

#include "LumoraPanelToggleHitboxButton.h"

#include <cmath>

void LumoraHitboxLNF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    float amount = 0.0f;

    if (auto* hitbox = dynamic_cast<LumoraPanelToggleHitboxButton*> (&button))
    {
        // An amount at or below 0.001 counts as no hover, and nothing is drawn.
        if (hitbox->hoverAmount <= 0.001f)
            return;

        amount = hitbox->hoverAmount;
    }
    else if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
    {
        amount = 1.0f;
    }
    else
    {
        return;
    }

    // The alpha is 0.8 times the amount, so a hover of 0.5 fills at alpha 0.4.
    g.setColour (juce::Colour (0xFF1C1C1C).withAlpha (0.8f * amount));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight(), 12.0f);
}

// Left empty so these buttons draw no text.
void LumoraHitboxLNF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

void LumoraWhiteSmallKnobVectorLNF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                      float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    static const juce::Colour discColour (0xFFE6E7E8);
    static const juce::Colour dotColour (0xFF2D2D2D);

    // Using the smaller side keeps the disc round and centred in non-square bounds.
    const auto diameter = (float) juce::jmin (width, height);
    const auto cx = (float) x + (float) width * 0.5f;
    const auto cy = (float) y + (float) height * 0.5f;
    const auto r = diameter * 0.5f;

    g.setColour (discColour);
    g.fillEllipse (cx - r, cy - r, diameter, diameter);

    // Measured from the middle of the range, so the middle points straight up.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle)
                       - (rotaryStartAngle + rotaryEndAngle) * 0.5f - 1.5707964f;
    // A disc 32 px across has r 16, giving a dot radius of 2 whose centre sits 10 px (0.625 r)
    // from the middle.
    const auto dotRadius = r / 8.0f;
    // With sliderPos 0.5 the angle works out to -π/2, so cos is 0 and sin is -1. Since screen y
    // grows downward, the dot sits straight above the centre.
    const auto dotX = cx + std::cos (angle) * 0.625f * r;
    const auto dotY = cy + std::sin (angle) * 0.625f * r;

    g.setColour (dotColour);
    g.fillEllipse (dotX - dotRadius, dotY - dotRadius, dotRadius * 2.0f, dotRadius * 2.0f);
}
