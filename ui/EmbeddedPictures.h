#pragma once

#include <juce_graphics/juce_graphics.h>

// The embedded pictures, each decoded once per process and shared by every editor
// until JUCE shuts down. Kept out of juce::ImageCache: an editor that uses the
// cache can trip a timer assertion when the module unloads after the editor was
// shown in a host. A picture that does not decode is a null image.
juce::Image getEmbeddedPicture (const void* data, int dataSize);
