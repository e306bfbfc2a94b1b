#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

#include "WaitUntil.h"

// Helpers shared by the toolkit's tests: synthetic mouse events, painting
// components into images and sampling their pixels.
namespace UiTest
{
using Mods = juce::ModifierKeys;

inline juce::MouseEvent mouseEvent (juce::Component& target, float x, float y, Mods mods = {}, int clicks = 1,
                                    juce::Point<float> downPosition = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, downPosition, now, clicks, false);
}

inline Mods leftButton (int extraFlags = 0) { return Mods (Mods::leftButtonModifier | extraFlags); }

inline Mods rightButton() { return Mods (Mods::rightButtonModifier); }

// A left press and release at (x, y), delivered the way the framework would.
inline void click (juce::Component& target, float x, float y, int extraFlags = 0)
{
    target.mouseDown (mouseEvent (target, x, y, leftButton (extraFlags), 1, { x, y }));
    target.mouseUp (mouseEvent (target, x, y, Mods (extraFlags), 1, { x, y }));
}

inline juce::MouseWheelDetails wheel (float deltaY, bool reversed = false)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    details.isReversed = reversed;
    return details;
}

// The component painted on its own over a background colour.
inline juce::Image paintComponent (juce::Component& component, juce::Colour background = juce::Colour (0xFF101010))
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    component.paintEntireComponent (g, false);
    return image;
}

// Paints with a free routine into an image of the given size over a background.
inline juce::Image paintInto (int width, int height, const std::function<void (juce::Graphics&)>& paint,
                              juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);
    paint (g);
    return image;
}

// Channel-wise comparison with a tolerance, for pixels away from antialiased edges.
inline ::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << " is not near "
                                         << expected.toDisplayString (true);
}

inline ::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 3)
{
    auto result = colourNear (image.getPixelAt (x, y), expected, tolerance);
    if (! result)
        result << " at (" << x << ", " << y << ")";
    return result;
}

// Pixels of the area that differ from the background by more than the tolerance.
inline int countInk (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background, int tolerance = 24)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! colourNear (image.getPixelAt (x, y), background, tolerance))
                ++count;

    return count;
}

inline int countInk (const juce::Image& image, juce::Colour background, int tolerance = 24)
{
    return countInk (image, image.getBounds(), background, tolerance);
}

// Pixels of the image within the tolerance of a colour.
inline int countNear (const juce::Image& image, juce::Colour colour, int tolerance = 3)
{
    return image.getWidth() * image.getHeight() - countInk (image, colour, tolerance);
}

// Stands in for a component's cached image to record the areas that repaint()
// asks for, in the component's coordinates; it draws nothing itself. Requests
// reach it only while the component is visible.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& c) : component (c) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (component.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Array<juce::Rectangle<int>> areas;

private:
    juce::Component& component;
};

// Installs a recorder on the component, which owns it.
inline RepaintRecorder& recordRepaints (juce::Component& component)
{
    auto* recorder = new RepaintRecorder (component);
    component.setCachedComponentImage (recorder);
    return *recorder;
}

inline void runMessageLoop (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

using OrbTest::waitUntil;
} // namespace UiTest
