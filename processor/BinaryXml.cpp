#include "BinaryXml.h"

#include "Utf8.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// The mark copyXmlToBinary writes before the length and the XML text.
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

// Far beyond what this plug-in writes (two levels, a few dozen nodes), and small
// enough for the framework's recursive parser, tree copy and destructor.
constexpr int maxDepth = 32;
constexpr int maxNodes = 4096;

// The reader appends each reference to its text one character at a time, which
// takes quadratic time: a 4 MB block of them stalls it for half a minute. Keys,
// the only text that needs references, hold a few hundred at most.
constexpr int maxReferences = 16384;

// The framework's XML writer stores every non-ASCII character as a numeric
// reference, and a juce::String holds code points up to this one (UTF-8 lead
// bytes up to 0xff), so a state this plug-in wrote may hold any of them.
constexpr juce::uint64 largestStringCharacter = 0x3fffff;

bool isSpace (char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit (char c) { return c >= '0' && c <= '9'; }
bool isNameStart (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool isNameChar (char c) { return isNameStart (c) || isDigit (c) || c == '-' || c == '.'; }

// Walks XML text the way juce::XmlDocument reads it and accepts only what that
// reader and juce::ValueTree::fromXml take without asserting or going deep:
// ASCII names that are valid XML names, quoted attribute values, the five named
// and well-formed numeric character references, comments, and processing
// instructions before the root element. Document types, CDATA, other entities,
// "base64:" attributes (which the tree decodes as sized binary blocks),
// processing instructions inside the root, deep nesting and huge node or
// reference counts are refused. Everything this plug-in and the framework's XML
// writer produce passes.
class XmlTextCheck
{
public:
    XmlTextCheck (const char* text, size_t size) : p (text), end (std::find (text, text + size, '\0')) {}

    bool accept()
    {
        if (! skipMisc (Instructions::skipped) || p >= end || *p != '<' || lookingAt ("<!"))
            return false;

        return element (1);
    }

private:
    const char* p;
    const char* const end;
    int nodes = 0;
    int references = 0;

    bool lookingAt (const char* s) const
    {
        const auto length = std::strlen (s);
        return (size_t) (end - p) >= length && std::memcmp (p, s, length) == 0;
    }

    bool lookingAtIgnoringCase (const char* s) const
    {
        const auto length = std::strlen (s);
        if ((size_t) (end - p) < length)
            return false;

        for (size_t i = 0; i < length; ++i)
        {
            const auto c = p[i];
            if ((c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c) != s[i])
                return false;
        }

        return true;
    }

    bool skipPast (const char* terminator)
    {
        const auto length = std::strlen (terminator);
        const auto* found = std::search (p, end, terminator, terminator + length);
        if (found == end)
            return false;

        p = found + length;
        return true;
    }

    // Inside an element the reader skips a processing instruction, finds text,
    // steps back to read it as text, stops at the instruction and starts again:
    // "<a><?x?>b</a>" never finishes. None belongs there, so none is taken.
    enum class Instructions
    {
        skipped,
        refused
    };

    // White space, comments and processing instructions, as the reader skips them
    // between tokens; false when one of them never ends or is refused.
    bool skipMisc (Instructions instructions = Instructions::refused)
    {
        for (;;)
        {
            while (p < end && isSpace (*p))
                ++p;

            if (lookingAt ("<!--"))
            {
                p += 4;
                if (! skipPast ("-->"))
                    return false;
            }
            else if (lookingAt ("<?"))
            {
                if (instructions == Instructions::refused)
                    return false;

                p += 2;
                if (! skipPast ("?>"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    bool name (bool isAttribute)
    {
        const auto* start = p;
        if (p >= end || ! isNameStart (*p))
            return false;

        while (p < end && isNameChar (*p))
            ++p;

        // The reader would extend the name with letters of other scripts, as the locale says.
        if (p < end && (unsigned char) *p >= 0x80)
            return false;

        if (isAttribute && (size_t) (p - start) >= 7 && std::memcmp (start, "base64:", 7) == 0)
            return false;

        return ++nodes <= maxNodes;
    }

    bool element (int depth)
    {
        if (depth > maxDepth)
            return false;

        ++p; // '<'
        if (! name (false))
            return false;

        for (;;)
        {
            if (! skipMisc() || p >= end)
                return false;

            if (lookingAt ("/>"))
            {
                p += 2;
                return true;
            }

            if (*p == '>')
            {
                ++p;
                return content (depth);
            }

            if (! name (true) || ! skipMisc() || ! lookingAt ("="))
                return false;

            ++p;
            if (! skipMisc() || ! quoted())
                return false;
        }
    }

    bool quoted()
    {
        if (p >= end || (*p != '"' && *p != '\''))
            return false;

        const auto quote = *p++;

        for (;;)
        {
            if (p >= end)
                return false;

            if (*p == quote)
            {
                ++p;
                return true;
            }

            if (*p == '&')
            {
                if (! reference())
                    return false;
            }
            else
            {
                ++p;
            }
        }
    }

    bool content (int depth)
    {
        for (;;)
        {
            if (! skipMisc() || p >= end)
                return false;

            if (lookingAt ("</"))
                return skipPast (">"); // the reader does not match closing names either

            if (lookingAt ("<!"))
                return false;

            if (*p == '<')
            {
                if (! element (depth + 1))
                    return false;
            }
            else if (! text())
            {
                return false;
            }
        }
    }

    bool text()
    {
        if (++nodes > maxNodes)
            return false;

        for (;;)
        {
            if (p >= end)
                return false;

            if (lookingAt ("<!--"))
            {
                p += 4;
                if (! skipPast ("-->"))
                    return false;
            }
            else if (*p == '<')
            {
                return true;
            }
            else if (*p == '&')
            {
                if (! reference())
                    return false;
            }
            else
            {
                ++p;
            }
        }
    }

    // A reference the reader turns into one valid character. Any other name is
    // looked up up to the next ';' anywhere in the text and may be parsed as
    // markup, so it is refused.
    bool reference()
    {
        if (++references > maxReferences)
            return false;

        ++p; // '&'
        for (const auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (lookingAtIgnoringCase (named))
            {
                p += std::strlen (named);
                return true;
            }
        }

        if (! lookingAt ("#"))
            return false;

        ++p;
        const bool hex = p < end && (*p == 'x' || *p == 'X');
        if (hex)
            ++p;

        juce::uint64 code = 0;
        int digits = 0;

        for (; p < end && *p != ';'; ++p)
        {
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                                  : (isDigit (*p) ? *p - '0' : -1);
            if (digit < 0 || ++digits > (hex ? 8 : 12))
                return false;

            code = code * (hex ? 16u : 10u) + (juce::uint64) digit;
        }

        if (p >= end || digits == 0)
            return false;

        ++p; // ';'
        return code > 0 && code <= largestStringCharacter;
    }
};

bool containsText (const juce::XmlElement& element)
{
    for (const auto* child : element.getChildIterator())
        if (child->isTextElement() || containsText (*child))
            return true;

    return false;
}
} // namespace

namespace BinaryXml
{
bool isWellBehavedText (const char* text, size_t size)
{
    return size <= (size_t) std::numeric_limits<int>::max()
        && Utf8::isWellFormed (text, size)
        && XmlTextCheck (text, size).accept();
}

std::unique_ptr<juce::XmlElement> parse (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || sizeInBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic)
        return {};

    // The same text range the framework's reader takes.
    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (declaredLength <= 0)
        return {};

    const auto textLength = juce::jmin ((int) sizeInBytes - 8, declaredLength);
    if (! isWellBehavedText (bytes + 8, (size_t) textLength))
        return {};

    return juce::AudioProcessor::getXmlFromBinary (data, (int) sizeInBytes);
}

juce::ValueTree parseTree (const void* data, size_t sizeInBytes)
{
    const auto xml = parse (data, sizeInBytes);
    if (xml == nullptr || containsText (*xml))
        return {};

    return juce::ValueTree::fromXml (*xml);
}
} // namespace BinaryXml
