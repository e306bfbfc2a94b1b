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
    ASSERT_TRUE (user ("Folder.lum").createDirectory().wasOk());
    // A link back up the tree must not make the scan run in circles.
    ASSERT_EQ (symlink (library().getFullPathName().toRawUTF8(), user ("Sub/loop").getFullPathName().toRawUTF8()), 0);

    const juce::StringArray expected {
        "Factory/Bass But Bigger", "Factory/Bass Grind", "Factory/Clanky Bass", "Factory/Default",
        "Factory/El Basico", "Factory/Fat Snare", "Factory/Guitar Presence", "Factory/Huge Drum Rooms",
        "Factory/Kick Click", "Factory/Kick Drum Enlarger", "Factory/Low End Mess", "Factory/Orbageddon",
        "Factory/Push Dem Mids", "Factory/Rat Parade", "Loose", "Other/thing",
        "User/Alpha", "User/beta", "User/Sub/Deeper/Delta", "User/Sub/gamma",
    };
    EXPECT_EQ (manager().getAllPresetNames(), expected);

    // Every key with a folder leads back to its file; a bare key means a user or factory preset.
    for (const auto& key : expected)
    {
        if (key != "Loose")
        {
            EXPECT_TRUE (manager().resolvePresetFile (key).existsAsFile()) << key;
        }
    }
    EXPECT_EQ (manager().resolvePresetFile ("Loose"), user ("Loose.lum"));
}

TEST_F (PresetList, SavedUserPresetAppearsUnderItsCleanedName)
{
    juce::String error;
    const auto name = PresetManager::sanitisePresetName ("  Big: Bass?  ", error);
    ASSERT_EQ (manager().saveUserPreset (name).code, PresetResult::ok);

    EXPECT_TRUE (manager().getAllPresetNames().contains ("User/Big Bass"));
    EXPECT_EQ (manager().resolvePresetFile ("User/Big Bass"), manager().getUserPresetFile (name));
}

TEST_F (PresetList, DeletedLibraryListsNothingUntilASaveRebuildsTheFolder)
{
    ASSERT_TRUE (library().deleteRecursively());
    EXPECT_TRUE (manager().getAllPresetNames().isEmpty());

    EXPECT_EQ (manager().saveUserPreset ("Again").code, PresetResult::ok);
    EXPECT_EQ (manager().getAllPresetNames(), juce::StringArray { "User/Again" });
}
