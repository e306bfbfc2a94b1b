#include "PresetFile.h"

#include <filesystem>

#include "BinaryXml.h"
#include "PlainNumber.h"
#include "Utf8.h"

namespace
{
constexpr juce::juce_wchar byteOrderMark = 0xfeff;

bool isRegularFile (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file (std::filesystem::u8path (file.getFullPathName().toRawUTF8()), error);
}

float loadableValue (const juce::RangedAudioParameter& parameter, const juce::XmlElement* param)
{
    const auto& range = parameter.getNormalisableRange();
    const auto value = param != nullptr && param->hasAttribute ("value")
                         ? PlainNumber::read (param->getStringAttribute ("value"))
                         : std::nullopt;

    if (! value.has_value())
        return range.convertFrom0to1 (parameter.getDefaultValue());

    return range.snapToLegalValue (juce::jlimit (range.start, range.end, *value));
}

const juce::RangedAudioParameter* findParameter (const juce::AudioProcessor& processor, const juce::String& id)
{
    for (const auto* p : processor.getParameters())
        if (const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (p))
            if (parameter->paramID == id)
                return parameter;

    return nullptr;
}
} // namespace

namespace PresetFile
{
juce::String read (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maxBytes)
        return {};

    // Bytes that are not UTF-8 are not a preset (the framework asserts on them).
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes)
        || ! Utf8::isWellFormed (static_cast<const char*> (bytes.getData()), bytes.getSize()))
        return {};

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());

    // A leading byte-order mark is skipped, as the framework's file parser skips it.
    return text.startsWithChar (byteOrderMark) ? text.substring (1) : text;
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text, const juce::String& stateType)
{
    // The framework's parser recurses once per nesting level: a small file of
    // nested tags would overflow the stack.
    if (text.isEmpty() || ! BinaryXml::isWellBehavedText (text.toRawUTF8(), text.getNumBytesAsUTF8()))
        return {};

    auto xml = juce::parseXML (text);
    if (xml == nullptr || xml->isTextElement() || xml->getTagName() != stateType)
        return {};

    return xml;
}

juce::ValueTree makeState (const juce::XmlElement& document,
                           const juce::String& stateType,
                           const juce::AudioProcessor& processor)
{
    juce::ValueTree state (stateType);

    const auto add = [&state] (const juce::RangedAudioParameter& parameter, const juce::XmlElement* param)
    {
        if (state.getChildWithProperty ("id", parameter.paramID).isValid())
            return;

        juce::ValueTree child ("PARAM");
        child.setProperty ("id", parameter.paramID, nullptr);
        child.setProperty ("value", loadableValue (parameter, param), nullptr);
        state.appendChild (child, nullptr);
    };

    // In the document's order (the first PARAM of an ID counts): presets are
    // saved in the live tree's order, so one saved after this load keeps it. The
    // tag is matched in any letter case, as the framework's matching does
    // (without the assertion it raises in debug builds on a hand-edited "param").
    for (const auto* param : document.getChildIterator())
        if (param->getTagName().equalsIgnoreCase ("PARAM"))
            if (const auto* parameter = findParameter (processor, param->getStringAttribute ("id")))
                add (*parameter, param);

    for (const auto* p : processor.getParameters())
        if (const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (p))
            add (*parameter, nullptr);

    return state;
}
} // namespace PresetFile
