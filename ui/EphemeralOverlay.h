#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rounded, tinted rectangle laid over another control that animates its own
// component alpha: a flash (fade in, fade out, repeat), a fade in that holds, or a
// fade out that hides. It has no timer: the owner's frame tick drives it.
class EphemeralOverlay : public juce::Component
{
public:
    EphemeralOverlay();

    void setOverlayColour (juce::Colour colour);
    void setCornerSize (float size);
    void setRoundedCorners (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);

    // Starts `repeats` flashes from alpha 0 (durations below 1 ms become 1 ms, the
    // target is clamped to 0..1 and at least one flash runs).
    void show (int fadeInDurationMs, int fadeOutDurationMs, float target, int repeats);

    void tick (juce::uint32 nowMs);

    void paint (juce::Graphics&) override;

    // The owner starts the hold and hide modes by writing these directly.
    enum Mode { flash = 0, hold = 1, hide = 2 };

    int mode = flash;
    int fadeInMs = 50;
    int fadeOutMs = 300;
    float targetAlpha = 0.2f;
    float startAlpha = 0.0f;
    bool fadingOut = false;
    int repeatsLeft = 0;
    juce::uint32 phaseStartMs = 0;
    bool roundTopLeft = true, roundTopRight = true, roundBottomRight = true, roundBottomLeft = true;
    float cornerSize = 12.0f;
    juce::Colour overlayColour { 0x33FFFFFF };

private:
    void tickFadeIn (juce::uint32 nowMs);
    void tickFadeOut (juce::uint32 nowMs);
};
