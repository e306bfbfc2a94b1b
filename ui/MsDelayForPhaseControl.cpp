/*
 * Implements the delay pill: values live on a 0.01 ms grid from 0 to 6 ms, and every edit goes
 * through quantise and setValue to the owner's setter. Drags, wheel runs and resets each open one
 * host gesture through beginHostGesture and close it through endHostGesture, which share the
 * hostGestureOpen flag so begin and end always pair. While no drag or wheel run owns the value,
 * tick polls the getter every 33 ms to follow outside changes. Painting picks dark or light
 * colours by whether the shown value is zero.
 */
#include "MsDelayForPhaseControl.h"

#include "EmbeddedTypefaces.h"
#include "FontMakers.h"
#include "MillisecondClock.h"

#include <cmath>

namespace
{
// The drag maps its pixel extent onto this range: 750 pixels for 6 ms gives 0.008 ms per pixel.
constexpr float maxDelayMs = 6.0f;
// One notch is one step of the 0.01 ms grid, with or without Shift: 6 ms over 750
// pixels rounds to it, and a finer step would be rounded away.
constexpr float wheelNotchMs = 0.01f;
// The poll tolerance is far below the 0.01 ms grid step, so any real grid change is picked up
// while float noise is ignored.
constexpr juce::uint32 pollIntervalMs = 33;
constexpr float pollTolerance = 0.0005f;
constexpr float sameValueTolerance = 1.0e-6f;

// Example: 2.347 becomes round(234.7) = 235, times 0.01, giving 2.35.
float roundToGrid (float x) { return std::round (x * 100.0f) * 0.01f; }

struct PillColours
{
    juce::Colour zeroBase { juce::Colour::fromString ("FF2D2D2D") };
    juce::Colour valueBase { juce::Colour::fromString ("FFE6E7E8") };
    juce::Colour zeroHover { juce::Colour::fromString ("FF4C4C4C") };
    juce::Colour valueHover { juce::Colour::fromString ("FFFFFFFF") };
    juce::Colour dragging { juce::Colour::fromString ("FF4C4C4C") };
};

// Built once on first use and shared by every pill.
const PillColours& pillColours()
{
    static const PillColours colours;
    return colours;
}
} // namespace

MsDelayForPhaseControl::MsDelayForPhaseControl()
{
    setOpaque (false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

MsDelayForPhaseControl::~MsDelayForPhaseControl()
{
    // The host must never see a gesture begin without its end.
    endOpenGestures();
}

float MsDelayForPhaseControl::quantise (float x)
{
    const auto grid = roundToGrid (juce::jlimit (0.0f, maxDelayMs, x));
    // A NaN gets through the clamp and the rounding unchanged, so it is caught here and shown as
    // 0.
    return std::isfinite (grid) ? grid : 0.0f;
}

juce::String MsDelayForPhaseControl::formatValue (float milliseconds)
{
    return juce::String (milliseconds, 2) + "ms";
}

void MsDelayForPhaseControl::setCallbacks (std::function<float()> getter, std::function<void (float)> setter,
                                           std::function<void()> begin, std::function<void()> end)
{
    valueGetter = std::move (getter);
    valueSetter = std::move (setter);
    onGestureBegin = std::move (begin);
    onGestureEnd = std::move (end);

    // Reading at once makes the pill show the owner's value before the first poll.
    readValueFromGetter();
    repaint();
}

void MsDelayForPhaseControl::readValueFromGetter()
{
    if (valueGetter)
        value = quantise (valueGetter());
}

void MsDelayForPhaseControl::setValue (float x)
{
    const auto next = quantise (x);

    // Comparing after quantising drops edits that land on the same grid point: with value 2.35, a
    // request of 2.351 calls neither the setter nor repaint.
    if (std::abs (next - value) <= sameValueTolerance)
        return;

    value = next;

    if (valueSetter)
        valueSetter (next);

    repaint();
}

void MsDelayForPhaseControl::beginHostGesture()
{
    // Guarding on the flag keeps at most one gesture open; a second begin sends nothing.
    if (hostGestureOpen)
        return;

    hostGestureOpen = true;

    if (onGestureBegin)
        onGestureBegin();
}

void MsDelayForPhaseControl::endHostGesture()
{
    if (! hostGestureOpen)
        return;

    hostGestureOpen = false;

    if (onGestureEnd)
        onGestureEnd();
}

void MsDelayForPhaseControl::closeWheelGesture()
{
    if (! wheelGestureActive)
        return;

    wheelGestureActive = false;
    endHostGesture();
}

void MsDelayForPhaseControl::resetToZeroInGesture()
{
    // A reset is its own short gesture, so the host sees the change inside a begin and end pair.
    beginHostGesture();
    setValue (0.0f);
    endHostGesture();
}

void MsDelayForPhaseControl::stopShowing()
{
    endOpenGestures();
    resetHover();
    repaint();
}

void MsDelayForPhaseControl::endOpenGestures()
{
    dragging = false;
    wheelGestureActive = false;
    endHostGesture();
}

void MsDelayForPhaseControl::tick (juce::uint32 nowMs)
{
    if (advanceHover (nowMs))
        repaint();

    // Unsigned difference stays correct across a counter wrap: last 0xFFFFFF00 and now 0x100 give
    // 512 ms, over the 250 ms idle limit.
    if (wheelGestureActive && nowMs - lastWheelMs > (juce::uint32) wheelIdleMs)
        closeWheelGesture();

    // Follows outside changes (automation, preset loads, slot switches) only while
    // no gesture of ours owns the value.
    if (dragging || wheelGestureActive || ! valueGetter || nowMs - lastPollMs < pollIntervalMs)
        return;

    lastPollMs = nowMs;
    const auto polled = quantise (valueGetter());

    if (std::abs (polled - value) > pollTolerance)
    {
        value = polled;
        repaint();
    }
}

void MsDelayForPhaseControl::mouseEnter (const juce::MouseEvent&) { setHoverTarget (1.0f); }

void MsDelayForPhaseControl::mouseExit (const juce::MouseEvent&) { setHoverTarget (0.0f); }

void MsDelayForPhaseControl::mouseDown (const juce::MouseEvent& e)
{
    // A press ends any wheel run first and re-reads the owner's value, so the drag starts from the
    // current parameter, not a stale copy.
    closeWheelGesture();
    readValueFromGetter();

    if (e.mods.isAltDown())
    {
        if (! valueSetter)
            return;

        // When the value is already zero no gesture is sent; only the local value is snapped and
        // redrawn.
        if (std::abs (value) > sameValueTolerance)
        {
            resetToZeroInGesture();
        }
        else
        {
            value = 0.0f;
            repaint();
        }

        return;
    }

    dragStartValue = value;
    dragStartY = e.y;
    // Shift is read only at the press, so the chosen extent holds for the whole drag.
    dragExtentPx = e.mods.isShiftDown() ? fineDragExtentPx : normalDragExtentPx;
    dragging = true;
    beginHostGesture();
    repaint();
}

void MsDelayForPhaseControl::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // Upward motion lowers y, so it raises the value. Example: from 1.00 ms, 75 pixels up at 750
    // gives 1.60 ms; 60 pixels up at 6000 gives 1.06 ms.
    setValue (quantise (dragStartValue + (float) (dragStartY - e.y) * maxDelayMs / (float) dragExtentPx));
}

void MsDelayForPhaseControl::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;

    dragging = false;

    // The final grid value is sent once more, even when unchanged, before the gesture closes.
    if (valueSetter)
        valueSetter (quantise (value));

    endHostGesture();
    repaint();
}

void MsDelayForPhaseControl::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! valueSetter)
        return;

    closeWheelGesture();
    resetToZeroInGesture();
}

void MsDelayForPhaseControl::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The drag owns the value while it lasts; a wheel gesture inside it would end
    // the host's gesture under the drag's feet.
    if (! valueSetter || dragging)
        return;

    // Each wheel event moves one notch whatever its size; a zero deltaY counts as upward.
    auto direction = wheel.deltaY >= 0.0f ? 1.0f : -1.0f;

    if (wheel.isReversed)
        direction = -direction;

    if (! wheelGestureActive)
    {
        wheelGestureActive = true;
        beginHostGesture();
    }

    // The wheel run stays open while events keep arriving; tick closes it after wheelIdleMs of
    // quiet.
    lastWheelMs = getMillisecondClock();
    setValue (quantise (value + direction * wheelNotchMs));
}

bool MsDelayForPhaseControl::hitTest (int x, int y)
{
    // The whole rectangle answers clicks, rounded corners included.
    return x >= 0 && x < getWidth() && y >= 0 && y < getHeight();
}

void MsDelayForPhaseControl::paint (juce::Graphics& g)
{
    const auto& colours = pillColours();
    const auto shown = roundToGrid (value);
    // A zero value uses the dark pill with white text, any other the light pill with black text.
    const auto isZero = std::abs (shown) <= sameValueTolerance;

    auto background = (isZero ? colours.zeroBase : colours.valueBase)
                          .interpolatedWith (isZero ? colours.zeroHover : colours.valueHover,
                                             juce::jlimit (0.0f, 1.0f, hoverAmount));
    auto textColour = isZero ? juce::Colours::white : juce::Colours::black;

    // While dragging, the fixed drag colour and white text override the hover blend.
    if (dragging)
    {
        background = colours.dragging;
        textColour = juce::Colours::white;
    }

    g.setColour (background);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 12.0f);

    preloadTypefaces();
    g.setFont (makeRegularFont (15.0f));
    g.setColour (textColour);
    g.drawText (formatValue (shown), getLocalBounds(), juce::Justification::centred, false);
}
