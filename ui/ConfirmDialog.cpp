/*
 * Builds the confirm dialog's content, lays it out in a fixed 480 by 180 box, and shows it through
 * showModal. showConfirm wraps the caller's int callback in a result callback and passes
 * wireConfirmContent as the content-created hook. The buttons are therefore tied to the finish
 * function only after the host has been pushed onto the stack.
 */
#include "ConfirmDialog.h"

#include "DialogParts.h"

namespace LumDialog
{
namespace
{
juce::String orDefault (const juce::String& text, const char* fallback) { return text.isEmpty() ? juce::String (fallback) : text; }

constexpr int buttonWidth = 128;
constexpr int buttonHeight = 32;
constexpr int buttonGap = 20;
} // namespace

ConfirmContent::ConfirmContent (const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, const juce::String& cancelText)
    : confirmButton (orDefault (confirmText, "OK"), Parts::dialogFont()),
      cancelButton (orDefault (cancelText, "CANCEL"), Parts::dialogFont())
{
    Parts::setUpHeader (*this, prefixLabel, titleLabel, title);
    Parts::setUpBodyText (*this, messageLabel, message);

    // Each button's text is its name upper-cased. The name comes from confirmText or cancelText,
    // or from the fallback when that text is empty, so "ok" shows as "OK".
    for (auto* button : { &confirmButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        button->setButtonText (button->getName().toUpperCase());
        Parts::styleAnswerButton (*button);
    }

    // This tests the raw cancelText, not the defaulted one. Once the button is hidden, resized
    // centres the confirm button alone.
    if (cancelText.isEmpty())
        cancelButton.setVisible (false);

    setSize (480, 180);
}

void ConfirmContent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto headerHeight = juce::jmin (h, 40);

    Parts::layOutHeader (prefixLabel, titleLabel, w, headerHeight);
    // At the default size the header is 40 high, so the message starts at y 46 with height
    // min(140, 80) - 12 = 68, inset 14 px on each side and never negative.
    messageLabel.setBounds (14, headerHeight + 6, juce::jmax (w - 28, 0), juce::jmax (juce::jmin (h - headerHeight, 80) - 12, 0));

    // The buttons sit 44 px above the bottom edge: y 136 at height 180.
    const auto y = h - 44;

    if (cancelButton.isVisible())
    {
        // At width 480 the pair spans 2 * 128 + 20 = 276, so x = (480 - 276) / 2 = 102 and cancel
        // starts at 102 + 148 = 250.
        const auto x = (w - (2 * buttonWidth + buttonGap)) / 2;
        confirmButton.setBounds (x, y, buttonWidth, buttonHeight);
        cancelButton.setBounds (x + buttonWidth + buttonGap, y, buttonWidth, buttonHeight);
    }
    else
    {
        // Alone at width 480: x = (480 - 128) / 2 = 176.
        confirmButton.setBounds ((w - buttonWidth) / 2, y, buttonWidth, buttonHeight);
    }
}

void wireConfirmContent (LumModalContent* content, juce::Component* host, FinishFunction finish)
{
    auto* confirm = dynamic_cast<ConfirmContent*> (content);

    // If the content is some other type or there is no host, the hook wires nothing.
    if (confirm == nullptr || host == nullptr)
        return;

    Parts::wireAnswers (confirm->confirmButton, confirm->cancelButton, *confirm, *host, finish);
}

void showConfirm (EmbeddedDialogStack* stack, const juce::String& title, const juce::String& message,
                  const juce::String& confirmText, const juce::String& cancelText, std::function<void (int)> callback)
{
    auto onResult = [callback = std::move (callback)] (LumModalContent*, int result)
    {
        if (callback)
            callback (result);
    };

    showModal (stack, std::make_unique<ConfirmContent> (title, message, confirmText, cancelText),
               wireConfirmContent, std::move (onResult));
}
} // namespace LumDialog
