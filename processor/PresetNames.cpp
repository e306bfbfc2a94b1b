#include "PresetManager.h"

namespace
{
constexpr int maxNameLength = 64;

bool isUnusableName (const juce::String& name) { return name.isEmpty() || name == "." || name == ".."; }

// Windows refuses names that end in a dot or a space.
juce::String withoutTrailingDotsAndSpaces (juce::String name)
{
    name = name.trim();
    while (name.endsWithChar ('.') || name.endsWithChar (' '))
        name = name.dropLastCharacters (1);
    return name.trim();
}

// A name beginning with a dot makes a hidden file on Linux and macOS: each leading
// dot becomes an underscore. Nothing else changes, so the name stays as long and
// cannot turn into a device name or into nothing.
juce::String withoutLeadingDots (const juce::String& name)
{
    const auto dots = name.length() - name.trimCharactersAtStart (".").length();
    return juce::String::repeatedString ("_", dots) + name.substring (dots);
}

// The integer at the start of `text` as C's atoi reads it (leading white space,
// an optional sign, digits, anything after them ignored), saturated instead of
// overflowing; 0 when there is no number.
juce::int64 readLeadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    constexpr juce::int64 limit = (juce::int64) 1 << 40;
    juce::int64 value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = juce::jmin (limit, value * 10 + (juce::int64) (*p - '0'));

    return negative ? -value : value;
}
} // namespace

bool PresetManager::isReservedWindowsName (const juce::String& upperCaseName)
{
    if (upperCaseName == "CON" || upperCaseName == "PRN" || upperCaseName == "AUX" || upperCaseName == "NUL")
        return true;

    if (! upperCaseName.startsWith ("COM") && ! upperCaseName.startsWith ("LPT"))
        return false;

    const auto number = readLeadingInteger (upperCaseName.substring (3));
    return number >= 1 && number <= 9;
}

namespace
{
// False, with the reason in `error`, for names no file can have and for the
// device names Windows reserves.
bool isAcceptableName (const juce::String& name, juce::String& error)
{
    if (isUnusableName (name))
        error = "Preset name is invalid.";
    else if (PresetManager::isReservedWindowsName (name.toUpperCase()))
        error = "Preset name is reserved on Windows.";

    return error.isEmpty();
}
} // namespace

juce::String PresetManager::sanitisePresetName (const juce::String& text, juce::String& error)
{
    error = {};
    auto name = text.trim();

    if (name.endsWithIgnoreCase (".lum"))
        name = name.dropLastCharacters (4);

    juce::String cleaned;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        const bool forbidden = c < 0x20 || juce::String ("\"*/:<>?\\|").containsChar (c);
        cleaned += forbidden ? (juce::juce_wchar) ' ' : c;
    }

    while (cleaned.contains ("  "))
        cleaned = cleaned.replace ("  ", " ");

    cleaned = withoutLeadingDots (withoutTrailingDotsAndSpaces (cleaned));

    if (! isAcceptableName (cleaned, error))
        return {};

    if (cleaned.length() > maxNameLength)
        cleaned = withoutTrailingDotsAndSpaces (cleaned.substring (0, maxNameLength));

    // The cut can leave a device name behind ("CON . . . x"); presets must stay
    // portable, so the shortened name is checked again.
    if (! isAcceptableName (cleaned, error))
        return {};

    return cleaned;
}
