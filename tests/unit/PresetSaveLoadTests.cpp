/*
 * Exercises the preset manager's save and load paths against the processor. The loading fixture
 * records each key passed to onPresetLoaded and counts parameter changes made while
 * stateSwapInProgress and stateLoading are not both raised, so tests can show that a load replaces
 * values under those flags and lowers them before reporting. Other groups cover tolerant reading
 * of odd values and foreign files, refusal of unusable files without side effects, slot names and
 * baselines, the saved XML layout and PARAM order, refused names, and failed saves that leave
 * existing files untouched.
 */
#include "PresetFixture.h"

#include "HangWatchdog.h"

#include <map>
#include <sys/stat.h>

namespace
{
// Pairs a parameter id with a plain, unnormalised value as the set and get helpers use it.
struct Value
{
    const char* id;
    float plain;
};

// A legal value away from the default for every parameter, bypassOn included.
const Value nonDefaults[] = {
    { "bypassOn", 1.0f },      { "inputGain", 3.25f },    { "outputGain", -4.59f },  { "orbDriveDb", 29.89f },
    { "orbFreq", 4239.0f },    { "orbAmount", 0.418f },   { "limiterButton", 2.0f }, { "channelMode", 1.0f },
    { "hpfHz", 45.0f },        { "lpfHz", 17500.0f },     { "filterButton", 1.0f },  { "wetPolarity", 1.0f },
    { "msDelayForPhase", 0.12f }, { "globalMix", 96.0f },
};
} // namespace

// Records what the manager reports and what the processor's flags were meanwhile.
class PresetLoading : public PresetFixture, private juce::AudioProcessorValueTreeState::Listener
{
protected:
    // Keys passed to onPresetLoaded in call order, left empty by refused or throwing loads.
    juce::StringArray loadedKeys;
    // Counts parameterChanged calls for the fourteen listened ids.
    int changesSeen = 0;
    // The subset of calls that arrived while either flag was down, which a load must keep at zero.
    int changesWithFlagsDown = 0;

    // The load callback checks that both flags are already down when a load is reported, and every
    // id in nonDefaults gets this fixture as a listener.
    void SetUp() override
    {
        manager().onPresetLoaded = [this] (const juce::String& key)
        {
            EXPECT_FALSE (processor->stateSwapInProgress.load());
            EXPECT_FALSE (processor->stateLoading.load());
            loadedKeys.add (key);
        };
        for (const auto& v : nonDefaults)
            processor->parameters.addParameterListener (v.id, this);
    }

    // Removes the same listeners so none outlives the fixture.
    void TearDown() override
    {
        for (const auto& v : nonDefaults)
            processor->parameters.removeParameterListener (v.id, this);
    }

    void setNonDefaults()
    {
        for (const auto& v : nonDefaults)
            set (v.id, v.plain);
    }

    // Reads plain values of the listed parameters, so two maps compare equal only when every id
    // matches.
    std::map<juce::String, float> currentValues()
    {
        std::map<juce::String, float> values;
        for (const auto& v : nonDefaults)
            values[v.id] = get (v.id);
        return values;
    }

    // Optional hook run after the counters are updated on each change, which a test uses to make
    // the change itself throw.
    std::function<void (const juce::String&, float)> onParameterChanged;

private:
    void parameterChanged (const juce::String& id, float value) override
    {
        ++changesSeen;
        // Counted when either flag is down, so only a change made with both raised goes uncounted.
        if (! processor->stateSwapInProgress.load() || ! processor->stateLoading.load())
            ++changesWithFlagsDown;
        if (onParameterChanged)
            onParameterChanged (id, value);
    }
};

TEST_F (PresetLoading, SaveAndLoadRoundTripEveryParameterExactly)
{
    setNonDefaults();
    const auto saved = currentValues();

    ASSERT_EQ (manager().saveUserPreset ("Round Trip").code, PresetResult::ok);
    // Loading the factory default moves every listed value back, as the next check confirms, and
    // also reports Factory/Default, which is why loadedKeys starts with it.
    ASSERT_TRUE (manager().loadDefaultPreset());
    ASSERT_NE (currentValues(), saved);
    // Zeroed after the default load so only changes from the user preset are counted.
    changesSeen = changesWithFlagsDown = 0;

    manager().loadPresetFile (user ("Round Trip.lum"));

    EXPECT_EQ (currentValues(), saved);
    EXPECT_EQ (get ("bypassOn"), 1.0f);
    EXPECT_EQ (loadedKeys, (juce::StringArray { "Factory/Default", "User/Round Trip" }));
    // Fourteen is one notification for each listened parameter, each of which differs from its
    // default.
    EXPECT_EQ (changesSeen, 14);
    EXPECT_EQ (changesWithFlagsDown, 0);
}

TEST_F (PresetLoading, FlagsComeDownEvenWhenTheReplacementThrows)
{
    write (user ("Lead.lum"), presetText ({ { "orbDriveDb", "33.0" } }));
    // Each parameter change now throws out of the listener, interrupting the load partway through
    // replacing values.
    onParameterChanged = [] (const juce::String&, float) { throw std::runtime_error ("listener failed"); };

    EXPECT_THROW (manager().loadPresetFile (user ("Lead.lum")), std::runtime_error);

    // Both flags must come down on the exception path, and loadedKeys staying empty shows no load
    // was reported.
    EXPECT_FALSE (processor->stateSwapInProgress.load());
    EXPECT_FALSE (processor->stateLoading.load());
    EXPECT_TRUE (loadedKeys.isEmpty());
}

TEST_F (PresetLoading, UnusableValuesLoadAsDefaultsAndOthersSnapIntoRange)
{
    setNonDefaults();
    write (user ("Odd.lum"), presetText ({
                                 { "bypassOn", "0.7" },             // snaps to on
                                 { "inputGain", "-100" },           // below the range
                                 { "outputGain", "nan" },           // not finite: default
                                 { "orbDriveDb", "inf" },           // not finite: default
                                 { "orbFreq", "1000.4" },           // off the 1 Hz grid
                                 { "orbAmount", "12abc" },          // not a number: default
                                 { "limiterButton", "7" },          // beyond the last choice
                                 { "channelMode", " 1.0 " },        // surrounding spaces are fine
                                 { "hpfHz", "50000" },              // above the range
                                 { "lpfHz", "1e999" },              // overflows: default
                                 { "filterButton", "" },            // empty: default
                                 { "msDelayForPhase", "+1.5e0" },   // number formats are free
                                 { "globalMix", "0.500" },
                                 { "unknownParameter", "3" },       // ignored
                             }));             // wetPolarity has no PARAM: default

    manager().loadPresetFile (user ("Odd.lum"));

    // Traced from the file: inputGain -100 clamps to -30 and hpfHz 50000 to 20000, limiterButton 7
    // clamps to its last choice 2, bypassOn 0.7 snaps to 1, orbFreq 1000.4 rounds to 1000, and
    // unusable texts fall back to defaults such as 0 for outputGain and 18 for orbDriveDb.
    const Value expected[] = {
        { "bypassOn", 1.0f },        { "inputGain", -30.0f },  { "outputGain", 0.0f },      { "orbDriveDb", 18.0f },
        { "orbFreq", 1000.0f },      { "orbAmount", 0.5f },    { "limiterButton", 2.0f },   { "channelMode", 1.0f },
        { "hpfHz", 20000.0f },       { "lpfHz", 20000.0f },    { "filterButton", 0.0f },    { "wetPolarity", 0.0f },
        { "msDelayForPhase", 1.5f }, { "globalMix", 0.5f },
    };
    for (const auto& e : expected)
        EXPECT_NEAR (get (e.id), e.plain, 1.0e-4f) << e.id;
    EXPECT_EQ (loadedKeys, juce::StringArray { "User/Odd" });
    // Every parameter, not only the listed ones, must be finite after the load.
    for (auto* p : processor->getParameters())
        EXPECT_TRUE (std::isfinite (p->getValue()));
}

TEST_F (PresetLoading, FilesOfOtherEditorsLoadAsTheFrameworkReadsThemWithoutItsFaults)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        float drive, input; // orbDriveDb and inputGain once loaded
    };
    // Every document loads orbDriveDb at 3; inputGain reads 2 in the first two cases, while the
    // exponent too large for an int counts as unusable and inputGain falls back to its default of
    // 0.
    const Case cases[] = {
        { "byte-order mark", "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ORBParamsV1>"
                             "<PARAM id=\"orbDriveDb\" value=\"3.0\"/><PARAM id=\"inputGain\" value=\"2\"/></ORBParamsV1>",
          3.0f, 2.0f },
        { "lower-case param tags", "<ORBParamsV1><param id=\"orbDriveDb\" value=\"3.0\"/><Param id=\"inputGain\" "
                                   "value=\"2\"/></ORBParamsV1>",
          3.0f, 2.0f },
        // The framework wrapped the exponent round and loaded 10 dB.
        { "an exponent beyond an int", "<ORBParamsV1><PARAM id=\"orbDriveDb\" value=\"3.0\"/><PARAM id=\"inputGain\" "
                                       "value=\"1e4294967297\"/></ORBParamsV1>",
          3.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Resetting to non-default values before each case makes the globalMix check show a reset
        // from 96 rather than a value left alone.
        setNonDefaults();
        ASSERT_TRUE (user ("Other.lum").replaceWithData (c.bytes.data(), c.bytes.size()));
        loadedKeys.clear();

        manager().loadPresetFile (user ("Other.lum"));

        EXPECT_EQ (get ("orbDriveDb"), c.drive);
        EXPECT_EQ (get ("inputGain"), c.input);
        EXPECT_EQ (get ("globalMix"), 100.0f); // a parameter the file lacks takes its default
        EXPECT_EQ (loadedKeys, juce::StringArray { "User/Other" });
    }
}

TEST_F (PresetLoading, DocumentWithoutParamsLoadsEveryDefault)
{
    setNonDefaults();
    // The root holds text and an OTHER element with PARAM-like attributes; only PARAM children set
    // values, so every parameter takes its default.
    write (user ("Bare.lum"), "<ORBParamsV1>some text<OTHER id=\"orbDriveDb\" value=\"3\"/></ORBParamsV1>");

    manager().loadPresetFile (user ("Bare.lum"));

    for (auto* p : processor->getParameters())
        EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (50);
    EXPECT_EQ (loadedKeys, juce::StringArray { "User/Bare" });
}

TEST_F (PresetLoading, BadFilesChangeNothingAndReportNothing)
{
    setNonDefaults();
    const auto before = currentValues();
    const auto valid = presetText ({ { "orbDriveDb", "3.0" } });

    write (user ("NotXml.lum"), "this is not xml");
    write (user ("WrongRoot.lum"), presetText ({ { "orbDriveDb", "3.0" } }, "ORBStateV1"));
    write (user ("WrongCase.lum"), presetText ({ { "orbDriveDb", "3.0" } }, "orbParamsV1"));
    // Half of a valid document, so the root element is never closed.
    write (user ("Cut.lum"), valid.substring (0, valid.length() / 2));
    ASSERT_TRUE (user ("Empty.lum").create().wasOk());
    // Twenty thousand unclosed nested elements, deep enough to test how far parsing recurses.
    write (user ("Nested.lum"), "<ORBParamsV1>" + juce::String::repeatedString ("<a>", 20000)); // the parser recurses
    ASSERT_TRUE (user ("Folder.lum").createDirectory().wasOk());
    // 23 is the literal's length, with the escaped character counted as one byte.
    ASSERT_TRUE (user ("Latin1.lum").replaceWithData ("<ORBParamsV1 name=\"\xE9\"/>", 23));
    // Valid presets but for one character's encoding.
    const auto writeNamed = [&valid] (const juce::File& file, const std::string& nameBytes)
    {
        auto text = valid.toStdString();
        // 12 is the length of "<ORBParamsV1", so the attribute goes right after the tag name.
        text.insert (text.find ("<ORBParamsV1") + 12, " name=\"" + nameBytes + "\"");
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));
    };
    writeNamed (user ("Surrogate.lum"), "\xed\xa0\x80");
    writeNamed (user ("Overlong.lum"), "\xc1\xbf");
    writeNamed (user ("Continuation.lum"), "\xc3\x28");
    const auto padded = [&valid] (int bytes)
    { return valid.replace ("</ORBParamsV1>", juce::String::repeatedString ("<!-- padding -->", bytes / 16) + "</ORBParamsV1>"); };
    // padded divides its byte count by the 16-byte comment: 2 << 20 gives 131072 comments, about 2
    // MiB, which is refused, while 64 << 10 gives 4096, about 64 KiB, which loads later.
    write (user ("Huge.lum"), padded (2 << 20));
    write (user ("Padded.lum"), padded (64 << 10));
    // A named pipe blocks a reader until a writer opens it, so a load that tried to read it would
    // stall without the watchdog.
    ASSERT_EQ (mkfifo (user ("Pipe.lum").getFullPathName().toRawUTF8(), 0600), 0);
    const std::string instruction = "<ORBParamsV1><?x?>a</ORBParamsV1>\n"; // the framework's reader never returns
    ASSERT_TRUE (user ("Instruction.lum").replaceWithData (instruction.data(), instruction.size()));

    HangWatchdog watchdog;
    // Each load runs under the watchdog, so a hang fails the test with the file's name instead of
    // stalling the run.
    for (const auto& name : { "NotXml", "WrongRoot", "WrongCase", "Cut", "Empty", "Nested", "Folder", "Latin1", "Surrogate",
                              "Overlong", "Continuation", "Huge", "Pipe", "Instruction", "Missing" })
    {
        SCOPED_TRACE (name);
        watchdog.run (name, [&] { manager().loadPresetFile (user (juce::String (name) + ".lum")); });
        EXPECT_EQ (currentValues(), before);
    }
    // An empty juce::File is also refused without a report.
    manager().loadPresetFile (juce::File());

    EXPECT_TRUE (loadedKeys.isEmpty());
    EXPECT_FALSE (processor->stateSwapInProgress.load());
    EXPECT_FALSE (processor->stateLoading.load());

    // The same document with less padding is a preset like any other.
    manager().loadPresetFile (user ("Padded.lum"));
    EXPECT_EQ (get ("orbDriveDb"), 3.0f);
    EXPECT_EQ (loadedKeys, juce::StringArray { "User/Padded" });
}

TEST_F (PresetLoading, DefaultPresetIsReportedMissingWhenItIsNotAFile)
{
    // A directory in place of the default file makes loadDefaultPreset return false without
    // reporting a load.
    ASSERT_TRUE (factory ("Default.lum").deleteFile());
    ASSERT_TRUE (factory ("Default.lum").createDirectory().wasOk());
    EXPECT_FALSE (manager().loadDefaultPreset());
    EXPECT_TRUE (loadedKeys.isEmpty());
}

//==============================================================================
class PresetProcessor : public PresetFixture
{
};

TEST_F (PresetProcessor, StartsOnTheFactoryDefaultWithABaseline)
{
    // getSlotPresetNames fills slot A's and slot B's names through its two out-parameters.
    juce::String a, b;
    processor->getSlotPresetNames (a, b);
    EXPECT_EQ (a, "Factory/Default");
    EXPECT_TRUE (processor->slotHasBaseline[0].load());
    for (auto* p : processor->getParameters())
        EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (50);
}

TEST_F (PresetProcessor, LoadedPresetNamesTheActiveSlotAndBaselinesIt)
{
    // Selects slot B, so the load below must name and baseline index 1 while slot A keeps
    // Factory/Default.
    processor->isStateA = false;
    write (user ("Nested/Lead.lum"), presetText ({ { "orbFreq", "300.0" } }));

    manager().loadPresetFile (manager().resolvePresetFile ("User/Nested/Lead"));

    EXPECT_EQ (get ("orbFreq"), 300.0f);
    juce::String a, b;
    processor->getSlotPresetNames (a, b);
    EXPECT_EQ (a, "Factory/Default");
    EXPECT_EQ (b, "User/Nested/Lead");
    EXPECT_TRUE (processor->slotHasBaseline[1].load());
}

//==============================================================================
class PresetSaving : public PresetFixture
{
protected:
    // Exactly these entries, and no temporary file, in the user folder.
    void expectUserFolderHolds (const juce::StringArray& entries)
    {
        EXPECT_EQ (entriesBelow (library().getChildFile ("User")), entries);
    }
};

TEST_F (PresetSaving, WritesTheFrameworkXmlFormatWithAllFourteenParameters)
{
    set ("orbDriveDb", 20.5f);
    set ("bypassOn", 1.0f);
    // Extra properties on the state tree, which the checks below show are left out of a saved
    // preset.
    processor->parameters.state.setProperty ("presetName", "User/Old", nullptr);
    processor->parameters.state.setProperty ("isStateA", true, nullptr);

    ASSERT_EQ (manager().saveUserPreset ("  Format  ").code, PresetResult::ok);

    const auto text = user ("Format.lum").loadFileAsString();
    juce::StringArray lines;
    lines.addTokens (text, "\n", {});
    // One line each for the declaration, the blank line, the opening tag, fourteen PARAMs and the
    // closing tag, plus the empty remainder after the final newline; each line ends in a carriage
    // return because the file uses CRLF.
    ASSERT_EQ (lines.size(), 1 + 1 + 1 + 14 + 1 + 1) << text;
    EXPECT_EQ (lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r");
    EXPECT_EQ (lines[1], "\r");
    EXPECT_EQ (lines[2], "<ORBParamsV1>\r");
    EXPECT_EQ (lines[17], "</ORBParamsV1>\r");
    EXPECT_EQ (lines[18], "");

    juce::StringArray ids;
    for (int i = 3; i < 17; ++i)
    {
        EXPECT_TRUE (lines[i].startsWith ("  <PARAM id=\"") && lines[i].endsWith ("\"/>\r")) << lines[i];
        ids.add (lines[i].fromFirstOccurrenceOf ("id=\"", false, false).upToFirstOccurrenceOf ("\"", false, false));
    }
    // Sorted because PARAM order follows the loaded preset, as the next test shows.
    ids.sort (false);
    EXPECT_EQ (ids, (juce::StringArray { "bypassOn", "channelMode", "filterButton", "globalMix", "hpfHz", "inputGain",
                                         "limiterButton", "lpfHz", "msDelayForPhase", "orbAmount", "orbDriveDb",
                                         "orbFreq", "outputGain", "wetPolarity" }));
    EXPECT_TRUE (text.contains ("<PARAM id=\"orbDriveDb\" value=\"20.5\"/>"));
    // A boolean is written with one decimal too, 1.0 rather than 1.
    EXPECT_TRUE (text.contains ("<PARAM id=\"bypassOn\" value=\"1.0\"/>"));
    EXPECT_FALSE (text.contains ("presetName"));
    EXPECT_FALSE (text.contains ("isStateA"));
    expectUserFolderHolds ({ "Format.lum" });
}

TEST_F (PresetSaving, ASavedPresetKeepsTheParamOrderOfTheLoadedOne)
{
    const auto paramIds = [] (const juce::File& file)
    {
        juce::StringArray ids;
        if (const auto xml = juce::parseXML (file))
            for (const auto* param : xml->getChildIterator())
                ids.add (param->getStringAttribute ("id"));
        return ids;
    };
    juce::StringArray layoutOrder;
    // Each parameter's id in processor order, to compare with the order in the files.
    for (const auto* p : processor->getParameters())
        layoutOrder.add (dynamic_cast<const juce::RangedAudioParameter*> (p)->paramID);

    manager().loadPresetFile (factory ("Rat Parade.lum"));
    ASSERT_EQ (manager().saveUserPreset ("Parade").code, PresetResult::ok);
    const auto factoryOrder = paramIds (factory ("Rat Parade.lum"));
    // The factory file must list its PARAMs in an order unlike the layout's, or the next check
    // would prove nothing.
    ASSERT_NE (factoryOrder, layoutOrder);
    EXPECT_EQ (paramIds (user ("Parade.lum")), factoryOrder);

    // Parameters the file lacks follow, in the layout's order.
    write (user ("Two.lum"), presetText ({ { "orbFreq", "300.0" }, { "bypassOn", "1.0" }, { "orbFreq", "400.0" } }));
    manager().loadPresetFile (user ("Two.lum"));
    // The file lists orbFreq twice, and the first value, 300, is the one applied.
    EXPECT_EQ (get ("orbFreq"), 300.0f);
    ASSERT_EQ (manager().saveUserPreset ("Two Again").code, PresetResult::ok);
    // Expected order: the file's ids first, orbFreq then bypassOn with the duplicate dropped, then
    // every other id in layout order.
    auto expected = layoutOrder;
    expected.removeString ("orbFreq");
    expected.removeString ("bypassOn");
    expected.insert (0, "bypassOn");
    expected.insert (0, "orbFreq");
    EXPECT_EQ (paramIds (user ("Two Again.lum")), expected);
}

TEST_F (PresetSaving, OverwritesAnExistingPresetInPlace)
{
    // The old content is not XML, so overwriting must not depend on reading what was there.
    write (user ("Lead.lum"), "old");
    set ("orbFreq", 321.0f);

    EXPECT_EQ (manager().saveUserPreset ("Lead").code, PresetResult::ok);
    EXPECT_TRUE (user ("Lead.lum").loadFileAsString().contains ("value=\"321.0\""));
    // Only Lead.lum remains, so the replacement left no temporary file beside it.
    expectUserFolderHolds ({ "Lead.lum" });
}

TEST_F (PresetSaving, SavesNamesIntoTheUserFolderAndLoadsThemBack)
{
    set ("orbFreq", 777.0f);

    struct Case
    {
        juce::String name, relativeFile, key;
    };
    const Case cases[] = {
        { "Lead", "Lead.lum", "User/Lead" },
        { "~Lead", "~Lead.lum", "User/~Lead" }, // a name, not a home folder
        { " ..Lead. ", "..Lead..lum", "User/..Lead." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        ASSERT_EQ (manager().saveUserPreset (c.name).code, PresetResult::ok);
        EXPECT_TRUE (user (c.relativeFile).existsAsFile());
        EXPECT_TRUE (manager().getAllPresetNames().contains (c.key));

        // Moves orbFreq off the saved 777 so the load below has to restore it.
        set ("orbFreq", 100.0f);
        manager().loadPresetFile (manager().resolvePresetFile (c.key));
        EXPECT_EQ (get ("orbFreq"), 777.0f);
        juce::String a, b;
        processor->getSlotPresetNames (a, b);
        // Slot A is active, so it takes the loaded key.
        EXPECT_EQ (a, c.key);
    }
    // None of the names, the tilde one included, created anything outside the library.
    EXPECT_EQ (filesOutsideLibrary(), juce::StringArray());
}

TEST_F (PresetSaving, RefusesNamesThatAreEmptyFactoryOrHoldSeparators)
{
    const auto factoryBefore = entriesBelow (library().getChildFile ("Factory"));
    const auto defaultBefore = bytes (factory ("Default.lum"));
    // Used to build an absolute path in the home folder as one of the refused names.
    const auto home = OrbTest::homeFolder();

    struct Case
    {
        juce::String name, message;
    };
    // Factory prefixes are refused in any letter case and after leading spaces; any other
    // separator, parent step or absolute path makes the name invalid rather than being cleaned
    // away.
    const Case cases[] = {
        { "", "Preset name cannot be empty." },
        { "   ", "Preset name cannot be empty." },
        { "Factory/Default", "Cannot save into Factory." },
        { " factory/New", "Cannot save into Factory." },
        { "FACTORY/New", "Cannot save into Factory." },
        { "Sub/Lead", "Preset name is invalid." },           // a cleaned name has no separators
        { "Sub\\Lead", "Preset name is invalid." },
        { "Sub/", "Preset name is invalid." },
        { "../Factory/Default", "Preset name is invalid." },
        { "..\\Factory\\Default", "Preset name is invalid." },
        { "Sub/../../Factory/New", "Preset name is invalid." },
        { "../Loose", "Preset name is invalid." },
        { "../../../../outside", "Preset name is invalid." },
        { home.getChildFile ("absolute").getFullPathName(), "Preset name is invalid." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        const auto result = manager().saveUserPreset (c.name);
        EXPECT_EQ (result.code, PresetResult::invalidName);
        EXPECT_EQ (result.message, c.message);
    }

    // Nothing was written anywhere: not in the library, not beside it, not in HOME.
    EXPECT_EQ (entriesBelow (library().getChildFile ("Factory")), factoryBefore);
    EXPECT_EQ (bytes (factory ("Default.lum")), defaultBefore);
    expectUserFolderHolds ({});
    EXPECT_EQ (filesOutsideLibrary(), juce::StringArray());
    // A ../Loose name would land beside the User folder, and nothing was written there.
    EXPECT_FALSE (library().getChildFile ("Loose.lum").exists());
}

TEST_F (PresetSaving, SaveTargetsOutsideTheLibraryAreRefused)
{
    const auto outside = OrbTest::homeFolder().getChildFile ("elsewhere/Preset.lum");

    // A file outside the library and the library folder itself are both refused as invalid names.
    EXPECT_EQ (manager().checkSaveTarget (outside).code, PresetResult::invalidName);
    EXPECT_EQ (manager().savePresetFile (outside).code, PresetResult::invalidName);
    EXPECT_EQ (manager().savePresetFile (library()).code, PresetResult::invalidName);
    // Refusal comes before any folder is made, so the outside parent was never created.
    EXPECT_FALSE (outside.getParentDirectory().exists());
    EXPECT_EQ (filesOutsideLibrary(), juce::StringArray());

    // For an accepted target, checkSaveTarget creates the missing parent folder but writes no
    // file.
    EXPECT_EQ (manager().checkSaveTarget (user ("New/Preset.lum")).code, PresetResult::ok);
    EXPECT_TRUE (user ("New").isDirectory());
    EXPECT_FALSE (user ("New/Preset.lum").exists());
}

TEST_F (PresetSaving, FailedSavesReportTheirCauseAndLeaveTheOldFilesAlone)
{
    // 250 characters plus .lum is 254 bytes, under the 255-byte limit, so the target name itself
    // is legal.
    const auto longName = juce::String::repeatedString ("n", 250);

    struct Case
    {
        const char* cause;
        juce::String existing, name;
        int code;
        juce::String message;
    };
    // Each case fails at a different stage, namely creating the parent folder, replacing the
    // target or opening the temporary file, and each stage has its own code and message.
    const Case cases[] = {
        { "a file where the parent folder should be", "Blocker", "Blocker/Name", PresetResult::folderError,
          "Failed to create preset parent directory." },
        { "a folder where the preset should be", "Taken.lum/inside.txt", "Taken", PresetResult::commitError,
          "Failed to replace preset target with temporary file." },
        // The temporary file's longer name exceeds the file system's 255-byte limit.
        { "a temporary file name too long to open", longName + ".lum", longName, PresetResult::temporaryFileError,
          "Failed to open temporary preset file." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cause);
        // For the second case, writing Taken.lum/inside.txt leaves a folder named Taken.lum where
        // the preset would go.
        write (user (c.existing), "old content");
        const auto before = entriesBelow (library().getChildFile ("User"));

        const auto result = manager().savePresetFile (user (c.name + ".lum"));

        EXPECT_EQ (result.code, c.code);
        EXPECT_EQ (result.message, c.message);
        // The existing entry keeps its old content whichever stage failed.
        EXPECT_EQ (user (c.existing).loadFileAsString(), "old content");
        expectUserFolderHolds (before); // no temporary file left behind
    }

    // The editor's save reports the same.
    const auto result = manager().saveUserPreset ("Taken");
    EXPECT_EQ (result.code, PresetResult::commitError);
    EXPECT_EQ (result.message, "Failed to replace preset target with temporary file.");
}
