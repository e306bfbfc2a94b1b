/*
 * Damages real preset files round after round and loads each result, checking that no load hangs,
 * that both processor flags are lowered afterwards, and that every normalised parameter stays
 * finite and within 0 to 1. The sources are the fifteen .lum files under the library, one of them
 * just saved by the manager; even rounds alter a source as text and odd rounds as bytes. When
 * onPresetLoaded fires, the mutant was accepted, and its values are then saved, reloaded and saved
 * again to show the round trip is exact and byte-stable. Afterwards only the expected user files
 * may exist.
 */
#include "PresetFixture.h"

#include "HangWatchdog.h"
#include "Mutator.h"

#include <cmath>
#include <vector>

namespace
{
std::string fileBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    // Builds the string from an explicit size, so zero bytes inside the file are kept.
    return { static_cast<const char*> (data.getData()), data.getSize() };
}

std::string damagedBytes (Mutator& mutator, const std::string& source)
{
    const auto block = mutator.bytes ({ source.data(), source.size() });
    return { static_cast<const char*> (block.getData()), block.getSize() };
}
} // namespace

class PresetMutation : public PresetFixture
{
protected:
    // Every parameter's normalised value, in the processor's order.
    std::vector<float> values()
    {
        std::vector<float> v;
        for (auto* p : processor->getParameters())
            v.push_back (p->getValue());
        return v;
    }
};

TEST_F (PresetMutation, MutatedPresetFilesNeverHangCrashOrLoadBadValues)
{
    // Real files to damage: the installed factory presets and one the manager saved.
    set ("orbDriveDb", 29.89f);
    set ("hpfHz", 45.0f);
    set ("bypassOn", 1.0f);
    ASSERT_EQ (manager().saveUserPreset ("Saved").code, PresetResult::ok);

    std::vector<std::string> sources;
    for (const auto& file : library().findChildFiles (juce::File::findFiles, true, "*.lum"))
        sources.push_back (fileBytes (file));
    // Fifteen counts the installed presets plus the one just saved.
    ASSERT_EQ (sources.size(), 15u);
    const auto factoryBefore = entriesBelow (library().getChildFile ("Factory"));

    int loaded = 0, mutantsLoaded = 0;
    juce::String lastKey;
    manager().onPresetLoaded = [&] (const juce::String& key) { ++loaded, lastKey = key; };

    Mutator mutator (20261213);
    HangWatchdog watchdog;
    const auto mutantFile = user ("Mutant.lum");

    // Stops once any expectation has failed, so one bad mutant does not bury its report under
    // thousands of repeats.
    for (int round = 0; round < 3000 && ! ::testing::Test::HasFailure(); ++round)
    {
        SCOPED_TRACE (round);
        const auto& source = sources[(size_t) round % sources.size()];
        const auto mutant = round % 2 == 0 ? mutator.text (source) : damagedBytes (mutator, source);
        ASSERT_TRUE (mutantFile.replaceWithData (mutant.data(), mutant.size()));

        const auto loadsBefore = loaded;
        watchdog.run ("loading mutant " + std::to_string (round), [&] { manager().loadPresetFile (mutantFile); });
        EXPECT_FALSE (processor->stateSwapInProgress.load());
        EXPECT_FALSE (processor->stateLoading.load());

        for (auto* parameter : processor->getParameters())
        {
            const auto value = parameter->getValue();
            EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << parameter->getName (50);
        }

        // onPresetLoaded did not fire, so the mutant was rejected, and only accepted mutants go on
        // to the round-trip check.
        if (loaded == loadsBefore)
            continue;

        ++mutantsLoaded;
        // What a damaged file loaded saves and loads back exactly, and saves as the same bytes.
        EXPECT_EQ (lastKey, "User/Mutant");
        const auto loadedValues = values();
        ASSERT_EQ (manager().saveUserPreset ("Again").code, PresetResult::ok);
        const auto saved = bytes (user ("Again.lum"));
        manager().loadPresetFile (user ("Again.lum"));
        EXPECT_EQ (values(), loadedValues);
        ASSERT_EQ (manager().saveUserPreset ("Again").code, PresetResult::ok);
        EXPECT_EQ (bytes (user ("Again.lum")), saved);
    }

    // Reading writes nothing: not beside the library, not into the factory folder.
    EXPECT_GT (mutantsLoaded, 300);
    EXPECT_EQ (filesOutsideLibrary(), juce::StringArray());
    EXPECT_EQ (entriesBelow (library().getChildFile ("Factory")), factoryBefore);
    EXPECT_EQ (entriesBelow (library().getChildFile ("User")), (juce::StringArray { "Again.lum", "Mutant.lum", "Saved.lum" }));
}
