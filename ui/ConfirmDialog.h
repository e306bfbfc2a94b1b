#pragma once

#include "BarButton.h"
#include "EmbeddedDialogHost.h"

namespace LumDialog
{
// A header, a message and one or two buttons: a question, or a notice when there
// is no cancel text.
class ConfirmContent : public LumModalContent
{
public:
    ConfirmContent (const juce::String& title, const juce::String& message,
                     const juce::String& confirmText, const juce::String& cancelText);

    void resized() override;

    juce::Label prefixLabel, titleLabel, messageLabel;
    BarButton confirmButton, cancelButton;
};

// Confirm delivers 1 (button or Return), cancel 0 (button or Escape). An empty
// confirm text shows "OK"; an empty cancel text shows the confirm button alone.
void showConfirm (EmbeddedDialogStack* stack, const juce::String& title, const juce::String& message,
                  const juce::String& confirmText, const juce::String& cancelText, std::function<void (int result)> callback);

// Content-created hook of the confirm dialog.
void wireConfirmContent (LumModalContent* content, juce::Component* host, FinishFunction finish);
} // namespace LumDialog
