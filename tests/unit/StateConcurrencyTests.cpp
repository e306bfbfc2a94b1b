#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "PresetManager.h"
#include "StateTestSupport.h"

using namespace StateTest;

namespace
{
Values savedSlotValues (const juce::MemoryBlock& state, const char* tag)
{
    juce::MemoryBlock blob;
    if (const auto xml = toXml (state))
        if (const auto* slot = xml->getChildByName (tag))
            SlotBlob::decodeSlotBlob (slot->getAllSubText(), blob);
    return blobValues (blob);
}

// What a save holds for slot A.
struct SavedSlotA
{
    juce::String key, baseline, dirty;
    Values values;

    explicit SavedSlotA (const juce::MemoryBlock& state) : values (savedSlotValues (state, "STATE_A"))
    {
        if (const auto xml = toXml (state))
        {
            key = xml->getStringAttribute ("slotPresetA");
            baseline = xml->getStringAttribute ("slotBaselineA01");
            dirty = xml->getStringAttribute ("slotDirtyA");
        }
    }
};
struct HostRun
{
    std::vector<juce::MemoryBlock> saves;
    int steps = 0;
};

// Repeats `step` on the message thread for a bounded time while the host saves
// the state on its own thread over and over, restoring every fourth save.
HostRun whileTheHostSaves (OrbAudioProcessor& p, const std::function<void (int)>& step)
{
    HostRun run;
    std::atomic<bool> stop { false };

    std::thread host ([&]
    {
        while (! stop)
        {
            run.saves.push_back (saveState (p));
            if (run.saves.size() % 4 == 0)
                loadState (p, run.saves.back());
        }
    });

    for (const auto end = juce::Time::getMillisecondCounter() + 1500; juce::Time::getMillisecondCounter() < end; ++run.steps)
    {
        step (run.steps);

        if (run.steps % 16 == 0)
            runMessageLoop (1);
    }

    stop = true;
    host.join();
    runMessageLoop();

    EXPECT_GT (run.saves.size(), 10u);
    return run;
}
} // namespace

// The host saves and restores on its own thread while the user switches slots
// and audio runs: every save, and the processor afterwards, must hold slot A's
// snapshot in slot A and slot B's in slot B.
TEST (StateConcurrency, SavesDuringSwitchesHoldOneConsistentSnapshotPerSlot)
{
    OrbAudioProcessor p;
    fillBothSlots (p);
    p.prepareToPlay (48000.0, 256);
    const auto a = snapped (valuesA());
    const auto b = snapped (valuesB());

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (! stop)
        {
            buffer.clear();
            p.processBlock (buffer, midi);
            ++blocks;
        }
    });

    const auto [saves, switches] = whileTheHostSaves (p, [&p] (int)
    {
        if (p.isStateA)
            p.switchToSlotB();
        else
            p.switchToSlotA();
    });

    stop = true;
    audio.join();

    EXPECT_GT (switches, 10);
    EXPECT_GT (blocks.load(), 0);
    const auto inconsistentSaves = std::count_if (saves.begin(), saves.end(), [&] (const auto& state)
    {
        return ! sameValues (savedSlotValues (state, "STATE_A"), a) || ! sameValues (savedSlotValues (state, "STATE_B"), b);
    });
    EXPECT_EQ (inconsistentSaves, 0) << "of " << saves.size() << " saves";

    juce::MemoryBlock blobA, blobB;
    ASSERT_TRUE (p.getSlotBlob (0, blobA));
    ASSERT_TRUE (p.getSlotBlob (1, blobB));
    EXPECT_TRUE (sameValues (blobValues (blobA), a));
    EXPECT_TRUE (sameValues (blobValues (blobB), b));
    EXPECT_TRUE (sameValues (live (p), p.isStateA ? a : b));
}

// The editor loads presets on the message thread while the host saves and
// restores on its own: every save must hold the active slot's key with the
// values and the baseline of that very preset, unmodified.
TEST (StateConcurrency, SavesDuringPresetLoadsKeepEachKeyWithItsPreset)
{
    OrbAudioProcessor p;
    auto& presets = *p.presetManager;
    applyValues (p, valuesA());
    ASSERT_TRUE (presets.saveUserPreset ("Bright").wasOk());
    applyValues (p, valuesB());
    ASSERT_TRUE (presets.saveUserPreset ("Dark").wasOk());
    const juce::File files[] = { presets.getUserPresetFile ("Bright"), presets.getUserPresetFile ("Dark") };

    std::map<juce::String, SavedSlotA> expected;
    for (const auto& file : files)
    {
        presets.loadPresetFile (file);
        const SavedSlotA saved (saveState (p));
        expected.emplace (saved.key, saved);
    }
    ASSERT_EQ (expected.size(), 2u);

    const auto [saves, loads] = whileTheHostSaves (p, [&] (int step) { presets.loadPresetFile (files[step % 2]); });

    EXPECT_GT (loads, 10);
    const auto mixedSaves = std::count_if (saves.begin(), saves.end(), [&] (const auto& state)
    {
        const SavedSlotA saved (state);
        const auto preset = expected.find (saved.key);
        return preset == expected.end() || ! sameValues (saved.values, preset->second.values)
               || saved.baseline != preset->second.baseline || saved.dirty != "0";
    });
    EXPECT_EQ (mixedSaves, 0) << "of " << saves.size() << " saves";
    EXPECT_FALSE (p.stateLoading);
    EXPECT_FALSE (p.stateSwapInProgress);
}
