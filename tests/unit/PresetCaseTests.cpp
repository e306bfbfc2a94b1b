#include "PresetFixture.h"

// Keys compare without letter case, so on a file system that keeps case apart a
// key or name finds the file whose name differs from it only in case.
class PresetCase : public PresetFixture
{
protected:
    static juce::File inLibrary (const juce::String& relativePath) { return library().getChildFile (relativePath); }
};

TEST_F (PresetCase, KeysAndNamesFindFilesWhateverTheirLetterCase)
{
    write (user ("Lead.lum"), presetText ({}));
    write (user ("Live/Bass.lum"), presetText ({}));
    write (user ("~Tilde.lum"), presetText ({}));

    const std::pair<const char*, const char*> keys[] = {
        { "User/lead", "User/Lead.lum" },
        { " user/LEAD.lum ", "User/LEAD.lum.lum" }, // the extension is only ever added, never cut
        { "lead", "User/Lead.lum" },
        { "USER/live/bass", "User/Live/Bass.lum" },
        { "factory/rat parade", "Factory/Rat Parade.lum" },
        { "rat parade", "Factory/Rat Parade.lum" },
        { "~tilde", "User/~Tilde.lum" },
        { "user/nothing", "User/nothing.lum" },    // a new file in the existing folder
        { "Other/Lead", "Other/Lead.lum" },        // no such folder: the key as it is
        { "User/../../lead", "../lead.lum" },      // outside the library nothing is searched
    };

    for (const auto& [key, relativeFile] : keys)
        EXPECT_EQ (manager().resolvePresetFile (key), inLibrary (relativeFile)) << key;

    const std::pair<const char*, const char*> names[] = {
        { "lead", "User/Lead.lum" },
        { "LIVE/bass", "User/Live/Bass.lum" },
        { "New", "User/New.lum" },
    };

    for (const auto& [name, relativeFile] : names)
        EXPECT_EQ (manager().getUserPresetFile (name), inLibrary (relativeFile)) << name;
}

TEST_F (PresetCase, AnExactNameWinsOverOneDifferingOnlyInCase)
{
    write (user ("Lead.lum"), presetText ({}));
    write (user ("LEAD.lum"), presetText ({}));

    EXPECT_EQ (manager().resolvePresetFile ("User/LEAD"), user ("LEAD.lum"));
    EXPECT_EQ (manager().resolvePresetFile ("User/Lead"), user ("Lead.lum"));
    EXPECT_EQ (manager().getUserPresetFile ("LEAD"), user ("LEAD.lum"));
}

// The listing takes ".lum" in exactly that case, so the lookup without case does too:
// "Lead.LUM" is never the file of a key or a name.
TEST_F (PresetCase, AFileWithADifferentlyCasedExtensionIsNoPresetOfAnyKey)
{
    write (user ("Lead.LUM"), presetText ({}));
    write (user ("Live/Bass.Lum"), presetText ({}));

    const std::pair<const char*, const char*> keys[] = {
        { "User/Lead", "User/Lead.lum" },
        { "user/lead", "User/lead.lum" },
        { "Lead", "User/Lead.lum" },
        { "User/Live/Bass", "User/Live/Bass.lum" },
    };

    for (const auto& [key, relativeFile] : keys)
        EXPECT_EQ (manager().resolvePresetFile (key), inLibrary (relativeFile)) << key;

    EXPECT_EQ (manager().getUserPresetFile ("Lead"), inLibrary ("User/Lead.lum"));
    EXPECT_EQ (manager().getUserPresetFile ("live/bass"), inLibrary ("User/Live/bass.lum"));
}

TEST_F (PresetCase, SavingANameDifferingInCaseOverwritesTheExistingPreset)
{
    write (user ("Lead.lum"), presetText ({ { "orbDriveDb", "3.0" } }));
    set ("orbDriveDb", 9.0f);

    EXPECT_TRUE (manager().saveUserPreset ("lead").wasOk());
    EXPECT_EQ (entriesBelow (library().getChildFile ("User")), juce::StringArray { "Lead.lum" });

    set ("orbDriveDb", 1.0f);
    EXPECT_TRUE (manager().loadPresetFile (manager().resolvePresetFile ("User/LEAD")));
    EXPECT_EQ (get ("orbDriveDb"), 9.0f);
}
