#pragma once

#include "ShowingWatcher.h"
#include "SmoothHoverEase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A rounded pill that shows the phase-alignment delay ("0.00ms" to "6.00ms") and
// changes it by vertical drag and mouse wheel; Alt-click and double-click reset it
// to 0. It does not own the value: the owner's callbacks read and write it and
// open and close the host's change gesture, and a poll follows outside changes.
//
// At most one host gesture is open at a time, and an open one is always ended:
// by its own end, by the next press, or when the control stops showing or dies.
class MsDelayForPhaseControl : public juce::Component,
                               public SmoothHoverEase
{
public:
    MsDelayForPhaseControl();
    ~MsDelayForPhaseControl() override;

    // Clamps to 0..6 ms and rounds to the 0.01 ms grid; not finite gives 0.
    static float quantise (float x);

    // The pill's text: two decimals and "ms" with no space ("2.35ms").
    static juce::String formatValue (float milliseconds);

    void setCallbacks (std::function<float()> getter, std::function<void (float)> setter,
                       std::function<void()> begin, std::function<void()> end);

    // Every user edit goes through here: a change on the grid reaches the setter.
    void setValue (float x);
    float getValue() const { return value; }
    bool isDragging() const { return dragging; }
    bool isWheelGestureActive() const { return wheelGestureActive; }

    // Hover ease, wheel-gesture time-out and parameter poll; called every frame.
    void tick (juce::uint32 nowMs);

    // Ends an open drag or wheel gesture at once. The owner calls it before it tears
    // down what the gesture-end callback touches; hiding and destruction call it too.
    void endOpenGestures();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;

    std::function<float()> valueGetter;
    std::function<void (float)> valueSetter;
    std::function<void()> onGestureBegin;
    std::function<void()> onGestureEnd;

    int wheelIdleMs = 250;
    int normalDragExtentPx = 750;
    int fineDragExtentPx = 6000;

private:
    void stopShowing();
    void beginHostGesture();
    void endHostGesture();
    void closeWheelGesture();
    void resetToZeroInGesture();
    void readValueFromGetter();

    float value = 0.0f;
    bool dragging = false;
    bool hostGestureOpen = false;
    float dragStartValue = 0.0f;
    int dragStartY = 0;
    int dragExtentPx = 750;
    bool wheelGestureActive = false;
    juce::uint32 lastWheelMs = 0;
    juce::uint32 lastPollMs = 0;

    // Hiding the control or any of its ancestors, or losing the window, ends an
    // open gesture and drops the hover.
    ShowingWatcher showingWatcher { *this, [this] { stopShowing(); } };
};
