#pragma once

#include "LumGlobalLNF.h"

namespace LumDialog
{
// Look-and-feel of the in-window dialogs: embedded typefaces, rounded text fields
// with a white outline while focused, and no window frames.
class LookAndFeel : public LumGlobalLNF
{
public:
    LookAndFeel();

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&, juce::ResizableWindow&) override;
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int, const juce::Image*, bool) override;
};
} // namespace LumDialog
