#include "SlotBlob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "BinaryXml.h"
#include "PlainNumber.h"

namespace
{
const juce::Identifier paramType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

// The framework turns a value into a float when it applies the tree, with a
// reader of its own that takes "nan" and wraps long exponents. Each value is
// read here instead: an unreadable one is removed, so the parameter takes its
// default, and a readable one is stored as the number it reads as. Repeated
// attributes give repeated properties, of which the framework reads the first.
void readValues (juce::ValueTree& tree)
{
    for (auto child : tree)
    {
        while (child.hasProperty (valueProperty))
        {
            if (const auto number = PlainNumber::read (child[valueProperty].toString()))
            {
                child.setProperty (valueProperty, (double) *number, nullptr);
                break;
            }

            child.removeProperty (valueProperty, nullptr);
        }
    }
}

bool isBase64Character (juce::juce_wchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+';
}

// The byte count a text in the framework's memory-block form announces, or 0
// when the count is not 1..maxBlobBytes or the characters after the point are
// not exactly the ones that encode it. The framework's decoder trusts the count
// and sizes its buffer from it before looking at the rest.
size_t announcedByteCount (const juce::String& text)
{
    auto t = text.getCharPointer();
    if (! t.isDigit())
        return 0;

    size_t count = 0;
    for (; t.isDigit(); ++t)
    {
        count = count * 10 + (size_t) (*t - '0');
        if (count > SlotBlob::maxBlobBytes)
            return 0;
    }

    if (*t != '.')
        return 0;

    size_t characters = 0;
    for (++t; ! t.isEmpty(); ++t, ++characters)
        if (! isBase64Character (*t))
            return 0;

    return characters == (count * 8 + 5) / 6 ? count : 0;
}
} // namespace

namespace SlotBlob
{
juce::ValueTree readTree (const juce::MemoryBlock& blob)
{
    if (blob.isEmpty() || blob.getSize() > maxBlobBytes)
        return {};

    auto tree = BinaryXml::parseTree (blob.getData(), blob.getSize());
    readValues (tree);
    return tree;
}

juce::MemoryBlock writeTree (const juce::ValueTree& tree)
{
    juce::MemoryBlock blob;

    if (const auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);

    if (blob.getSize() > maxBlobBytes)
        blob.reset();

    return blob;
}

void stripPresetProperties (juce::MemoryBlock& blob)
{
    auto tree = readTree (blob);
    if (! tree.isValid())
        return;

    tree.removeProperty ("isStateA", nullptr);
    tree.removeProperty ("presetName", nullptr);

    auto stripped = writeTree (tree);
    if (! stripped.isEmpty())
        blob = std::move (stripped);
}

void decodeSlotBlob (const juce::String& text, juce::MemoryBlock& out)
{
    out.reset();

    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || trimmed.length() > maxTextChars)
        return;

    const auto count = announcedByteCount (trimmed);
    if (count == 0)
        return;

    juce::MemoryBlock decoded;
    if (decoded.fromBase64Encoding (trimmed) && decoded.getSize() == count)
        out = std::move (decoded);
}

void removeParamChildren (juce::ValueTree& tree, const juce::String& paramId)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasType (paramType) && child.getProperty (idProperty).toString() == paramId)
            tree.removeChild (i, nullptr);
    }
}

void stripSlotTree (juce::ValueTree& tree)
{
    tree.removeProperty ("isStateA", nullptr);
    tree.removeProperty ("presetName", nullptr);
    removeParamChildren (tree, ParameterIds::bypassOn);
}

bool copyParamChild (const juce::ValueTree& from, juce::ValueTree& to, const juce::String& paramId)
{
    removeParamChildren (to, paramId);

    for (const auto& child : from)
    {
        if (child.hasType (paramType) && child.getProperty (idProperty).toString() == paramId)
        {
            to.appendChild (child.createCopy(), nullptr);
            return true;
        }
    }

    return false;
}

juce::String formatBaseline (const Baseline& values)
{
    juce::StringArray texts;
    for (const auto value : values)
        texts.add (juce::String ((double) value, 9));

    return texts.joinIntoString (",");
}

Baseline parseBaseline (const juce::String& text)
{
    Baseline values {};
    if (text.isEmpty())
        return values;

    // Walks the comma-separated tokens without collecting them: a damaged text
    // may hold millions of commas, and only the first thirteen tokens count.
    size_t index = 0;
    auto start = text.getCharPointer();

    for (auto t = start;; ++t)
    {
        const auto c = *t;
        if (c != ',' && c != 0)
            continue;

        values[index] = PlainNumber::read (juce::String (start, t)).value_or (0.0f);

        if (c == 0 || ++index == values.size())
            break;

        start = t + 1;
    }

    return values;
}

bool readIntegerFlag (const juce::String& text)
{
    auto t = text.getCharPointer().findEndOfWhitespace();
    if (*t == '+' || *t == '-')
        ++t;

    for (; t.isDigit(); ++t)
        if (*t != '0')
            return true;

    return false;
}
} // namespace SlotBlob
