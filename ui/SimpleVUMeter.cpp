/*
 * Animates a level bar. Each tick pulls a level from the installed callback, clamps it to 0..1,
 * zeroes it after three consecutive quiet, inactive ticks, and eases the displayed level toward it
 * by the real time since the last tick. A repaint is requested only when the displayed level moves
 * enough or crosses the silence threshold, and it covers just the band between the old and new bar
 * tops. paint records every level it draws in paintedLevels, so the next request also covers bars
 * drawn by other repaints. setSources and clearSources restart from a silenced state.
 */
#include "SimpleVUMeter.h"

#include "MillisecondClock.h"

#include <cmath>

namespace
{
// Levels at or below this draw no bar and count as quiet input.
constexpr float silenceThreshold = 0.0005f;
constexpr int quietTicksToSilence = 3;
constexpr float redZoneHeight = 16.0f;
constexpr float cornerSize = 3.0f;

// NaN, infinities and negatives become 0 and values above 1 become 1, so one bad sample cannot
// upset the filter.
float sanitiseLevel (float x)
{
    if (! std::isfinite (x) || x < 0.0f)
        return 0.0f;

    return juce::jmin (x, 1.0f);
}

bool isOnMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm != nullptr && mm->isThisTheMessageThread();
}
} // namespace

SimpleVUMeter::SimpleVUMeter()
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    lastTickMs = getMillisecondClock();
}

bool SimpleVUMeter::hitTest (int, int) { return false; }

void SimpleVUMeter::resetBallistics (juce::uint32 tickMs)
{
    lastTickMs = tickMs;
    // Starting fully counted keeps input forced to zero until a loud or active tick arrives.
    silentTicks = quietTicksToSilence;
    level = 0.0f;
    displayedLevel = 0.0f;
    // A negative value means nothing was drawn, so the next repaint covers the whole meter.
    lastRepaintedLevel = -1.0f;

    if (isOnMessageThread())
        repaint();
}

void SimpleVUMeter::setSources (std::function<float()> levelCallback, std::function<bool()> activeCallback)
{
    levelSource = std::move (levelCallback);
    activeSource = std::move (activeCallback);
    resetBallistics (getMillisecondClock());
}

void SimpleVUMeter::clearSources()
{
    levelSource = nullptr;
    activeSource = nullptr;
    resetBallistics (0);
}

void SimpleVUMeter::tick()
{
    if (! levelSource)
        return;

    const auto now = getMillisecondClock();

    // A hidden meter keeps its time current, so it resumes with one normal step.
    if (! isVisible())
    {
        lastTickMs = now;
        return;
    }

    // Unsigned subtraction keeps the step right across clock wrap. A zero last time falls back to
    // a 1/30 s step, and the clamp to 0.25 s stops a stall from jumping the bar.
    auto dt = lastTickMs != 0 ? (float) (now - lastTickMs) * 0.001f : 1.0f / 30.0f;
    lastTickMs = now;
    dt = juce::jlimit (0.0f, 0.25f, dt);

    auto x = sanitiseLevel (levelSource());

    // Without an active callback the input always counts as active, so silencing needs an inactive
    // report and a quiet level.
    if (! activeSource || activeSource() || x > silenceThreshold)
    {
        silentTicks = 0;
    }
    else
    {
        silentTicks = juce::jmin (silentTicks + 1, quietTicksToSilence);

        if (silentTicks >= quietTicksToSilence)
            x = 0.0f;
    }

    level = x;

    if (! std::isfinite (dt))
        dt = 1.0f / 30.0f;

    const auto timeConstant = x > displayedLevel ? 0.05f : 0.2f;
    // Example at 33 ms steps: rising, 1 - exp(-0.66) moves about 48% of the way; falling, 1 -
    // exp(-0.165) moves about 15%.
    auto coefficient = 1.0f - std::exp (-dt / timeConstant);

    if (! std::isfinite (coefficient))
        coefficient = 1.0f;

    coefficient = juce::jlimit (0.0f, 1.0f, coefficient);

    const auto next = sanitiseLevel (displayedLevel + (x - displayedLevel) * coefficient);
    displayedLevel = next;

    // Crossing the threshold adds or removes the whole bar, so it repaints even when the change is
    // under the 0.002 step.
    const auto crossedSilence = (next <= silenceThreshold) != (lastRepaintedLevel <= silenceThreshold);

    if (crossedSilence || std::abs (next - lastRepaintedLevel) >= 0.002f)
    {
        // Another repaint may have drawn other levels since the last request: the
        // bands of the lowest and the highest enclose those of every level between.
        const auto shown = paintedLevels.getUnionWith (lastRepaintedLevel);
        repaint (changedArea (shown.getStart(), next).getUnion (changedArea (shown.getEnd(), next)));
        lastRepaintedLevel = next;
        paintedLevels = { next, next };
    }
}

float SimpleVUMeter::barHeightFor (float shownLevel) const
{
    if (shownLevel <= silenceThreshold)
        return 0.0f;

    // Example: a 200-pixel meter at 0.5 gives a 100-pixel bar; bars of half a pixel or less are
    // not drawn.
    const auto barHeight = (float) getHeight() * juce::jmin (shownLevel, 1.0f);
    return barHeight <= 0.5f ? 0.0f : barHeight;
}

juce::Rectangle<int> SimpleVUMeter::changedArea (float from, float to) const
{
    const auto fromHeight = barHeightFor (from);
    const auto toHeight = barHeightFor (to);

    // Without an earlier bar, or with a bar too short for its full rounded
    // corners (whose bottom then changes shape too), everything may differ.
    if (from < 0.0f || juce::jmin (fromHeight, toHeight) < 2.0f * cornerSize + 1.0f)
        return getLocalBounds();

    // Otherwise only the top moved: the band between the two tops, down to the
    // end of the lower top's rounded corners, with the rows they partly cover.
    const auto h = (float) getHeight();
    // Example: 200 pixels high, from 0.5 to 0.6: the tops sit at rows 100 and 80, so rows 80 to
    // 103 repaint.
    const auto top = h - juce::jmax (fromHeight, toHeight);
    const auto bottom = h - juce::jmin (fromHeight, toHeight) + cornerSize;
    return juce::Rectangle<float> (0.0f, top, (float) getWidth(), bottom - top)
        .getSmallestIntegerContainer()
        .getIntersection (getLocalBounds());
}

void SimpleVUMeter::paint (juce::Graphics& g)
{
    static const juce::Colour background = juce::Colour::fromString ("#FF2d2d2d");
    static const juce::Colour red (0xFFC01C2C);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    paintedLevels = paintedLevels.getUnionWith (displayedLevel);

    g.setColour (background);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, cornerSize);

    const auto barHeight = barHeightFor (displayedLevel);

    if (barHeight <= 0.0f)
        return;

    const juce::Rectangle<float> bar (0.0f, h - barHeight, w, juce::jmax (barHeight, 0.0f));
    juce::Path shape;
    shape.addRoundedRectangle (bar, cornerSize);

    // A bar top at least 16 pixels down is all white; a taller bar splits at row 16, red above and
    // white below.
    if (h - barHeight >= redZoneHeight)
    {
        g.setColour (juce::Colours::white);
        g.fillPath (shape);
        return;
    }

    const juce::Graphics::ScopedSaveState barClip (g);
    g.reduceClipRegion (bar.getSmallestIntegerContainer());

    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, 0, getWidth(), (int) redZoneHeight);
        g.setColour (red);
        g.fillPath (shape);
    }

    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (0, (int) redZoneHeight, getWidth(), juce::jmax (getHeight() - (int) redZoneHeight, 0));
        g.setColour (juce::Colours::white);
        g.fillPath (shape);
    }
}
