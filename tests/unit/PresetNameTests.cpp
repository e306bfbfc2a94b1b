/*
 * Tests the preset naming rules: how sanitisePresetName cleans typed names and which message it
 * sets, how isReservedWindowsName matches device names, and how resolvePresetFile and
 * getUserPresetFile turn a key into a file below the library. Each table is walked under
 * SCOPED_TRACE so a failure names the input that caused it.
 */
#include "PresetFixture.h"

namespace
{
const juce::String invalid = "Preset name is invalid.";
const juce::String reserved = "Preset name is reserved on Windows.";

const juce::String eAcute = juce::CharPointer_UTF8 ("\xc3\xa9");

juce::String repeated (const juce::String& piece, int times) { return juce::String::repeatedString (piece, times); }
} // namespace

TEST (PresetNames, SanitiseCleansTypedNamesOrSaysWhyItCannot)
{
    struct Case
    {
        juce::String typed, cleaned, error;
    };
    // The length rows show that the cut to 64 counts characters, not bytes, so seventy eAcute keep
    // sixty-four, and that dots and spaces exposed by the cut are trimmed: 62 a's followed by "
    // .b" are cut to 62 a's plus " ." and trimmed back to the 62 a's.
    const Case cases[] = {
        { " My:Preset?.lum ", "My Preset", {} },
        { "a  b...", "a b", {} },
        { "Lead.LUM", "Lead", {} },
        { "Tab\there\x01", "Tab here", {} },
        { "x\"y*z/w\\v|u<t>s", "x y z w v u t s", {} },
        { "  spaced   out  ", "spaced out", {} },
        { "Name. . .", "Name", {} },
        { "COM10", "COM10", {} },
        { "COMX", "COMX", {} },
        { "Console", "Console", {} },
        { juce::CharPointer_UTF8 ("D\xc3\xa9j\xc3\xa0 vu"), juce::CharPointer_UTF8 ("D\xc3\xa9j\xc3\xa0 vu"), {} },
        { repeated ("a", 70), repeated ("a", 64), {} },
        { repeated ("a", 62) + " .b" + repeated ("c", 10), repeated ("a", 62), {} },
        { repeated (eAcute, 70), repeated (eAcute, 64), {} },
        { "con", {}, reserved },
        { "Lpt9.lum", {}, reserved },
        { "com01", {}, reserved },
        { " NUL ", {}, reserved },
        { "COM1" + repeated (" .", 30) + "x", {}, reserved }, // the number is read as atoi reads it
        { "COM" + repeated ("0", 70) + "1", {}, reserved },   // checked whole, before the cut to 64 characters
        { "CON" + repeated (" .", 31) + "x", {}, reserved },  // and again after the cut
        { "...", {}, invalid },
        { "", {}, invalid },
        { "   ", {}, invalid },
        { "?*:", {}, invalid },
        { ".lum", {}, invalid },
        { ". .", {}, invalid },
        // A leading dot would hide the file: it becomes an underscore, so the name
        // keeps its length and never turns into a device name or into nothing.
        { ".hidden", "_hidden", {} },
        { "../x", "__ x", {} },
        { ". dot", "_ dot", {} },
        { "?.x", "_x", {} },
        { "...x...", "___x", {} },
        { ".CON", "_CON", {} },
        { "." + repeated ("a", 70), "_" + repeated ("a", 63), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.toStdString());
        // Seeded with a non-empty value so the check below proves a successful clean empties the
        // error rather than leaving it as it was.
        juce::String error = "stale";
        EXPECT_EQ (PresetManager::sanitisePresetName (c.typed, error), c.cleaned);
        EXPECT_EQ (error, c.error);
    }
}

TEST (PresetNames, ReservedWindowsNamesReadTheNumberTheWayAtoiDoes)
{
    struct Case
    {
        const char* upperCaseName;
        bool isReserved;
    };
    // Only upper-case input matches, so "con" is not reserved here. The suffix counts when atoi
    // reads 1 to 9 from it, which allows leading zeros, a space, a plus sign or trailing letters;
    // 0, 10, a minus sign, no digits and the twenty-digit row are not reserved.
    const Case cases[] = {
        { "CON", true },   { "PRN", true },    { "AUX", true },    { "NUL", true },     { "COM1", true },
        { "LPT9", true },  { "COM01", true },  { "COM3X", true },  { "COM 1", true },   { "LPT+5", true },
        { "COM0", false }, { "COM10", false }, { "COMX", false },  { "COM", false },    { "COM-1", false },
        { "LPT", false },  { "CONX", false },  { "NULL", false },  { "", false },       { "con", false },
        { "COM99999999999999999999", false },  { "XCOM1", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.upperCaseName);
        EXPECT_EQ (PresetManager::isReservedWindowsName (c.upperCaseName), c.isReserved);
    }
}

class PresetKeys : public PresetFixture
{
};

TEST_F (PresetKeys, ResolveFindsUserFilesFirstThenFactoryFilesThenTheUserPath)
{
    write (user ("Mine.lum"), presetText ({}));
    write (user ("Sub/Deep.lum"), presetText ({}));
    write (factory ("~Tilde.lum"), presetText ({}));

    struct Case
    {
        juce::String key, relativeFile;
    };
    // A key without a folder prefix is looked up in User, then in Factory, and otherwise falls
    // back to a User path. A leading Factory or User segment fixes the folder, backslashes count
    // as slashes, and surrounding spaces are trimmed; any other first segment is kept as a folder
    // directly under the library.
    const Case cases[] = {
        { "Default", "Factory/Default.lum" },
        { "  Default.lum ", "User/Default.lum.lum" }, // the extension is only ever added, never cut
        { "Factory/Default", "Factory/Default.lum" },
        { "Factory/Default.lum", "Factory/Default.lum.lum" },
        { "Factory\\Default", "Factory/Default.lum" },
        { "Mine", "User/Mine.lum" },
        { "User/Mine", "User/Mine.lum" },
        { "User/Sub/Deep", "User/Sub/Deep.lum" },
        { "Nothing", "User/Nothing.lum" },
        { "User/Nothing", "User/Nothing.lum" },
        { "Default.LUM", "User/Default.LUM.lum" },
        { "Loose/Name", "Loose/Name.lum" },
        { "~Lead", "User/~Lead.lum" }, // a name, not a home folder
        { "User/~Lead", "User/~Lead.lum" },
        { "~Tilde", "Factory/~Tilde.lum" },
        { "Factory/~Tilde", "Factory/~Tilde.lum" },
        { "~/Lead", "~/Lead.lum" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.toStdString());
        // Each expected file is built from the library's path as text, so a resolved key that left
        // the library could not compare equal.
        EXPECT_EQ (manager().resolvePresetFile (c.key), juce::File (library().getFullPathName() + "/" + c.relativeFile));
    }

    // A user preset of the same name takes precedence over the factory one.
    write (user ("Default.lum"), presetText ({}));
    EXPECT_EQ (manager().resolvePresetFile ("Default"), user ("Default.lum"));
    EXPECT_EQ (manager().resolvePresetFile ("Factory/Default"), factory ("Default.lum"));
}

TEST_F (PresetKeys, UserPresetFileIsTheTrimmedNameInTheUserFolder)
{
    // Unlike saveUserPreset, this only maps a name to a path: separators become subfolders and
    // nothing but the surrounding spaces is removed.
    EXPECT_EQ (manager().getUserPresetFile ("  Lead "), user ("Lead.lum"));
    EXPECT_EQ (manager().getUserPresetFile ("Sub/Lead"), user ("Sub/Lead.lum"));
    EXPECT_EQ (manager().getUserPresetFile ("Sub\\Lead"), user ("Sub/Lead.lum"));
    EXPECT_EQ (manager().getUserPresetFile (" ~Lead"), user ("~Lead.lum"));
    EXPECT_EQ (manager().getUserPresetFile ("~/Lead"), user ("~/Lead.lum"));
}
