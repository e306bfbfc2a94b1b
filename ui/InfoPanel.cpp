/*
 * Paints the default dark panel, with 12-pixel corners, behind the panel's children.
 */
#include "InfoPanel.h"

#include "PanelPainter.h"

void InfoPanel::paint (juce::Graphics& g)
{
    auto style = getDefaultPanelStyle();
    style.cornerSize = 12.0f;
    paintPanel (g, getLocalBounds().toFloat(), style);
}
