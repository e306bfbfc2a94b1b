#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Base look-and-feel of the toolkit: every font it is asked for comes from the
// embedded typefaces.
class LumGlobalLNF : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};
