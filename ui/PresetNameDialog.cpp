/*
 * Builds and runs the preset-name dialog. TextInputContent assembles the header, prompt, text
 * field and answer buttons, and PresetNameContent lays them out. showPresetNameDialog creates the
 * content, sizes it and hands it to showModal together with wirePresetNameContent, which wires the
 * answers, focuses the field, selects its text and makes Return confirm. The result callback reads
 * the field's text when the dialog finishes.
 */
#include "PresetNameDialog.h"

#include "DialogParts.h"
#include "FontMakers.h"

namespace LumDialog
{
namespace
{
void setUpTextEditor (LumDialogTextEditor& editor, const juce::String& initialText)
{
    // Single line with no new lines on Return, so Return reaches onReturn instead of editing the
    // text.
    editor.setMultiLine (false, false);
    editor.setReturnKeyStartsNewLine (false);
    editor.setFont (Parts::dialogFont());
    // Without a change message: nobody listens, and JUCE's pending notification
    // would put the initial text back over whatever is typed before it arrives.
    editor.setText (initialText, false);

    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour::fromString ("FF2d2d2d"));
    editor.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x42D368AC));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xFFD368AC));
    editor.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80FFFFFF));
    editor.setColour (juce::ScrollBar::trackColourId, juce::Colour::fromString ("FF383838"));
    editor.setJustification (juce::Justification::centred);
}
} // namespace

TextInputContent::TextInputContent (const juce::String& title, const juce::String& prompt, const juce::String& initialText)
    : confirmButton ("CONFIRM", Parts::dialogFont()),
      cancelButton ("CANCEL", Parts::dialogFont())
{
    // Header and body parts come from the shared dialog parts, so this dialog matches the others.
    Parts::setUpHeader (*this, prefixLabel, titleLabel, title);
    Parts::setUpBodyText (*this, promptLabel, prompt);

    addAndMakeVisible (textEditor);
    setUpTextEditor (textEditor, initialText);

    for (auto* button : { &confirmButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        Parts::styleAnswerButton (*button);
    }

    // Forwards Return to onReturn, which the wiring sets later and which may still be empty.
    textEditor.onReturn = [this]
    {
        if (onReturn)
            onReturn();
    };

    // A default size only; showPresetNameDialog resizes the content afterwards.
    setSize (480, 384);
}

void PresetNameContent::resized()
{
    // For example, h 192 gives a 48 px header, buttons at y 148, 100 px free, an offset of 20, the
    // prompt at y 74 and the field at y 96.
    const auto w = getWidth(), h = getHeight();
    const auto headerHeight = juce::jmin (h, 48);
    const auto innerWidth = juce::jmax (w - 24, 0);

    Parts::layOutHeader (prefixLabel, titleLabel, w, headerHeight);

    // The 60-pixel block of prompt and field sits centred between header and buttons.
    const auto buttonsY = h - 44;
    const auto freeSpace = juce::jmax (buttonsY - headerHeight, 0);
    const auto offset = juce::jmax ((freeSpace - 60) / 2, 0);

    promptLabel.setBounds (12, headerHeight + 6 + offset, innerWidth, 16);
    textEditor.setBounds (24, headerHeight + 28 + offset, juce::jmax (w - 48, 0), 32);

    // 276 is two 128 px buttons plus a 20 px gap; a width of 480 puts them at x 102 and 250.
    const auto x = (w - 276) / 2;
    confirmButton.setBounds (x, buttonsY, 128, 32);
    cancelButton.setBounds (x + 148, buttonsY, 128, 32);
}

void wirePresetNameContent (LumModalContent* content, juce::Component* host, FinishFunction finish)
{
    // Any other kind of content, or a missing host, leaves the dialog unwired.
    auto* nameContent = dynamic_cast<PresetNameContent*> (content);

    if (nameContent == nullptr || host == nullptr)
        return;

    Parts::wireAnswers (nameContent->confirmButton, nameContent->cancelButton, *nameContent, *host, finish);

    // Typing replaces the initial text. Focus exists only on screen.
    auto& editor = nameContent->textEditor;

    if (editor.isShowing())
        editor.grabKeyboardFocus();

    // The caret is set first, then the whole text is highlighted.
    editor.setCaretPosition (0);
    editor.setHighlightedRegion ({ 0, editor.getText().length() });

    // The field still uses its own state after its Return callback returns, so the
    // finish call is posted, as the host does for its keys.
    nameContent->onReturn = [finish]
    {
        // 1 is the confirm result. Without a message manager the Return press does nothing.
        if (finish && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            juce::MessageManager::callAsync ([finish] { finish (1); });
    };
}

void showPresetNameDialog (EmbeddedDialogStack* stack, const juce::String& title, const juce::String& prompt,
                           const juce::String& initialText, std::function<void (int, juce::String)> callback)
{
    // The text is read when the dialog finishes, not when it opens; content of another type yields
    // an empty string.
    auto onResult = [callback = std::move (callback)] (LumModalContent* content, int result)
    {
        if (! callback)
            return;

        auto* nameContent = dynamic_cast<PresetNameContent*> (content);
        callback (result, nameContent != nullptr ? nameContent->textEditor.getText() : juce::String());
    };

    auto content = std::make_unique<PresetNameContent> (title, prompt, initialText);
    content->setSize (480, 192);
    // Set after construction, so it overrides the font given to the prompt by setUpBodyText.
    content->promptLabel.setFont (makeRegularFont (15.0f));

    showModal (stack, std::move (content), wirePresetNameContent, std::move (onResult));
}
} // namespace LumDialog
