#pragma once

#include "BarButton.h"
#include "EmbeddedDialogHost.h"

namespace LumDialog
{
// A header, a prompt, a single-line text field and CONFIRM and CANCEL buttons.
class TextInputContent : public LumModalContent
{
public:
    TextInputContent (const juce::String& title, const juce::String& prompt, const juce::String& initialText);

    // Set by the dialog's wiring: what Return in the text field does.
    std::function<void()> onReturn;

    juce::Label prefixLabel, titleLabel, promptLabel;
    LumDialogTextEditor textEditor;
    BarButton confirmButton, cancelButton;
};

// The content of the preset-name dialog, with its own layout.
class PresetNameContent : public TextInputContent
{
public:
    using TextInputContent::TextInputContent;

    void resized() override;
};

// Asks for a preset name. The field opens with the initial text selected; the
// callback receives the result (1 confirm, 0 cancel) and the text exactly as typed.
void showPresetNameDialog (EmbeddedDialogStack* stack, const juce::String& title, const juce::String& prompt,
                           const juce::String& initialText, std::function<void (int result, juce::String text)> callback);

// Content-created hook of the preset-name dialog.
void wirePresetNameContent (LumModalContent* content, juce::Component* host, FinishFunction finish);
} // namespace LumDialog
