/*
 * Checks that loadPresetFile returns true only when a file actually replaced the parameters, and
 * that its optional second argument keeps the live bypass value without telling the host anything
 * about bypass. Unusable files, a folder, a missing path and an empty juce::File all return false
 * and leave orbDriveDb at 18. A listener on the processor counts bypass notifications across three
 * loads.
 */
#include "PresetFixture.h"

// What a load reports, and a load that keeps the plug-in's own bypass.
class PresetLoadResult : public PresetFixture
{
protected:
    // Counts what the host hears about the bypass parameter.
    struct BypassWatcher : juce::AudioProcessorListener
    {
        // Adds one for each notification whose index equals bypassIndex, so changes to other
        // parameters never move the count.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changes += index == bypassIndex; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        int bypassIndex = -1;
        int changes = 0;
    };
};

TEST_F (PresetLoadResult, TrueOnlyWhenAPresetReplacedTheParameters)
{
    write (user ("Good.lum"), presetText ({ { "orbDriveDb", "3.0" } }));
    write (user ("NotXml.lum"), "this is not xml");
    write (user ("WrongRoot.lum"), presetText ({ { "orbDriveDb", "4.0" } }, "ORBStateV1"));
    ASSERT_TRUE (user ("Folder.lum").createDirectory().wasOk());

    for (const auto* name : { "NotXml", "WrongRoot", "Folder", "Missing" })
        EXPECT_FALSE (manager().loadPresetFile (user (juce::String (name) + ".lum"))) << name;
    EXPECT_FALSE (manager().loadPresetFile (juce::File()));
    // 18 is orbDriveDb's untouched value, so none of the five refused loads altered it.
    EXPECT_EQ (get ("orbDriveDb"), 18.0f);

    EXPECT_TRUE (manager().loadPresetFile (user ("Good.lum")));
    EXPECT_EQ (get ("orbDriveDb"), 3.0f);
}

TEST_F (PresetLoadResult, KeepingTheLiveBypassTellsTheHostNothingAboutIt)
{
    write (user ("Bypassed.lum"), presetText ({ { "bypassOn", "1.0" }, { "orbDriveDb", "3.0" } }));
    write (user ("Running.lum"), presetText ({ { "bypassOn", "0.0" }, { "orbDriveDb", "4.0" } }));

    BypassWatcher watcher;
    watcher.bypassIndex = param (ParameterIds::bypassOn).getParameterIndex();
    processor->addListener (&watcher);

    // Passing true keeps bypassOn at its live 0 while orbDriveDb still takes the file's 3.
    EXPECT_TRUE (manager().loadPresetFile (user ("Bypassed.lum"), true));
    EXPECT_EQ (get ("orbDriveDb"), 3.0f);
    EXPECT_EQ (get (ParameterIds::bypassOn), 0.0f);
    EXPECT_EQ (watcher.changes, 0);

    // Without it the preset's bypass applies, and the host hears of it once.
    EXPECT_TRUE (manager().loadPresetFile (user ("Bypassed.lum")));
    EXPECT_EQ (get (ParameterIds::bypassOn), 1.0f);
    EXPECT_EQ (watcher.changes, 1);

    // With the live bypass now on, the preset's 0 is ignored and no notification arrives, so the
    // count stays at 1.
    EXPECT_TRUE (manager().loadPresetFile (user ("Running.lum"), true));
    EXPECT_EQ (get ("orbDriveDb"), 4.0f);
    EXPECT_EQ (get (ParameterIds::bypassOn), 1.0f);
    EXPECT_EQ (watcher.changes, 1);

    processor->removeListener (&watcher);
}
