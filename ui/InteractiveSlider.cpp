#include "InteractiveSlider.h"

InteractiveSlider::InteractiveSlider()
{
    setTextBoxIsEditable (false);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& e)
{
    // JUCE measures the drag from the press, so changing Shift rescales the whole drag.
    setMouseDragSensitivity (e.mods.isShiftDown() ? fineDragExtent : dragExtent);

    if (isEnabled())
        juce::Slider::mouseDrag (e);
}
