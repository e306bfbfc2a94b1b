/*
 * Switches the label between caption and knob value. beginValueDisplay enters dragging,
 * updateValueText refreshes the text only while dragging, and endValueDisplay starts a hold. tick,
 * fed the current time in milliseconds, turns the hold into a fade once 1500 ms pass and ends in
 * showingCaption. paint cross-fades the two texts from valueAlpha alone.
 */
#include "SmallKnobTextOverlay.h"

#include "EmbeddedTypefaces.h"
#include "FontMakers.h"

namespace
{
constexpr juce::uint32 holdMs = 1500;
constexpr float fadeMs = 150.0f;

void drawFaded (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float opacity)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (opacity);
    g.drawText (text, area, juce::Justification::centred, false);
}
} // namespace

SmallKnobTextOverlay::SmallKnobTextOverlay()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

void SmallKnobTextOverlay::beginValueDisplay()
{
    state = dragging;
    valueAlpha = 1.0f;
    valueText = getValueText();
    repaint();
}

void SmallKnobTextOverlay::updateValueText()
{
    // Outside a drag, value changes leave the shown text alone.
    if (state != dragging)
        return;

    valueText = getValueText();
    repaint();
}

void SmallKnobTextOverlay::endValueDisplay (juce::uint32 nowMs)
{
    if (state != dragging)
        return;

    state = holding;
    releaseMs = nowMs;
    valueText = getValueText();
    valueAlpha = 1.0f;
    repaint();
}

void SmallKnobTextOverlay::tick (juce::uint32 nowMs)
{
    if (state == holding)
    {
        // Unsigned subtraction keeps this right across clock wrap.
        if (nowMs - releaseMs < holdMs)
            return;

        state = fadingBack;
        // The fade starts in this same tick, from whatever alpha is shown.
        fadeFromAlpha = valueAlpha;
        fadeStartMs = nowMs;
    }

    if (state != fadingBack)
        return;

    // Example: 75 ms into the fade gives p 0.5, so value and caption each draw at half opacity.
    const auto p = juce::jlimit (0.0f, 1.0f, (float) (nowMs - fadeStartMs) / fadeMs);
    valueAlpha = fadeFromAlpha * (1.0f - p);

    if (p >= 1.0f)
    {
        state = showingCaption;
        valueAlpha = 0.0f;
    }

    repaint();
}

juce::String SmallKnobTextOverlay::getValueText() const
{
    if (slider == nullptr)
        return {};

    const auto value = juce::roundToInt (slider->getValue());
    // Example: a value of 440.4 shows as 440hz.
    return juce::String (value) + (displayMode == percent ? "%" : "hz");
}

juce::Font SmallKnobTextOverlay::getTextFont()
{
    return makeRegularFont (16.0f);
}

void SmallKnobTextOverlay::paint (juce::Graphics& g)
{
    static const juce::Colour textColour (0xFFFFFFFF);

    preloadTypefaces();
    g.setColour (textColour);
    g.setFont (getTextFont());

    // The two alphas always sum to one; near-zero ones are skipped.
    const auto captionAlpha = juce::jlimit (0.0f, 1.0f, 1.0f - valueAlpha);
    const auto shownValueAlpha = juce::jlimit (0.0f, 1.0f, valueAlpha);
    const auto area = getLocalBounds();

    if (captionAlpha > 0.001f)
        drawFaded (g, caption, area, captionAlpha);

    if (shownValueAlpha > 0.001f)
        drawFaded (g, valueText.isNotEmpty() ? valueText : getValueText(), area, shownValueAlpha);
}
