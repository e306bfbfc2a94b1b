#pragma once

#include "LumDialogLookAndFeel.h"

namespace LumDialog
{
// Base of every dialog's content: the panel in the middle of the dimmed editor.
// It owns the dialogs' look-and-feel; the dialog's wiring installs it on the host,
// so the content and its children inherit it.
class LumModalContent : public juce::Component
{
public:
    LumModalContent();

    void paint (juce::Graphics&) override;

    // Whether a plain Return key confirms the dialog.
    virtual bool acceptsReturnKey() { return true; }

    // Called every 16 ms while the dialog is open.
    virtual void tick (juce::uint32 nowMs);

    LookAndFeel lookAndFeel;
};

// A text field whose Return key can go to a callback instead of its own handling.
class LumDialogTextEditor : public juce::TextEditor
{
public:
    void returnPressed() override;

    std::function<void()> onReturn;
};
} // namespace LumDialog
