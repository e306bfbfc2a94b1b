/*
 * Holds the building blocks the dialogs share: label setup in a common header colour and font,
 * filled answer-button styling, header layout, and answer wiring. The header colour and prefix are
 * function-local statics, built once on first use. layOutHeader measures the prefix with the same
 * bold 16 font that setUpHeader gives it, so the prefix label's width matches its text.
 */
#include "DialogParts.h"

#include "FontMakers.h"

#include <cmath>

namespace LumDialog
{
namespace
{
const juce::Colour& headerTextColour()
{
    static const juce::Colour colour = juce::Colour::fromString ("FFF2F0E9");
    return colour;
}

const juce::String& headerPrefix()
{
    static const juce::String prefix ("lumora  |");
    return prefix;
}

void setUpLabel (juce::Component& content, juce::Label& label, const juce::Font& font, juce::Colour colour,
                 juce::Justification justification, const juce::String& text)
{
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (justification);
    content.addAndMakeVisible (label);
    // The text is set with dontSendNotification, so no label listener fires during setup.
    label.setText (text, juce::dontSendNotification);
}
} // namespace

int measureTextWidth (const juce::String& text, const juce::Font& font)
{
    // The fractional width is rounded up, so 57.2 becomes 58.
    return (int) std::ceil (getTextWidth (font, text));
}

namespace Parts
{
juce::Font dialogFont() { return makeRegularFont (16.0f); }

void setUpHeader (juce::Component& content, juce::Label& prefix, juce::Label& title, const juce::String& titleText)
{
    setUpLabel (content, prefix, makeBoldFont (16.0f), headerTextColour(), juce::Justification::centredLeft, headerPrefix());
    setUpLabel (content, title, dialogFont(), headerTextColour(), juce::Justification::centredLeft, titleText);
}

void setUpBodyText (juce::Component& content, juce::Label& label, const juce::String& text)
{
    setUpLabel (content, label, dialogFont(), juce::Colours::white, juce::Justification::centred, text);
}

void styleAnswerButton (BarButton& button)
{
    button.filled = true;
    button.roleColouring = true;
    button.lightText = true;
    button.drawOutline = false;
}

void layOutHeader (juce::Label& prefix, juce::Label& title, int contentWidth, int headerHeight)
{
    // This leaves a 6 px margin above and below the row: a 40-high header gives a 28-high row at y
    // 6.
    const auto rowHeight = juce::jmax (headerHeight - 12, 0);
    const auto innerWidth = juce::jmax (contentWidth - 24, 0);
    // The prefix is clamped to the inner width (12 px in from each side), so the title's width
    // below never goes negative.
    const auto prefixWidth = juce::jmin (measureTextWidth (prefix.getText(), makeBoldFont (16.0f)), innerWidth);

    prefix.setBounds (12, 6, prefixWidth, rowHeight);
    // The title takes the rest of the row. At width 480 the inner width is 456; a prefix measured
    // at 80 puts the title at x 92 with width 376.
    title.setBounds (12 + prefixWidth, 6, innerWidth - prefixWidth, rowHeight);
}

void wireAnswers (BarButton& confirm, BarButton& cancel, LumModalContent& content, juce::Component& host,
                  const FinishFunction& finish)
{
    // The finish call destroys the dialog, this button included: it is the
    // handler's last action, and the framework's click handling ends with it.
    confirm.onClick = [finish] { if (finish) finish (1); };
    // Each lambda captures its own copy of finish. All copies share one done flag, so whichever
    // button fires first decides the result.
    cancel.onClick = [finish] { if (finish) finish (0); };

    // The host's look-and-feel is replaced only when it differs from the content's.
    if (&host.getLookAndFeel() != &content.lookAndFeel)
        host.setLookAndFeel (&content.lookAndFeel);
}
} // namespace Parts
} // namespace LumDialog
