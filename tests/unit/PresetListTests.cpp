/*
 * Checks the list of preset keys over the whole library and how keys and files map to each other.
 * A key is a file's path relative to the library without its final .lum, the list is sorted
 * without regard to case, only names ending in .lum in exactly that case count, and
 * resolvePresetFile and keyForFile must invert each other for every listed key.
 */
#include "PresetFixture.h"

#include <unistd.h>

class PresetList : public PresetFixture
{
};

TEST_F (PresetList, ListsEveryPresetFileByKeySortedWithoutRegardToCase)
{
    const auto text = presetText ({});
    write (user ("beta.lum"), text);
    write (user ("Alpha.lum"), text);
    write (user ("Sub/gamma.lum"), text);
    write (user ("Sub/Deeper/Delta.lum"), text);
    write (library().getChildFile ("Loose.lum"), text);
    write (library().getChildFile ("Other/thing.lum"), text);
    write (user ("notes.txt"), "not a preset");
    write (user ("Backup.lum.bak"), text);
    write (user ("Shouting.LUM"), text); // file names are case-sensitive here
    // A folder whose name ends in .lum is no preset and is not listed.
    ASSERT_TRUE (user ("Folder.lum").createDirectory().wasOk());
    // A link back up the tree must not make the scan run in circles.
    ASSERT_EQ (symlink (library().getFullPathName().toRawUTF8(), user ("Sub/loop").getFullPathName().toRawUTF8()), 0);

    // Sorting ignores case, so Alpha comes before beta and Deeper before gamma; the text and
    // backup files and the .LUM file are absent, and nothing is listed twice through the link.
    const juce::StringArray expected {
        "Factory/Bass But Bigger", "Factory/Bass Grind", "Factory/Clanky Bass", "Factory/Default",
        "Factory/El Basico", "Factory/Fat Snare", "Factory/Guitar Presence", "Factory/Huge Drum Rooms",
        "Factory/Kick Click", "Factory/Kick Drum Enlarger", "Factory/Low End Mess", "Factory/Orbageddon",
        "Factory/Push Dem Mids", "Factory/Rat Parade", "Loose", "Other/thing",
        "User/Alpha", "User/beta", "User/Sub/Deeper/Delta", "User/Sub/gamma",
    };
    EXPECT_EQ (manager().getAllPresetNames(), expected);

    // Every key leads back to its own file; a bare one to a loose file of the
    // library when no user or factory preset has its name.
    for (const auto& key : expected)
        EXPECT_EQ (manager().resolvePresetFile (key), library().getChildFile (key + ".lum")) << key;
}

TEST_F (PresetList, ListsOnlyFilesTheirKeysLeadBackTo)
{
    const auto text = presetText ({});
    write (user ("Lead.lum"), text);
    write (user ("Lead.lum.lum"), text);
    write (user ("x.LUM.lum"), text);
    write (user ("a.lum.lum.lum"), text);
    write (library().getChildFile ("Loose.lum"), text);
    write (library().getChildFile ("Default.lum"), text); // shadowed by the factory "Default"
    write (user ("Spaced .lum"), text);                   // keys are trimmed: "User/Spaced" is another file

    juce::StringArray listed;
    for (const auto& key : manager().getAllPresetNames())
        if (! key.startsWith ("Factory/"))
            listed.add (key);

    // Each file ending in .lum yields one key, so Lead.lum.lum lists as User/Lead.lum; the root
    // Default.lum and Spaced .lum are left out because their keys would resolve to other files.
    EXPECT_EQ (listed, (juce::StringArray { "Loose", "User/a.lum.lum", "User/Lead", "User/Lead.lum", "User/x.LUM" }));

    struct Case
    {
        const char* key;
        juce::File file;
        const char* keyOfFile;
    };
    // The bare "Default" finds the factory preset rather than the loose file, and resolving always
    // adds .lum, so Factory/Default.lum points at a missing file that keyForFile still maps back.
    const Case cases[] = {
        { "User/Lead", user ("Lead.lum"), "User/Lead" },
        { "User/Lead.lum", user ("Lead.lum.lum"), "User/Lead.lum" },
        { "User/x.LUM", user ("x.LUM.lum"), "User/x.LUM" },
        { "User/a.lum.lum", user ("a.lum.lum.lum"), "User/a.lum.lum" },
        { "Loose", library().getChildFile ("Loose.lum"), "Loose" },
        { "Default", library().getChildFile ("Factory/Default.lum"), "Factory/Default" },
        { "Factory/Default.lum", library().getChildFile ("Factory/Default.lum.lum"), "Factory/Default.lum" }, // no such file
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (manager().resolvePresetFile (c.key), c.file) << c.key;
        EXPECT_EQ (manager().keyForFile (c.file), c.keyOfFile) << c.key;
    }
}

TEST_F (PresetList, SavedUserPresetAppearsUnderItsCleanedName)
{
    juce::String error;
    // Cleaning drops the colon, the question mark and the outer spaces, giving Big Bass; the error
    // text is not needed here.
    const auto name = PresetManager::sanitisePresetName ("  Big: Bass?  ", error);
    ASSERT_EQ (manager().saveUserPreset (name).code, PresetResult::ok);

    EXPECT_TRUE (manager().getAllPresetNames().contains ("User/Big Bass"));
    EXPECT_EQ (manager().resolvePresetFile ("User/Big Bass"), manager().getUserPresetFile (name));
}

TEST_F (PresetList, DeletedLibraryListsNothingUntilASaveRebuildsTheFolder)
{
    ASSERT_TRUE (library().deleteRecursively());
    EXPECT_TRUE (manager().getAllPresetNames().isEmpty());

    // Saving recreates the User folder but not the factory presets, so the list holds only the new
    // key.
    EXPECT_EQ (manager().saveUserPreset ("Again").code, PresetResult::ok);
    EXPECT_EQ (manager().getAllPresetNames(), juce::StringArray { "User/Again" });
}
