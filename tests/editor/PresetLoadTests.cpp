/*
 * Tests how the editor handles presets on real files in the test HOME. splitPresetKey and
 * isFactoryPresetKey split and classify keys. scanPresetList builds the sorted presetEntries,
 * which stay as they are until the next rescan. loadPresetByKey resolves a key to a file, applies
 * it, names the current slot and flashes the name button. A file that cannot be read instead
 * leaves the slot as it was and opens a notice. stepPreset moves through the scanned list, wraps
 * at either end, and steps past presets that cannot be read. detune puts the drive at a value no
 * preset uses, so a load that did nothing is easy to tell apart.
 */
#include "PresetEditorFixture.h"

// The editor's preset list, loading by key and stepping, on real files.

TEST (EditorPresetKeys, SplitIntoFolderAndLastName)
{
    // Each case holds the key, whether it splits, and the folder and name expected afterwards.
    struct Case
    {
        const char* key;
        bool splits;
        const char* folder;
        const char* name;
    };

    // "-" marks an output left as it was.
    const Case cases[] = {
        { "Factory/Default", true, "Factory", "Default" },
        { "User/Live/Lead", true, "User", "Lead" },
        { "Default", false, "-", "-" },
        { "/Default", false, "-", "-" },
        { "User/", false, "-", "-" },
        { "User//", false, "User", "" },
    };

    for (const auto& c : cases)
    {
        juce::String folder = "-", name = "-";
        EXPECT_EQ (splitPresetKey (c.key, folder, name), c.splits) << c.key;
        EXPECT_EQ (folder, c.folder) << c.key;
        EXPECT_EQ (name, c.name) << c.key;
    }
}

TEST (EditorPresetKeys, FactoryKeysBeginWithTheFactoryFolderInAnyCase)
{
    for (const auto* key : { "Factory/Default", "factory/Lead", "FACTORY/" })
        EXPECT_TRUE (isFactoryPresetKey (key)) << key;

    // The "Factory/" prefix must start the key exactly: leading spaces, a missing slash or a
    // deeper folder do not count.
    for (const auto* key : { "Factory", " Factory/Lead", "User/Factory/Lead", "Default", "" })
        EXPECT_FALSE (isFactoryPresetKey (key)) << key;
}

class PresetLoadTest : public PresetEditorFixture
{
protected:
    // Moves the drive away from every preset used here, which marks the slot modified.
    void detune()
    {
        // No preset used in these tests has a drive of 30 dB, so after a failed load the value
        // still reads 30.
        set ("orbDriveDb", 30.0f);
        ASSERT_TRUE (processor->slotDirty[0]);
    }
};

TEST_F (PresetLoadTest, ScanSortsEveryKeyNaturallyWithoutCase)
{
    keepOnlyFactoryPresets ({ "Default", "Rat Parade", "Bass Grind" });
    for (const auto* path : { "User/Preset 10", "User/Preset 2", "user/b", "User/A", "User/Live/Lead", "Lead" })
        writePreset (presets.getChildFile (juce::String (path) + ".lum"), 5.0f);

    editor->scanPresetList();

    const auto& entries = editor->presetEntries;
    ASSERT_EQ (entries.size(), 9u);
    // The sort is natural and ignores case across whole keys. So "Lead", with no folder, falls
    // between Factory and User, "user/b" sits between User/A and User/Live, and Preset 2 comes
    // before Preset 10. displayName is the last key segment.
    const std::tuple<const char*, const char*, bool> expected[] = {
        { "Factory/Bass Grind", "Bass Grind", true }, { "Factory/Default", "Default", true },
        { "Factory/Rat Parade", "Rat Parade", true }, { "Lead", "Lead", false },
        { "User/A", "A", false },                     { "user/b", "b", false },
        { "User/Live/Lead", "Lead", false },          { "User/Preset 2", "Preset 2", false },
        { "User/Preset 10", "Preset 10", false },
    };

    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ (entries[i].key, std::get<0> (expected[i])) << i;
        EXPECT_EQ (entries[i].displayName, std::get<1> (expected[i])) << i;
        EXPECT_EQ (entries[i].isFactory, std::get<2> (expected[i])) << i;
    }
}

TEST_F (PresetLoadTest, MissingFactoryDefaultStaysListedLastAndFallsBack)
{
    keepOnlyFactoryPresets ({ "Rat Parade", "Bass Grind" });
    writePreset (userPreset ("A"), 5.0f);

    editor->scanPresetList();
    // A missing Factory/Default is still listed, placed last and marked factory, so the list
    // always offers a default.
    EXPECT_EQ (scannedKeys().joinIntoString ("|"), "Factory/Bass Grind|Factory/Rat Parade|User/A|Factory/Default");
    EXPECT_EQ (editor->presetEntries.back().displayName, "Default");
    EXPECT_TRUE (editor->presetEntries.back().isFactory);

    // Without a file for "Factory/Default", a user "Default" stands in for it...
    writePreset (userPreset ("Default"), 6.0f);
    detune();
    // The factory file is missing, so the bare name "Default" is tried and finds the user preset
    // at 6 dB. The slot's key becomes "Default".
    editor->loadPresetByKey ("Factory/Default");
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), 6.0f);
    EXPECT_EQ (currentKey(), "Default");

    // ...and with neither, nothing loads: the slot takes the first listed preset's name.
    ASSERT_TRUE (userPreset ("Default").deleteFile());
    detune();
    editor->presetFlash.setVisible (false);
    // With neither file present, nothing is applied and the drive stays at 30. The slot is named
    // after the first listed entry and the flash stays hidden.
    editor->loadPresetByKey ("Factory/Default");
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), 30.0f);
    EXPECT_EQ (currentKey(), "Factory/Bass Grind");
    EXPECT_EQ (processor->slotPresetNames[0], "Factory/Bass Grind");
    EXPECT_FALSE (editor->presetFlash.isVisible());
}

TEST_F (PresetLoadTest, LoadByKeyAppliesTheFileAndNamesTheCurrentSlot)
{
    writePreset (userPreset ("Lead"), 7.0f);
    ASSERT_TRUE (userPreset ("Folder").createDirectory());

    struct Case
    {
        const char* key;
        float drive;
        const char* shownKey;
        const char* buttonText;
    };

    const Case cases[] = {
        { "Factory/Rat Parade", 27.0f, "Factory/Rat Parade", " Rat Parade " },
        { "User/Lead", 7.0f, "User/Lead", " Lead " },
        { "  user/LEAD ", 7.0f, "user/LEAD", " LEAD " }, // keys compare without case, also on Linux
        { "Lead", 7.0f, "Lead", " Lead " },                // a bare name: the user preset first
        { "Rat Parade", 27.0f, "Rat Parade", " Rat Parade " }, // then the factory one
        { "User/Missing", 18.0f, "Factory/Default", " Default " },
        { "User/Folder", 18.0f, "Factory/Default", " Default " }, // a folder is no preset file
        { "", 18.0f, "Factory/Default", " Default " },
    };

    for (const auto& c : cases)
    {
        detune();
        editor->presetFlash.setVisible (false);

        editor->loadPresetByKey (c.key);

        EXPECT_FLOAT_EQ (get ("orbDriveDb"), c.drive) << c.key;
        EXPECT_EQ (currentKey(), c.shownKey) << c.key;
        EXPECT_EQ (processor->slotPresetNames[0], c.shownKey) << c.key;
        // Every load leaves the slot marked unmodified, even after the drive was moved to 30.
        EXPECT_FALSE (processor->slotDirty[0]) << c.key;
        EXPECT_EQ (editor->presetNameButton.getButtonText(), c.buttonText) << c.key;
        // After each load, the flash covers the name button, fading in over 50 ms and out over 300
        // ms to an alpha of 0.4.
        EXPECT_TRUE (editor->presetFlash.isVisible()) << c.key;
        EXPECT_EQ (editor->presetFlash.getBounds(), editor->presetNameButton.getBounds());
        EXPECT_EQ (editor->presetFlash.fadeInMs, 50);
        EXPECT_EQ (editor->presetFlash.fadeOutMs, 300);
        EXPECT_FLOAT_EQ (editor->presetFlash.targetAlpha, 0.4f);
        EXPECT_EQ (editor->embeddedDialogCount, 0) << c.key;
    }
}

TEST_F (PresetLoadTest, AFileThatIsNoPresetKeepsTheSlotAndSaysWhy)
{
    writePreset (userPreset ("Lead"), 7.0f);
    editor->loadPresetByKey ("User/Lead");
    set ("orbDriveDb", 30.0f);

    // An XML file with the wrong root, text that is not XML, and a blank file all fail the same
    // way.
    for (const auto* text : { "<SomethingElse/>", "not xml at all", " " })
    {
        ASSERT_TRUE (userPreset ("Broken").replaceWithText (text));
        editor->presetFlash.setVisible (false);

        editor->loadPresetByKey ("User/Broken");

        EXPECT_FLOAT_EQ (get ("orbDriveDb"), 30.0f) << text;
        EXPECT_EQ (currentKey(), "User/Lead") << text;
        EXPECT_EQ (processor->slotPresetNames[0], "User/Lead") << text;
        EXPECT_TRUE (processor->slotDirty[0]) << text;
        // The slot's baseline, converted back through the drive parameter, is still the 7 dB of
        // User/Lead. So the slot stays marked modified against the preset it really holds.
        EXPECT_FLOAT_EQ (param ("orbDriveDb").convertFrom0to1 (processor->slotBaseline[0][2]), 7.0f) << text;
        EXPECT_FALSE (editor->presetFlash.isVisible()) << text;
        EXPECT_EQ (openQuestion(), "Load Failed: \"User/Broken\" could not be loaded. The file is damaged or is not an ORB preset.");
        // "OK|" means the cancel button is hidden, so the notice has one button.
        EXPECT_EQ (openQuestionButtons(), "OK|");
        answerQuestion (true);
        EXPECT_EQ (editor->embeddedDialogCount, 0);
    }
}

TEST_F (PresetLoadTest, LoadingKeepsTheBypassWithoutTellingTheHost)
{
    struct BypassListener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            if (index == bypassIndex)
                ++changes;
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        // Set to -1 until the bypass parameter's index is read, so no change counts before then.
        int bypassIndex = -1;
        int changes = 0;
    } listener;

    listener.bypassIndex = param (ParameterIds::bypassOn).getParameterIndex();
    writePreset (userPreset ("Bypassed"), 7.0f, true);
    writePreset (userPreset ("Running"), 8.0f, false);

    for (const auto bypassOn : { true, false })
    {
        set (ParameterIds::bypassOn, bypassOn ? 1.0f : 0.0f);
        // The listener is attached only after bypass is set, so that deliberate change is not
        // counted.
        processor->addListener (&listener);
        listener.changes = 0;

        for (const auto* key : { "User/Bypassed", "User/Running" })
        {
            editor->loadPresetByKey (key);
            EXPECT_EQ (get (ParameterIds::bypassOn), bypassOn ? 1.0f : 0.0f) << key;
        }

        EXPECT_FLOAT_EQ (get ("orbDriveDb"), 8.0f);
        // Neither load touched bypass, and the drive still came from the last file, at 8 dB.
        EXPECT_EQ (listener.changes, 0);
        processor->removeListener (&listener);
    }
}

TEST_F (PresetLoadTest, StepsThroughTheScannedListAndWrapsAround)
{
    keepOnlyFactoryPresets ({ "Default", "Rat Parade" });
    writePreset (userPreset ("Preset 2"), 2.0f);
    writePreset (userPreset ("Preset 10"), 10.0f);

    // Factory/Default, Factory/Rat Parade, User/Preset 2, User/Preset 10
    const auto step = [this] (int direction)
    {
        editor->stepPreset (direction);
        return currentKey() + "@" + juce::String (juce::roundToInt (get ("orbDriveDb")));
    };

    editor->loadPresetByKey ("Factory/Default");
    EXPECT_EQ (step (+1), "Factory/Rat Parade@27");
    EXPECT_EQ (step (+1), "User/Preset 2@2");
    EXPECT_EQ (step (+1), "User/Preset 10@10");
    // Stepping forward from the last entry wraps to the first one.
    EXPECT_EQ (step (+1), "Factory/Default@18");
    EXPECT_EQ (step (-1), "User/Preset 10@10");
    EXPECT_EQ (step (-1), "User/Preset 2@2");

    // A key the list does not hold counts as the first entry.
    setCurrentKey ("User/Elsewhere");
    // A key not found counts as index 0, so +1 gives the second entry and −1 wraps to the last.
    EXPECT_EQ (step (+1), "Factory/Rat Parade@27");
    setCurrentKey ("User/Elsewhere");
    EXPECT_EQ (step (-1), "User/Preset 10@10");

    // Keys match without case and surrounding spaces.
    setCurrentKey (" user/preset 2 ");
    // " user/preset 2 " matches User/Preset 2 at index 2, so +1 goes on to User/Preset 10.
    EXPECT_EQ (step (+1), "User/Preset 10@10");
}

// Keys that differ only in letter case are listed apart, each leading to its own
// file: a lap either way passes every listed key once and ends where it began.
TEST_F (PresetLoadTest, SteppingPassesKeysDifferingOnlyInCaseOncePerLap)
{
    keepOnlyFactoryPresets ({ "Default" });
    writePreset (userPreset ("Lead"), 7.0f);
    writePreset (userPreset ("lead"), 8.0f);
    writePreset (userPreset ("Zed"), 9.0f);
    editor->scanPresetList();
    ASSERT_EQ (scannedKeys().size(), 4);

    for (const auto direction : { +1, -1 })
    {
        SCOPED_TRACE (direction);
        editor->loadPresetByKey ("Factory/Default");

        juce::StringArray lap;
        for (int step = 0; step < 4; ++step)
        {
            editor->stepPreset (direction);
            lap.add (currentKey() + "@" + juce::String (juce::roundToInt (get ("orbDriveDb"))));
        }

        // After four steps in either direction, the lap ends back on Factory/Default.
        EXPECT_EQ (lap[3], "Factory/Default@18");
        // A case-sensitive sort puts "User/Zed" before "User/lead", because capitals sort first.
        // Each of the four keys appears once, with its own file's drive.
        lap.sort (false);
        EXPECT_EQ (lap.joinIntoString ("|"), "Factory/Default@18|User/Lead@7|User/Zed@9|User/lead@8");
    }
}

TEST_F (PresetLoadTest, SteppingGoesPastAPresetThatCannotBeReadAndSaysSo)
{
    keepOnlyFactoryPresets ({ "Default", "Rat Parade" });
    ASSERT_TRUE (userPreset ("Broken").replaceWithText ("<SomethingElse/>"));
    writePreset (userPreset ("Preset"), 5.0f);
    const juce::String notice = "Load Failed: \"User/Broken\" could not be loaded. The file is damaged or is not an ORB preset.";

    // Factory/Default, Factory/Rat Parade, User/Broken, User/Preset
    editor->loadPresetByKey ("Factory/Rat Parade");
    // User/Broken cannot be read, so the step goes on to User/Preset and opens the load notice.
    editor->stepPreset (+1);
    EXPECT_EQ (currentKey(), "User/Preset");
    EXPECT_FLOAT_EQ (get ("orbDriveDb"), 5.0f);
    EXPECT_EQ (openQuestion(), notice);
    answerQuestion (true);

    // Stepping back from User/Preset passes User/Broken again, reaches Rat Parade and shows the
    // notice a second time.
    editor->stepPreset (-1);
    EXPECT_EQ (currentKey(), "Factory/Rat Parade");
    EXPECT_EQ (openQuestion(), notice);
    answerQuestion (true);
    EXPECT_EQ (editor->embeddedDialogCount, 0);
}

TEST_F (PresetLoadTest, StepsOnASingleEntryReloadIt)
{
    keepOnlyFactoryPresets ({ "Default" });
    editor->scanPresetList();
    ASSERT_EQ (scannedKeys().joinIntoString ("|"), "Factory/Default");

    for (const auto direction : { +1, -1 })
    {
        set ("orbDriveDb", 30.0f);
        // With one entry, either direction reloads it, bringing the drive back from 30 to 18.
        editor->stepPreset (direction);
        EXPECT_FLOAT_EQ (get ("orbDriveDb"), 18.0f);
        EXPECT_EQ (currentKey(), "Factory/Default");
    }
}

TEST_F (PresetLoadTest, TheListIsScannedOnceUntilSaveOrDeleteAskAgain)
{
    // The first step scans the list itself, because nothing was scanned before.
    editor->stepPreset (+1);
    ASSERT_TRUE (editor->presetEntriesScanned);
    const auto before = scannedKeys();

    writePreset (userPreset ("Later"), 5.0f);
    editor->stepPreset (+1);
    // A file written after the scan is not stepped to until scanPresetList runs again.
    EXPECT_EQ (scannedKeys(), before);

    editor->scanPresetList();
    EXPECT_TRUE (scannedKeys().contains ("User/Later"));
}

// Files copied into the library by hand: each listed key loads, steps to and
// deletes its own file, never another whose name a looser reading would match.
TEST_F (PresetLoadTest, HandCopiedPresetsLoadStepAndDeleteAsTheirOwnFiles)
{
    keepOnlyFactoryPresets ({ "Default" });
    writePreset (userPreset ("X"), 7.0f);
    // Each key is the file name minus one ".lum". So the file X.lum.lum is key User/X.lum, and the
    // names stay apart from one another.
    writePreset (userPreset ("X.lum"), 11.0f);     // X.lum.lum
    writePreset (userPreset ("X.lum.lum"), 13.0f); // X.lum.lum.lum
    writePreset (presets.getChildFile ("Loose.lum"), 5.0f);
    // Stripping the extension leaves "Spaced " with its trailing space, and no key maps back to
    // it, so the file is left out of the list.
    writePreset (userPreset ("Spaced "), 9.0f); // no key leads back to "Spaced .lum": not offered
    juce::MemoryBlock plainX;
    // A copy of User/X is kept, to show later that deleting User/X.lum left it untouched byte for
    // byte.
    ASSERT_TRUE (userPreset ("X").loadFileAsData (plainX));

    editor->scanPresetList();
    EXPECT_EQ (scannedKeys().joinIntoString ("|"), "Factory/Default|Loose|User/X|User/X.lum|User/X.lum.lum");

    const auto step = [this]
    {
        editor->stepPreset (+1);
        return currentKey() + "@" + juce::String (juce::roundToInt (get ("orbDriveDb")));
    };

    editor->loadPresetByKey ("Factory/Default");
    EXPECT_EQ (step(), "Loose@5");
    EXPECT_EQ (step(), "User/X@7");
    EXPECT_EQ (step(), "User/X.lum@11");
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " X.lum ");

    // The delete question names the exact key, and confirming removes only that key's file,
    // X.lum.lum.
    editor->promptDeletePreset();
    EXPECT_EQ (openQuestion(), "Delete Preset: Are you sure you want to permanently delete\n\"User/X.lum\"?");
    answerQuestion (true);

    EXPECT_FALSE (userPreset ("X.lum").exists());
    EXPECT_TRUE (userPreset ("X.lum.lum").existsAsFile());
    juce::MemoryBlock after;
    ASSERT_TRUE (userPreset ("X").loadFileAsData (after));
    EXPECT_EQ (after, plainX);
    // The delete also rescans the list and drops the current slot back to Factory/Default.
    EXPECT_EQ (scannedKeys().joinIntoString ("|"), "Factory/Default|Loose|User/X|User/X.lum.lum");
    EXPECT_EQ (currentKey(), "Factory/Default");
}
