#pragma once

#include "BarButton.h"
#include "EmbeddedDialogHost.h"

namespace LumDialog
{
// Width of the text laid out on one line, rounded up to whole pixels.
int measureTextWidth (const juce::String& text, const juce::Font& font);

// The pieces both dialogs share: the "lumora  |" header, the centred white text,
// the filled answer buttons and their wiring to the finish function.
namespace Parts
{
void setUpHeader (juce::Component& content, juce::Label& prefix, juce::Label& title, const juce::String& titleText);
void setUpBodyText (juce::Component& content, juce::Label& label, const juce::String& text);
void styleAnswerButton (BarButton& button);

// Prefix and title in one row at y 6, the prefix as wide as its text.
void layOutHeader (juce::Label& prefix, juce::Label& title, int contentWidth, int headerHeight);

// CONFIRM gives 1 and CANCEL 0; installs the content's look-and-feel on the host.
void wireAnswers (BarButton& confirm, BarButton& cancel, LumModalContent& content, juce::Component& host,
                  const FinishFunction& finish);

juce::Font dialogFont();
} // namespace Parts
} // namespace LumDialog
