/*
 * Checks how the preset manager installs the factory presets embedded in the binary: each one
 * lands in the Factory folder byte for byte, text lookup ignores case, and only text whose root is
 * exactly ORBParamsV1 counts as a preset. A new process, run through the start probe on the same
 * temporary HOME, restores missing presets and Default.lum but keeps other edits, while a second
 * manager in the same process only recreates a missing Default.lum from the live parameters. The
 * last test covers installFactoryPreset's force flag and its refusal of names that lead out of the
 * Factory folder.
 */
#include "PresetFixture.h"

namespace
{
// Pairs each installed file name with its embedded resource name, in which spaces and the dot
// become underscores.
struct FactoryPreset
{
    const char* fileName;
    const char* resource;
};

// Kept in the order getFactoryPresetFileNames is expected to return, because that list is compared
// by position.
const FactoryPreset factoryPresets[] = {
    { "Bass But Bigger.lum", "Bass_But_Bigger_lum" },
    { "Bass Grind.lum", "Bass_Grind_lum" },
    { "Clanky Bass.lum", "Clanky_Bass_lum" },
    { "Default.lum", "Default_lum" },
    { "El Basico.lum", "El_Basico_lum" },
    { "Fat Snare.lum", "Fat_Snare_lum" },
    { "Guitar Presence.lum", "Guitar_Presence_lum" },
    { "Huge Drum Rooms.lum", "Huge_Drum_Rooms_lum" },
    { "Kick Click.lum", "Kick_Click_lum" },
    { "Kick Drum Enlarger.lum", "Kick_Drum_Enlarger_lum" },
    { "Low End Mess.lum", "Low_End_Mess_lum" },
    { "Orbageddon.lum", "Orbageddon_lum" },
    { "Push Dem Mids.lum", "Push_Dem_Mids_lum" },
    { "Rat Parade.lum", "Rat_Parade_lum" },
};

// Runs the plug-in once more in a new process on this test's HOME.
int startPluginInNewProcess()
{
    juce::ChildProcess child;
    // The probe's only argument becomes its HOME, and it exits with 0 only if the factory folder
    // exists once a processor has been built; failing to start gives -1.
    if (! child.start (juce::StringArray { ORB_PLUGIN_START_PROBE, OrbTest::homeFolder().getFullPathName() }))
        return -1;

    // Read before waiting so the probe's output can go into the failure message; the wait is
    // capped at 60 seconds, after which -1 is returned.
    const auto output = child.readAllProcessOutput();
    if (! child.waitForProcessToFinish (60000))
        return -1;
    if (child.getExitCode() != 0)
        ADD_FAILURE() << output;
    return (int) child.getExitCode();
}
} // namespace

class FactoryInstall : public PresetFixture
{
};

TEST_F (FactoryInstall, InstallsEveryEmbeddedPresetByteForByte)
{
    juce::StringArray expectedNames;
    for (const auto& preset : factoryPresets)
    {
        SCOPED_TRACE (preset.fileName);
        expectedNames.add (preset.fileName);
        // The fixture's processor has already installed the library, so both the file on disk and
        // the text the manager serves must equal the embedded bytes.
        EXPECT_EQ (bytes (factory (preset.fileName)), embedded (preset.resource));
        EXPECT_EQ (manager().getFactoryPresetText (preset.fileName),
                   juce::String::fromUTF8 ((const char*) embedded (preset.resource).getData(),
                                           (int) embedded (preset.resource).getSize()));
    }

    EXPECT_EQ (manager().getFactoryPresetFileNames(), expectedNames);
    EXPECT_EQ (entriesBelow (library().getChildFile ("Factory")), expectedNames);
    EXPECT_EQ (entriesBelow (library().getChildFile ("User")), juce::StringArray());
}

TEST_F (FactoryInstall, FactoryTextLookupIgnoresCaseAndKnowsOnlyPresets)
{
    EXPECT_EQ (manager().getFactoryPresetText ("dEFAULT.LUM"), manager().getFactoryPresetText ("Default.lum"));
    EXPECT_TRUE (manager().getFactoryPresetText ("Default.lum").isNotEmpty());

    // Only names of .lum resources give text: a name without its extension, other embedded
    // resources and the empty name give an empty string.
    for (const auto* name : { "Default", "PEDALS_BG.png", "JostBlack.ttf", "Missing.lum", "" })
    {
        SCOPED_TRACE (name);
        EXPECT_TRUE (manager().getFactoryPresetText (name).isEmpty());
    }
}

TEST_F (FactoryInstall, ValidPresetTextNeedsTheStateTypeAsRootExactly)
{
    EXPECT_TRUE (manager().isValidPresetText (presetText ({ { "inputGain", "1.0" } })));
    EXPECT_TRUE (manager().isValidPresetText ("<ORBParamsV1/>"));

    // An empty or bare string, an unclosed element, the root in another case, another root and a
    // prefixed root are all rejected.
    for (const auto& text : { juce::String(), juce::String ("ORBParamsV1"), juce::String ("<ORBParamsV1>"),
                              presetText ({}, "orbparamsv1"), presetText ({}, "ORBStateV1"),
                              presetText ({}, "x:ORBParamsV1") })
    {
        SCOPED_TRACE (text.toStdString());
        EXPECT_FALSE (manager().isValidPresetText (text));
    }
}

TEST_F (FactoryInstall, NextProcessStartRestoresMissingPresetsAndDefaultOnly)
{
    ASSERT_TRUE (factory ("Bass Grind.lum").deleteFile());
    // Both Default.lum and Kick Click.lum are edited, but only Default.lum is expected back in its
    // embedded form, next to the restored deleted preset.
    write (factory ("Default.lum"), presetText ({ { "orbDriveDb", "3.0" } }));
    write (factory ("Kick Click.lum"), presetText ({ { "orbFreq", "77.0" } }));
    const auto editedKickClick = bytes (factory ("Kick Click.lum"));

    ASSERT_EQ (startPluginInNewProcess(), 0);

    EXPECT_EQ (bytes (factory ("Bass Grind.lum")), embedded ("Bass_Grind_lum"));
    EXPECT_EQ (bytes (factory ("Default.lum")), embedded ("Default_lum"));
    EXPECT_EQ (bytes (factory ("Kick Click.lum")), editedKickClick);
}

TEST_F (FactoryInstall, NextProcessStartRebuildsADeletedLibrary)
{
    // The fixture's processor is destroyed before the library is deleted, so only the new process
    // acts on it.
    processor.reset();
    ASSERT_TRUE (library().deleteRecursively());

    ASSERT_EQ (startPluginInNewProcess(), 0);

    for (const auto& preset : factoryPresets)
        EXPECT_EQ (bytes (factory (preset.fileName)), embedded (preset.resource)) << preset.fileName;
    EXPECT_TRUE (library().getChildFile ("User").isDirectory());
}

TEST_F (FactoryInstall, SecondInstanceInTheSameProcessOnlyRecreatesAMissingDefault)
{
    ASSERT_TRUE (factory ("Rat Parade.lum").deleteFile());
    write (factory ("El Basico.lum"), presetText ({ { "orbAmount", "0.9" } }));
    const auto editedElBasico = bytes (factory ("El Basico.lum"));
    ASSERT_TRUE (factory ("Default.lum").deleteFile());
    set ("orbDriveDb", 30.0f);

    // Built on the same parameters, so the Default.lum it writes reflects the orbDriveDb of 30 set
    // just above.
    PresetManager second (processor->parameters, "lumora", "ORB", nullptr, nullptr, {});

    EXPECT_FALSE (factory ("Rat Parade.lum").exists());
    EXPECT_EQ (bytes (factory ("El Basico.lum")), editedElBasico);

    // Default.lum now holds the live state, written by the manager itself.
    const auto recreated = factory ("Default.lum").loadFileAsString();
    EXPECT_TRUE (recreated.contains ("<PARAM id=\"orbDriveDb\" value=\"30.0\"/>")) << recreated;
    EXPECT_NE (bytes (factory ("Default.lum")), embedded ("Default_lum"));

    // A present Default.lum, edited or not, is left alone by later instances.
    const auto before = bytes (factory ("Default.lum"));
    set ("orbDriveDb", 5.0f);
    PresetManager third (processor->parameters, "lumora", "ORB", nullptr, nullptr, {});
    EXPECT_EQ (bytes (factory ("Default.lum")), before);
}

TEST_F (FactoryInstall, InstallingOnePresetRespectsForceAndStaysInTheFactoryFolder)
{
    const auto text = presetText ({ { "orbFreq", "100.0" } });
    const auto before = bytes (factory ("Orbageddon.lum"));

    // Without force an existing file is left unchanged, yet the call still reports true.
    EXPECT_TRUE (manager().installFactoryPreset ("Orbageddon.lum", text, false));
    EXPECT_EQ (bytes (factory ("Orbageddon.lum")), before);

    EXPECT_TRUE (manager().installFactoryPreset ("Orbageddon.lum", text, true));
    EXPECT_EQ (factory ("Orbageddon.lum").loadFileAsString(), text);

    EXPECT_TRUE (manager().installFactoryPreset ("Sub/New.lum", text, false));
    EXPECT_EQ (factory ("Sub/New.lum").loadFileAsString(), text);

    // Empty text is refused even with force, and no file is created.
    EXPECT_FALSE (manager().installFactoryPreset ("Empty.lum", {}, true));
    EXPECT_FALSE (factory ("Empty.lum").exists());

    // Names that lead out of the factory folder are refused before anything is written.
    const auto outside = OrbTest::homeFolder().getChildFile ("outside.lum");
    for (const auto& name : { juce::String ("../User/Escaped.lum"), juce::String ("../../Escaped.lum"),
                              outside.getFullPathName() })
    {
        SCOPED_TRACE (name.toStdString());
        EXPECT_FALSE (manager().installFactoryPreset (name, text, true));
    }
    EXPECT_FALSE (user ("Escaped.lum").exists());
    EXPECT_FALSE (library().getChildFile ("Escaped.lum").exists());
    EXPECT_FALSE (outside.exists());
    // No file may appear anywhere under the temporary HOME outside the library.
    EXPECT_EQ (filesOutsideLibrary(), juce::StringArray());

    // A folder in the way is not replaced.
    write (factory ("Folder.lum/inside.txt"), "keep me");
    EXPECT_FALSE (manager().installFactoryPreset ("Folder.lum", text, true));
    EXPECT_EQ (factory ("Folder.lum/inside.txt").loadFileAsString(), "keep me");
    // A refused install must leave no entry with _temp in its name anywhere in the library.
    EXPECT_FALSE (entriesBelow (library()).joinIntoString ("|").contains ("_temp"));
}
