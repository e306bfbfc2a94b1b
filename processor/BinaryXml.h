#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// Reads XML stored the way juce::AudioProcessor::copyXmlToBinary stores it, from
// bytes a host or a damaged project may have mangled. The framework's reader
// asserts on invalid UTF-8 and odd names, recurses once per nesting level and
// expands entities; these functions refuse such input instead of passing it on.
namespace BinaryXml
{
// Whether `size` bytes of XML text are valid UTF-8 that the framework's reader
// takes without asserting, recursing deeply or expanding without bound: the
// check parse makes, for XML from other places (preset files) too.
bool isWellBehavedText (const char* text, size_t size);

// The element, or null when the bytes are not a well-behaved binary XML block.
std::unique_ptr<juce::XmlElement> parse (const void* data, size_t sizeInBytes);

// The element as a value tree, or an invalid tree when parse fails or the XML
// holds text, which a value tree cannot represent.
juce::ValueTree parseTree (const void* data, size_t sizeInBytes);
} // namespace BinaryXml
