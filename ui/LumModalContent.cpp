/*
 * Paints dialog content as the default dark panel with 12-pixel corners, and lets a dialog text
 * field hand Return to a callback.
 */
#include "LumModalContent.h"

#include "PanelPainter.h"

namespace LumDialog
{
LumModalContent::LumModalContent()
{
    setOpaque (false);
}

void LumModalContent::paint (juce::Graphics& g)
{
    auto style = getDefaultPanelStyle();
    style.cornerSize = 12.0f;
    paintPanel (g, getLocalBounds().toFloat(), style);
}

// Does nothing here; dialogs that animate override it.
void LumModalContent::tick (juce::uint32) {}

void LumDialogTextEditor::returnPressed()
{
    // Without a callback the editor's own Return handling runs.
    if (onReturn)
        onReturn();
    else
        juce::TextEditor::returnPressed();
}
} // namespace LumDialog
