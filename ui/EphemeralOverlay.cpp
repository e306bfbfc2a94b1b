/*
 * Draws a rounded, tinted shape whose component alpha is animated by tick calls from the owner,
 * using no timer of its own. show starts a flash; tick then runs either the fade-in or the
 * fade-out step, chosen by fadingOut, and mode decides what happens when a phase ends. Each phase
 * measures its progress from phaseStartMs, and the public fields hold all of this state between
 * ticks.
 */
#include "EphemeralOverlay.h"

#include "ExactCompare.h"
#include "MillisecondClock.h"
#include "RoundedShape.h"

namespace
{
// The unsigned subtraction keeps the elapsed time right across a clock wrap. For example, start
// 1000, now 1025 and duration 50 give 0.5. A duration of zero or less counts as finished.
float phaseProgress (juce::uint32 nowMs, juce::uint32 startMs, int durationMs)
{
    if (durationMs <= 0)
        return 1.0f;

    return juce::jlimit (0.0f, 1.0f, (float) (nowMs - startMs) / (float) durationMs);
}
} // namespace

EphemeralOverlay::EphemeralOverlay()
{
    // Clicks fall through to the control beneath the overlay.
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    setAlpha (0.0f);
}

void EphemeralOverlay::setOverlayColour (juce::Colour colour)
{
    overlayColour = colour;
    repaint();
}

void EphemeralOverlay::setCornerSize (float size)
{
    cornerSize = size;
    repaint();
}

void EphemeralOverlay::setRoundedCorners (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
{
    roundTopLeft = topLeft;
    roundTopRight = topRight;
    roundBottomRight = bottomRight;
    roundBottomLeft = bottomLeft;
    repaint();
}

void EphemeralOverlay::show (int fadeInDurationMs, int fadeOutDurationMs, float target, int repeats)
{
    mode = flash;
    fadeInMs = juce::jmax (fadeInDurationMs, 1);
    fadeOutMs = juce::jmax (fadeOutDurationMs, 1);
    targetAlpha = juce::jlimit (0.0f, 1.0f, target);
    repeatsLeft = juce::jmax (repeats, 1);

    fadingOut = false;
    phaseStartMs = getMillisecondClock();
    startAlpha = 0.0f;

    setAlpha (0.0f);
    setVisible (true);
    // Raises the overlay above its siblings without taking the keyboard focus.
    toFront (false);
    repaint();
}

void EphemeralOverlay::tick (juce::uint32 nowMs)
{
    // Once hidden and transparent, ticks cost nothing until something shows the overlay again.
    if (! isVisible() && getAlpha() <= 0.001f)
        return;

    const auto alphaBefore = getAlpha();
    const auto visibleBefore = isVisible();

    if (fadingOut)
        tickFadeOut (nowMs);
    else
        tickFadeIn (nowMs);

    // JUCE keeps the alpha as a byte: a tick that leaves the byte and the
    // visibility as they were (a held dimmer) would redraw identical pixels over
    // the whole covered area.
    if (! isExactly (getAlpha(), alphaBefore) || isVisible() != visibleBefore)
        repaint();
}

void EphemeralOverlay::tickFadeIn (juce::uint32 nowMs)
{
    const auto p = phaseProgress (nowMs, phaseStartMs, fadeInMs);
    // Linear from startAlpha to targetAlpha: from 0 to 0.2 over 50 ms, a tick 25 ms in sets 0.1.
    setAlpha (startAlpha + (targetAlpha - startAlpha) * p);

    if (p < 1.0f)
        return;

    // A finished flash fade-in turns into a fade-out from the target alpha, timed from this tick.
    // Hold pins the exact target, and hide ends the fade-in without changing state.
    if (mode == flash)
    {
        startAlpha = targetAlpha;
        fadingOut = true;
        phaseStartMs = nowMs;
    }
    else if (mode == hold)
    {
        setAlpha (targetAlpha);
    }
}

void EphemeralOverlay::tickFadeOut (juce::uint32 nowMs)
{
    const auto p = phaseProgress (nowMs, phaseStartMs, fadeOutMs);
    // Linear down to 0: a startAlpha of 0.2 with a 300 ms fade-out gives 0.1 after 150 ms.
    setAlpha ((1.0f - p) * startAlpha);

    if (p < 1.0f)
        return;

    if (mode == flash)
    {
        // show(…, 3) sets repeatsLeft to 3; the first two fade-outs leave 2 and then 1 and restart
        // the fade-in, and the third leaves 0 and hides. So exactly `repeats` flashes run.
        if (--repeatsLeft >= 1)
        {
            startAlpha = 0.0f;
            fadingOut = false;
            phaseStartMs = nowMs;
            setAlpha (0.0f);
            setVisible (true);
            return;
        }

        setAlpha (0.0f);
        setVisible (false);
    }
    else if (mode == hide)
    {
        setAlpha (0.0f);
        setVisible (false);
    }
}

void EphemeralOverlay::paint (juce::Graphics& g)
{
    g.setColour (overlayColour);
    // Fills the whole bounds; the animated component alpha multiplies the colour's own alpha.
    g.fillPath (makeRoundedShape (getLocalBounds().toFloat(), cornerSize,
                                  roundTopLeft, roundTopRight, roundBottomRight, roundBottomLeft));
}
