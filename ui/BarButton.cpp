/*
 * A custom-painted button with an eased hover highlight, a right-click path that bypasses
 * pressing, and two paint styles, filled and plain. Mouse events call setHoverTarget, which
 * records the current hover, the target and the time and starts a timer. Each tick moves hover
 * along a straight line toward the target over 150 ms and repaints. paintButton reads hover to
 * blend the fill and to fade the hover outline. A "menuHoverLock" property holds the highlight at
 * full, and a "role" property of "shortcut" selects a separate hover colour when role colouring is
 * on.
 */
#include "BarButton.h"

#include "MillisecondClock.h"
#include "RoundedShape.h"

#include <cmath>

namespace
{
// About 30 ticks a second while an ease is running.
constexpr int hoverTimerMs = 33;
// Length of one ease: 75 ms after a move from 0 toward 1 starts, hover is 0.5.
constexpr float hoverEaseMs = 150.0f;

struct BarButtonColours
{
    juce::Colour filledBackground { juce::Colour::fromString ("FF2D2D2D") };
    juce::Colour accent { 0xFFD368AC };
    juce::Colour shortcutHover { 0xFFDC91C2 };
    juce::Colour greyHover { 0xFF4C4C4C };
    juce::Colour plainFill { juce::Colour::fromString ("FF4C4C4C") };
    juce::Colour plainHoverBase { juce::Colour::fromString ("FF383838") };
    juce::Colour lightText { juce::Colour::fromString ("FFF2F0E9") };
    juce::Colour darkText { juce::Colour::fromString ("FF1C1C1C") };
    juce::Colour outline { juce::Colour::fromString ("FF1c1c1c") };
};

// A function-local static, built once on first use and shared by every button.
const BarButtonColours& colours()
{
    static const BarButtonColours instance;
    return instance;
}

juce::PathStrokeType roundStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace

// A weighted root of squares in which green weighs most; the weights add up to 1, so white gives
// exactly 1.0 and black gives 0.
float getPerceivedBrightness (juce::Colour colour)
{
    const auto r = colour.getFloatRed(), g = colour.getFloatGreen(), b = colour.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

bool isBright (juce::Colour colour) { return getPerceivedBrightness (colour) > 0.65f; }

BarButton::BarButton (const juce::String& name, const juce::Font& buttonFont)
    : juce::Button (name), font (buttonFont)
{
}

// Stops the ticks before the members they read are destroyed.
BarButton::~BarButton()
{
    stopTimer();
}

bool BarButton::isHoverLocked() const
{
    // A button with no such property reads a void var, which converts to false.
    return (bool) getProperties()["menuHoverLock"];
}

// Starting from the current hover lets a reversed ease carry on from where it stands instead of
// jumping; the target is clamped to 0 to 1.
void BarButton::setHoverTarget (float target)
{
    if (isHoverLocked())
        target = 1.0f;

    hoverStart = hover;
    hoverTarget = juce::jlimit (0.0f, 1.0f, target);
    hoverStartTime = getMillisecondClock();
    startTimer (hoverTimerMs);
}

void BarButton::timerCallback()
{
    // Hiding has already reset the hover; a tick that still comes just stops.
    if (! isShowing())
    {
        stopTimer();
        return;
    }

    advanceHover (getMillisecondClock());
}

// The subtraction is unsigned, so the elapsed time stays right when the millisecond counter wraps.
void BarButton::advanceHover (juce::uint32 nowMs)
{
    const auto p = juce::jlimit (0.0f, 1.0f, (float) (nowMs - hoverStartTime) / hoverEaseMs);
    hover = hoverStart + (hoverTarget - hoverStart) * p;

    // At the end hover is set to the target exactly, so no rounding residue is left, and the timer
    // stops.
    if (p >= 1.0f)
    {
        hover = hoverTarget;
        stopTimer();
    }

    repaint();
}

void BarButton::setActive (bool shouldBeActive)
{
    // Unchanged state returns early and skips the repaint.
    if (active == shouldBeActive)
        return;

    active = shouldBeActive;
    repaint();
}

void BarButton::setRoundedCorners (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
{
    roundTopLeft = topLeft;
    roundTopRight = topRight;
    roundBottomRight = bottomRight;
    roundBottomLeft = bottomLeft;
    repaint();
}

void BarButton::setContrastText (bool shouldUseContrastText)
{
    contrastText = shouldUseContrastText;
    repaint();
}

void BarButton::setCustomColours (juce::Colour background, juce::Colour textColour)
{
    customBackground = background;
    customText = textColour;
    useCustomColours = true;
    repaint();
}

void BarButton::disableHoverOutline()
{
    hoverOutline = false;
    repaint();
}

// Stops any ease and zeroes all three values without repainting, so the next ease starts from 0.
void BarButton::resetHover()
{
    stopTimer();
    hover = hoverStart = hoverTarget = 0.0f;
}

// These three setters do not repaint; they take effect on the next paint.
void BarButton::setFilledStyle() { filled = true; }

void BarButton::setRoleColouring() { roleColouring = true; }

void BarButton::setCornerSize (float size) { cornerSize = size; }

void BarButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    setHoverTarget (1.0f);
}

void BarButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    // While locked, leaving the button keeps the highlight.
    if (! isHoverLocked())
        setHoverTarget (0.0f);
}

void BarButton::mouseDown (const juce::MouseEvent& e)
{
    // A press also raises the highlight, so it shows even without a prior mouseEnter.
    setHoverTarget (1.0f);

    // A right-click never presses or clicks the button.
    if (e.mods.isRightButtonDown())
    {
        // The matching mouseUp is skipped as well, so Button never sees either half of the
        // right-click.
        swallowNextMouseUp = true;

        if (onRightClick)
            onRightClick (e);

        return;
    }

    // Clears a flag that might still be set, so this left press gets its mouseUp.
    swallowNextMouseUp = false;
    juce::Button::mouseDown (e);
}

void BarButton::mouseUp (const juce::MouseEvent& e)
{
    if (swallowNextMouseUp)
    {
        swallowNextMouseUp = false;
        return;
    }

    juce::Button::mouseUp (e);
}

// Returning false lets every key pass on to other handlers.
bool BarButton::keyPressed (const juce::KeyPress&) { return false; }

juce::Path BarButton::makeBarButtonShape (juce::Rectangle<float> area, float corner) const
{
    return makeRoundedShape (area, corner, roundTopLeft, roundTopRight, roundBottomRight, roundBottomLeft);
}

void BarButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto& c = colours();
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::Colour textColour;

    if (filled)
    {
        const auto base = useCustomColours ? customBackground : c.filledBackground;
        const auto baseText = useCustomColours ? customText : juce::Colours::white;
        // Only with role colouring on, a "role" of "shortcut" in any case, and a base exactly
        // equal to the accent.
        const auto shortcutAccent = roleColouring
                                 && getProperties()["role"].toString().equalsIgnoreCase ("shortcut")
                                 && base == c.accent;

        // Picks the first that applies: the shortcut hover colour, the accent for role colouring,
        // white on a bright base, else grey.
        const auto hoverColour = shortcutAccent ? c.shortcutHover
                               : roleColouring  ? c.accent
                               : isBright (base) ? juce::Colours::white
                                                 : c.greyHover;

        // At hover 0 the fill is the base colour; at 1 it is the hover colour.
        const auto fill = base.interpolatedWith (hoverColour, juce::jlimit (0.0f, 1.0f, hover));
        g.setColour (fill);
        g.fillPath (makeBarButtonShape ({ 0.0f, 0.0f, w, h }, cornerSize));

        textColour = lightText ? juce::Colours::white : baseText;

        // The choice follows the blended fill, so the text can switch between black and white
        // partway through an ease.
        if (contrastText && ! lightText && ! shortcutAccent)
            textColour = isBright (fill) ? juce::Colours::black : juce::Colours::white;
    }
    else
    {
        // A disabled button ignores hover, so its fill stays at the start of the blend.
        const auto amount = isEnabled() ? juce::jlimit (0.0f, 1.0f, hover) : 0.0f;
        // With a hover background the fill runs from plainHoverBase at hover 0 to plainFill at
        // hover 1.
        const auto fill = hoverBackground ? c.plainHoverBase.interpolatedWith (c.plainFill, amount) : c.plainFill;
        g.setColour (fill);
        g.fillPath (makeBarButtonShape ({ 0.0f, 0.0f, w, h }, cornerSize));

        const auto light = isEnabled() && (lightText || getToggleState() || active);
        textColour = light ? c.lightText : c.darkText;
    }

    const auto inset = textInset;
    // The inset comes off both sides and is clamped at each step: a width of 10 with an inset of 8
    // gives max (2, 0) - 8, then 0.
    const auto textWidth = juce::jmax (juce::jmax (getWidth() - inset, 0) - inset, 0);
    g.setFont (font);
    g.setColour (textColour);
    // The final true makes drawText end the label with an ellipsis when it is too wide.
    g.drawText (getButtonText(), inset, 0, textWidth, getHeight(), justification, true);

    if (drawOutline)
    {
        g.setColour (c.outline);
        // A 2-pixel stroke centred 1 pixel in covers the outer 2 pixels exactly; the corner
        // shrinks by 1 so the curve follows the fill's edge.
        g.strokePath (makeBarButtonShape ({ 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) },
                                          juce::jmax (cornerSize - 1.0f, 0.0f)),
                      roundStroke (2.0f));
    }

    // Only the plain style without a hover background draws this outline; hover values up to 0.001
    // skip it, and its alpha follows hover.
    if (! filled && ! hoverBackground && hover > 0.001f && hoverOutline)
    {
        g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, hover)));
        // A 1-pixel stroke centred half a pixel in covers exactly the outermost pixel row and
        // column.
        g.strokePath (makeBarButtonShape ({ 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) },
                                          juce::jmax (cornerSize - 0.5f, 0.0f)),
                      roundStroke (1.0f));
    }
}
