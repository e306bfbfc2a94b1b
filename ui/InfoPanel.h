#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A plain container that paints the standard dark panel behind its children.
class InfoPanel : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
};
