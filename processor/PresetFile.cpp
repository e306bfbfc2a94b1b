#include "PresetFile.h"

#include <cmath>
#include <filesystem>

#include "BinaryXml.h"

namespace
{
bool isRegularFile (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file (std::filesystem::u8path (file.getFullPathName().toRawUTF8()), error);
}

// The whole text must be one finite decimal number (surrounding spaces allowed);
// "nan", "inf", "1e999" and "12abc" are not values.
bool readNumber (const juce::String& text, double& result)
{
    const auto start = text.getCharPointer().findEndOfWhitespace();
    auto end = start;
    const auto value = juce::CharacterFunctions::readDoubleValue (end);

    if (! juce::String (start, end).containsAnyOf ("0123456789") || ! end.findEndOfWhitespace().isEmpty()
        || ! std::isfinite (value))
        return false;

    result = value;
    return true;
}

float loadableValue (const juce::RangedAudioParameter& parameter, const juce::XmlElement* param)
{
    const auto& range = parameter.getNormalisableRange();
    double value = 0.0;

    if (param == nullptr || ! param->hasAttribute ("value") || ! readNumber (param->getStringAttribute ("value"), value))
        return range.convertFrom0to1 (parameter.getDefaultValue());

    return range.snapToLegalValue ((float) juce::jlimit ((double) range.start, (double) range.end, value));
}

const juce::XmlElement* findParam (const juce::XmlElement& document, const juce::String& id)
{
    for (auto* param : document.getChildWithTagNameIterator ("PARAM"))
        if (param->getStringAttribute ("id") == id)
            return param;

    return nullptr;
}
} // namespace

namespace PresetFile
{
juce::String read (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maxBytes)
        return {};

    return file.loadFileAsString();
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

    for (auto* p : processor.getParameters())
    {
        if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            juce::ValueTree param ("PARAM");
            param.setProperty ("id", parameter->paramID, nullptr);
            param.setProperty ("value", loadableValue (*parameter, findParam (document, parameter->paramID)), nullptr);
            state.appendChild (param, nullptr);
        }
    }

    return state;
}
} // namespace PresetFile
