#pragma once

#include "ShowingWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The owner-drawn push button of the whole interface, in a filled or a plain style,
// with a hover amount that eases over 150 ms on the button's own 33 ms timer.
// A button that stops showing (hidden, or its panel closes) forgets its hover, so
// it never comes back lit.
//
// Component properties read: "menuHoverLock" (true pins the hover at 1) and "role"
// ("shortcut" selects the shortcut variant of role colouring).
// A bar button never reacts to keys, so Return and Escape reach its parents.
class BarButton : public juce::Button,
                  private juce::Timer
{
public:
    BarButton (const juce::String& name, const juce::Font& font);
    ~BarButton() override;

    void setHoverTarget (float target);
    void setActive (bool shouldBeActive);
    void setRoundedCorners (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);
    void setContrastText (bool shouldUseContrastText);
    void setCustomColours (juce::Colour background, juce::Colour textColour);
    void disableHoverOutline();
    void resetHover();
    void setFilledStyle();
    void setRoleColouring();
    void setCornerSize (float size);

    float getHover() const { return hover; }
    float getHoverTarget() const { return hoverTarget; }
    bool isHoverEasing() const { return isTimerRunning(); }
    int getHoverTimerInterval() const { return getTimerInterval(); }

    // Moves the ease to `nowMs` and repaints; the button's timer calls it while the
    // button is showing.
    void advanceHover (juce::uint32 nowMs);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    std::function<void (const juce::MouseEvent&)> onRightClick;

    juce::Font font;
    bool active = false;
    bool drawOutline = false;
    bool lightText = false;
    float cornerSize = 12.0f;
    bool roundTopLeft = true, roundTopRight = true, roundBottomRight = true, roundBottomLeft = true;
    bool filled = false;
    bool roleColouring = false;
    bool useCustomColours = false;
    juce::Colour customBackground;
    juce::Colour customText;
    bool contrastText = false;
    bool hoverBackground = false;
    bool hoverOutline = true;
    juce::Justification justification { juce::Justification::centred };
    int textInset = 0;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void timerCallback() override;
    bool isHoverLocked() const;
    juce::Path makeBarButtonShape (juce::Rectangle<float> area, float corner) const;

    bool swallowNextMouseUp = false;
    float hover = 0.0f;
    float hoverStart = 0.0f;
    float hoverTarget = 0.0f;
    juce::uint32 hoverStartTime = 0;
    ShowingWatcher showingWatcher { *this, [this] { resetHover(); repaint(); } };
};

// sqrt(0.241 r² + 0.691 g² + 0.068 b²) of the colour's components in 0..1.
float getPerceivedBrightness (juce::Colour colour);

// Brighter than 0.65.
bool isBright (juce::Colour colour);
