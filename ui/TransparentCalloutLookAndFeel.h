#pragma once

#include "LumGlobalLNF.h"

#include <memory>

// Call-out boxes drawn with this look-and-feel have no frame and no border: their
// content paints its own panel. One instance is shared by every editor in the process.
class TransparentCalloutLookAndFeel : public LumGlobalLNF
{
public:
    // The live shared instance, or a new one when every holder has let go.
    static std::shared_ptr<TransparentCalloutLookAndFeel> getSharedInstance();

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override;
};
