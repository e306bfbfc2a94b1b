/*
 * Draws a vertical fader above a text zone that shows the value while dragging and the caption
 * otherwise. getGeometry computes one layout shared by the look-and-feel, hitTest and paint, so
 * the thumb's mapping, the clickable area and the drawing always agree. The text follows a state
 * machine driven by the owner's tick calls: moving during a press or drag, holding after release,
 * then valueFadingOut, captionFadingIn and finally atRest.
 */
#include "IOVerticalSlider.h"

#include "FontMakers.h"
#include "MillisecondClock.h"

namespace
{
// Height in pixels of the text zone at the bottom, and also the side of the square the text is
// centred in.
constexpr int textZoneHeight = 60;
constexpr juce::uint32 holdMs = 1500;
constexpr float fadeMs = 250.0f;

// Unsigned subtraction survives a clock wrap; 125 ms into a fade gives 0.5.
float fadeProgress (juce::uint32 nowMs, juce::uint32 startMs)
{
    return juce::jlimit (0.0f, 1.0f, (float) (nowMs - startMs) / fadeMs);
}

// Transparent on purpose: the level meter behind the fader shows through.
const juce::Colour& trackColour()
{
    // Fully transparent, so filling the track draws nothing visible.
    static const juce::Colour colour = juce::Colour::fromString ("#FF2d2d2d").withAlpha ((juce::uint8) 0);
    return colour;
}
} // namespace

IOVerticalSlider::IOVerticalSlider (juce::String captionText) : caption (std::move (captionText))
{
    setLookAndFeel (&interactionLnf);
    setSliderStyle (juce::Slider::LinearVertical);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setWantsKeyboardFocus (false);
    setMouseDragSensitivity (dragExtent);
    // The value text is drawn in paint, so each value change needs a repaint.
    onValueChange = [this] { repaint(); };
}

IOVerticalSlider::~IOVerticalSlider()
{
    // Detached before the member look-and-feel is destroyed, because a component must not keep
    // pointing at a deleted LookAndFeel.
    setLookAndFeel (nullptr);
}

void IOVerticalSlider::setThumbSize (int size)
{
    thumbSize = size;
    repaint();
}

// Worked example with height 200 and thumbSize 12: zone 60, trackZone 140, thumbRadius round(9)+2
// = 11, top 11, gap min(129, 12) = 12, and sliderHeight 117. With height 50, zone is 50 and
// trackZone, top, gap and sliderHeight are all 0.
IOVerticalSlider::Geometry IOVerticalSlider::getGeometry() const
{
    Geometry geometry;
    geometry.zone = juce::jmin (getHeight(), textZoneHeight);
    geometry.trackZone = getHeight() - geometry.zone;
    geometry.thumbRadius = juce::jmax (juce::roundToInt ((float) thumbSize * 0.75f) + 2, 2);
    geometry.top = juce::jmin (geometry.trackZone, geometry.thumbRadius);
    const auto gap = juce::jmin (geometry.trackZone - geometry.top, juce::jmax (geometry.thumbRadius, thumbSize));
    geometry.sliderHeight = geometry.trackZone - geometry.top - gap;
    return geometry;
}

// Only this fader uses the derived radius; any other slider sharing this look-and-feel gets the
// base value.
int IOVerticalSlider::IoInteractionLnf::getSliderThumbRadius (juce::Slider& slider)
{
    if (auto* fader = dynamic_cast<IOVerticalSlider*> (&slider))
        return fader->getGeometry().thumbRadius;

    return juce::LookAndFeel_V4::getSliderThumbRadius (slider);
}

juce::Slider::SliderLayout IOVerticalSlider::IoInteractionLnf::getSliderLayout (juce::Slider& slider)
{
    if (auto* fader = dynamic_cast<IOVerticalSlider*> (&slider))
    {
        const auto geometry = fader->getGeometry();
        juce::Slider::SliderLayout layout;
        // JUCE maps the mouse position across sliderBounds, so the value range spans exactly the
        // track from top down for sliderHeight pixels.
        layout.sliderBounds = { 0, geometry.top, slider.getWidth(), geometry.sliderHeight };
        return layout;
    }

    return juce::LookAndFeel_V4::getSliderLayout (slider);
}

bool IOVerticalSlider::hitTest (int x, int y)
{
    // The text zone never takes clicks: they reach whatever lies behind the fader.
    // Nor does a fader too low to have a track (90 pixels or less): a press there
    // would map the mouse over an empty range and set the value to NaN.
    const auto geometry = getGeometry();
    // With the geometry from the example above, y from 0 up to 138 is accepted and the text zone
    // from 140 is not.
    return geometry.sliderHeight > 0
        && x >= 0 && x < getWidth()
        && y >= geometry.top - geometry.thumbRadius
        && y < geometry.top + geometry.sliderHeight + geometry.thumbRadius;
}

void IOVerticalSlider::applyDragSensitivity (const juce::MouseEvent& e)
{
    setMouseDragSensitivity (e.mods.isShiftDown() ? fineDragExtent : dragExtent);
}

void IOVerticalSlider::showValueNow()
{
    showValue = true;
    textAlpha = 1.0f;
    textState = moving;
    repaint();
}

void IOVerticalSlider::mouseDown (const juce::MouseEvent& e)
{
    // Shift makes the press not jump and the drag relative and fine.
    setSliderSnapsToMousePosition (! e.mods.isShiftDown());
    applyDragSensitivity (e);
    // The snap and sensitivity settings come first so this very press uses them.
    juce::Slider::mouseDown (e);
    showValueNow();
}

void IOVerticalSlider::mouseDrag (const juce::MouseEvent& e)
{
    applyDragSensitivity (e);

    // A disabled fader still shows its value on drag but leaves it unchanged.
    if (isEnabled())
        juce::Slider::mouseDrag (e);

    showValueNow();
}

void IOVerticalSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    // Restores snapping for the next press and starts the hold before the text fades back to the
    // caption.
    setSliderSnapsToMousePosition (true);
    textState = holding;
    textStateMs = getMillisecondClock();
}

// Timeline after release: the value stays for 1500 ms, fades out over 250 ms, and then the caption
// fades in over 250 ms. Only the two fade states repaint.
void IOVerticalSlider::tick (juce::uint32 nowMs)
{
    switch (textState)
    {
        case holding:
            if (nowMs - textStateMs >= holdMs)
            {
                textState = valueFadingOut;
                textStateMs = nowMs;
            }
            break;

        case valueFadingOut:
        {
            const auto p = fadeProgress (nowMs, textStateMs);
            textAlpha = 1.0f - p;

            if (p >= 1.0f)
            {
                showValue = false;
                textState = captionFadingIn;
                textStateMs = nowMs;
            }

            repaint();
            break;
        }

        case captionFadingIn:
        {
            const auto p = fadeProgress (nowMs, textStateMs);
            textAlpha = p;
            repaint();

            if (p >= 1.0f)
                textState = atRest;

            break;
        }

        default:
            break;
    }
}

void IOVerticalSlider::paint (juce::Graphics& g)
{
    const auto geometry = getGeometry();
    const auto w = getWidth();
    const auto h = getHeight();
    const auto size = (float) thumbSize;

    g.setColour (trackColour());
    // The track is half the thumbSize wide and centred: x = (w - size/2)/2.
    g.fillRoundedRectangle (((float) w - size * 0.5f) * 0.5f, (float) geometry.top,
                            juce::jmax (size * 0.5f, 0.0f), (float) geometry.sliderHeight, 3.0f);

    const auto minimum = getMinimum(), maximum = getMaximum();
    // The proportion is clamped to 0..1 and is 0 when the range is empty, so the thumb never
    // leaves the track.
    const auto proportion = maximum > minimum ? (float) juce::jlimit (0.0, 1.0, (getValue() - minimum) / (maximum - minimum))
                                              : 0.0f;

    // The thumb's diameter is 1.5 times thumbSize: 12 gives 18, with shadow ellipses 24.3 wide and
    // 8.1 high.
    const auto s = size * 1.5f;
    const auto half = s * 0.5f;
    const auto cx = (float) (w / 2);
    const auto bottom = (float) (geometry.top + geometry.sliderHeight);
    // Proportion 0 puts the thumb's centre on the track's bottom and 1 on its top: with top 11 and
    // sliderHeight 117, proportion 0 gives thumbTop 119 and centre 128.
    const auto thumbTop = bottom - proportion * (float) geometry.sliderHeight - half;
    const auto ew = s * 1.35f, eh = s * 0.45f;
    const auto cy = juce::roundToInt (thumbTop + half);

    {
        const juce::Graphics::ScopedSaveState saved (g);
        // Clipped above the thumb's centre, a faint shade sits over the thumb; the block below,
        // clipped under the centre, draws a darker shade beneath it.
        g.reduceClipRegion (0, 0, w, cy);
        const auto y1 = thumbTop - eh * 0.8f;
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 0x0D), cx, y1 + eh,
                                                 juce::Colours::transparentBlack, cx, y1, false));
        g.fillEllipse (cx - ew * 0.5f, y1, ew, eh);
    }

    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, cy, w, h - cy);
        const auto y2 = thumbTop + s - eh * 0.2f;
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha ((juce::uint8) 0x66), cx, y2,
                                                 juce::Colours::transparentBlack, cx, y2 + eh, false));
        g.fillEllipse (cx - ew * 0.5f, y2, ew, eh);
    }

    g.setColour (juce::Colours::white);
    g.fillEllipse (cx - half, thumbTop, s, s);

    const auto text = showValue ? stripNegativeZero (getTextFromValue (getValue())) : caption;
    g.setFont (makeRegularFont (18.0f));
    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, textAlpha)));
    // Centred horizontally; with the example geometry, y = 140 + 0 - 12 = 128, so the text box
    // begins one thumbSize above the text zone.
    g.drawText (text, (w - textZoneHeight) / 2, geometry.trackZone + (geometry.zone - textZoneHeight) / 2 - thumbSize,
                textZoneHeight, textZoneHeight, juce::Justification::centred, false);
}

// Removes the sign only from a zero value: "-0.00" becomes "0.00", "-0 dB" becomes "0 dB" (the
// space ends the scan), "-0.01" stays because a nonzero digit appears, and "-inf" stays because no
// zero was seen.
juce::String stripNegativeZero (juce::String text)
{
    if (! text.startsWith ("-"))
        return text;

    bool sawZero = false;

    for (auto p = text.getCharPointer() + 1; ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (c >= '1' && c <= '9')
            return text;

        if (c == '0')
            sawZero = true;
        else if (c != '.' && c != ',')
            break;
    }

    // Also requires a zero right after the sign, so "-.0" keeps its sign.
    if (sawZero && text[1] == '0')
        return text.substring (1);

    return text;
}
