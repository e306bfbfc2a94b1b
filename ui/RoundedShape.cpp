/*
 * Builds a rectangle path that rounds only the requested corners.
 */
#include "RoundedShape.h"

juce::Path makeRoundedShape (juce::Rectangle<float> area, float cornerSize,
                             bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
{
    juce::Path shape;

    // JUCE's call takes bottom-left before bottom-right, the reverse of this function's parameter
    // order.
    if (cornerSize > 0.0f && (topLeft || topRight || bottomRight || bottomLeft))
        shape.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize, cornerSize,
                                   topLeft, topRight, bottomLeft, bottomRight);
    else
        shape.addRectangle (area);

    return shape;
}
