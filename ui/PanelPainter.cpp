/*
 * Paints the toolkit's panels: a style holds two shadows, a vertical body gradient, a top
 * highlight, a bottom shade and an outline, and paintPanel layers them in that order inside the
 * panel's rounded shape. The default style is a near-black translucent body; the callout style
 * derives every body colour from an accent.
 */
#include "PanelPainter.h"

#include "SoftShadow.h"

namespace
{
void drawShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, const ShadowSpec& shadow)
{
    // Unpacks the spec's fields, in the order colour, radius, spread, offsetY, into
    // drawSoftShadow.
    drawSoftShadow (g, area, cornerSize, shadow.colour, shadow.radius, shadow.spread, shadow.offsetY);
}
} // namespace

PanelStyle getDefaultPanelStyle()
{
    PanelStyle style;
    // A wide, dark shadow and a tighter, lighter one; values follow the colour, radius, spread,
    // offsetY order.
    style.shadowA = { juce::Colours::black.withAlpha ((juce::uint8) 0x7A), 52, 8.0f, 16.0f };
    style.shadowB = { juce::Colours::black.withAlpha ((juce::uint8) 0x3B), 32, 4.0f, 5.0f };
    style.bodyTop = juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f);
    style.bodyBottom = juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f);
    style.outline = juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.2f);
    style.topHighlight = juce::Colour::fromFloatRGBA (1.0f, 1.0f, 1.0f, 0.1f);
    style.bottomShade = juce::Colours::black.withAlpha ((juce::uint8) 0x3D);
    style.cornerSize = 18.0f;
    style.outlineWidth = 1.0f;
    return style;
}

PanelStyle getCalloutPanelStyle (juce::Colour accent)
{
    PanelStyle style;
    style.shadowA = { juce::Colours::black.withAlpha ((juce::uint8) 0x4C), 36, 5.0f, 10.0f };
    // The second shadow is tinted by the accent, so the callout glows in its own colour.
    style.shadowB = { accent.brighter (0.24f).withAlpha ((juce::uint8) 0x24), 24, 2.0f, 2.0f };
    style.bodyTop = accent.brighter (0.16f).withAlpha ((juce::uint8) 0xE6);
    style.bodyBottom = accent.darker (0.24f).withAlpha ((juce::uint8) 0xD6);
    style.outline = juce::Colours::white.withAlpha ((juce::uint8) 0x2E);
    style.topHighlight = juce::Colours::white.withAlpha ((juce::uint8) 0x08);
    style.bottomShade = juce::Colours::black.withAlpha ((juce::uint8) 0x2E);
    style.cornerSize = 18.0f;
    style.outlineWidth = 1.0f;
    return style;
}

void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelStyle& style)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto corner = style.cornerSize;

    juce::Path shape;
    shape.addRoundedRectangle (x, y, w, h, corner, corner, true, true, true, true);

    // Everything below, shadows included, is clipped to the rounded shape; the saved state
    // restores the caller's clip on return.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (shape);

    drawShadow (g, area, corner, style.shadowA);
    drawShadow (g, area, corner, style.shadowB);

    g.setGradientFill (juce::ColourGradient (style.bodyTop, x, y, style.bodyBottom, x, y + h, false));
    g.fillRoundedRectangle (area, corner);

    const auto x1 = x + 1.5f, y1 = y + 1.5f;
    // The highlight and shade sit 1.5 pixels inside each edge, clamped at zero: a 200 by 100 panel
    // gives 197 by 97.
    const auto w3 = juce::jmax (w - 3.0f, 0.0f), h3 = juce::jmax (h - 3.0f, 0.0f);
    const auto cx = x1 + w3 * 0.5f;

    // The highlight fades out over the top 46 percent, never taller than the inner area: 46 pixels
    // for a 100-pixel panel.
    const auto highlightHeight = juce::jmin (h3, h * 0.46f);
    g.setGradientFill (juce::ColourGradient (style.topHighlight, cx, y1,
                                             style.topHighlight.withAlpha ((juce::uint8) 0), cx, y1 + highlightHeight, false));
    g.fillRect (x1, y1, w3, highlightHeight);

    const auto shadeHeight = juce::jmin (h3, h * 0.52f);
    // The shade fills the bottom 52 percent of the inner area: for h = 100, shadeTop is y + 1.5 +
    // 97 − 52 = y + 46.5.
    const auto shadeTop = y1 + h3 - shadeHeight;
    g.setGradientFill (juce::ColourGradient (style.bottomShade.withAlpha ((juce::uint8) 0), cx, shadeTop,
                                             style.bottomShade, cx, shadeTop + shadeHeight, false));
    g.fillRect (x1, shadeTop, w3, shadeHeight);

    g.setColour (style.outline);
    // The half-pixel inset centres a 1-pixel stroke on whole pixels inside the bounds.
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), corner, style.outlineWidth);
}
