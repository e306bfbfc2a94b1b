#pragma once

#include <juce_graphics/juce_graphics.h>

// One soft shadow of a panel.
struct ShadowSpec
{
    juce::Colour colour;  // only its alpha reaches the screen
    int radius = 0;       // blur radius in pixels
    float spread = 0.0f;  // growth on every side
    float offsetY = 0.0f; // downward shift
};

// The look of the dark, softly shadowed, rounded panel.
struct PanelStyle
{
    ShadowSpec shadowA { {}, 52, 8.0f, 16.0f }; // wide
    ShadowSpec shadowB { {}, 28, 2.0f, 3.0f };  // tight
    juce::Colour bodyTop, bodyBottom;
    juce::Colour outline;
    juce::Colour topHighlight; // at the top of the highlight band
    juce::Colour bottomShade;  // at the bottom of the shade band
    float cornerSize = 18.0f;
    float outlineWidth = 1.0f;
};

PanelStyle getDefaultPanelStyle();

// Tinted from the accent colour (whose own alpha is ignored); used by the preset list.
PanelStyle getCalloutPanelStyle (juce::Colour accent);

// Paints the whole panel inside `area`: shadows, gradient body, highlight and shade
// bands and outline, all clipped to the panel's rounded shape. The shadows take the
// colour of the brush current at the call.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelStyle& style);
