#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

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
    std::vector<juce::MemoryBlock> saves;

    std::thread host ([&]
    {
        while (! stop)
        {
            saves.push_back (saveState (p));
            if (saves.size() % 4 == 0)
                loadState (p, saves.back());
        }
    });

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

    int switches = 0;
    for (const auto end = juce::Time::getMillisecondCounter() + 1500; juce::Time::getMillisecondCounter() < end; ++switches)
    {
        if (p.isStateA)
            p.switchToSlotB();
        else
            p.switchToSlotA();

        if (switches % 16 == 0)
            runMessageLoop (1);
    }

    stop = true;
    host.join();
    audio.join();
    runMessageLoop();

    EXPECT_GT (saves.size(), 10u);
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
