#include <gtest/gtest.h>

#include <thread>

#include "AllocationCounter.h"
#include "StateTestSupport.h"
#include "WaitUntil.h"

using namespace StateTest;

// Hosts apply automation on the audio thread, where the listener runs: it may
// only note that the modified flag needs a check.
TEST (SlotRealtime, AutomationOnTheAudioThreadAllocatesNothing)
{
    OrbAudioProcessor p;
    applyValues (p, valuesA());
    p.captureSlotBaseline (0);
    runMessageLoop();

    std::size_t allocations = 1;
    std::thread audio ([&]
    {
        auto& drive = parameter (p, "orbDriveDb");
        auto& mix = parameter (p, "globalMix");
        auto& bypass = parameter (p, "bypassOn");

        const ScopedAllocationCount count;
        for (int i = 0; i < 200; ++i)
        {
            const auto value = (float) (i % 10) * 0.1f;
            drive.setValueNotifyingHost (value);
            mix.setValueNotifyingHost (1.0f - value);
            bypass.setValueNotifyingHost (value);
        }
        allocations = count.count();
    });
    audio.join();

    EXPECT_EQ (allocations, 0u);
    EXPECT_TRUE (p.slotDirtyCheckPending);
    EXPECT_FALSE (p.slotDirty[0]);

    EXPECT_TRUE (OrbTest::waitUntil ([&p] { return p.slotDirty[0].load(); }));
}
