#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Reading preset documents: what the preset manager accepts from disk and the
// state it hands the parameters in return.
namespace PresetFile
{
// Presets are a few hundred bytes; a larger file is not read at all.
inline constexpr juce::int64 maxBytes = 1 << 20;

// The text of a regular file no larger than maxBytes, without a leading
// byte-order mark; empty for anything else (missing, a folder, a pipe or device
// that could block, a huge file, bytes that are not UTF-8).
juce::String read (const juce::File& file);

// The document's root element when `text` is well-behaved XML (BinaryXml's
// check) whose root tag is exactly `stateType`, letter case included; null otherwise.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text, const juce::String& stateType);

// A complete parameter state of `stateType` with one PARAM per parameter of
// `processor`: the document's value snapped into the parameter's range, or the
// parameter's default where the document has no usable value (no PARAM, no
// value, text that is not a number, or a non-finite number). The PARAMs come in
// the document's order, then those it lacks in the processor's order.
juce::ValueTree makeState (const juce::XmlElement& document,
                           const juce::String& stateType,
                           const juce::AudioProcessor& processor);
} // namespace PresetFile
