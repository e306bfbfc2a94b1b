/*
 * Tests the processor's A/B slots through a fixture that drives the real processor: switching,
 * resetting, copying, storing and reading slot blobs, preset keys, and the per-slot modified flag.
 * Each test builds its slot contents with the StateTest helpers, calls the slot operations and
 * compares the live parameter values, stored blobs, keys, baselines and dirty flags. Slot indices
 * outside 0 and 1 go to the nearest slot, as the calls with -4, 9, -3, 7 and 5 show. Across
 * switches, copies and stores, the bypass parameter is never written, and dirty checking is done
 * on the message thread or later by a timer.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ProcessorFixture.h"
#include "StateTestSupport.h"
#include "WaitUntil.h"

using StateTest::Values;

namespace
{
class SlotOperations : public ProcessorFixture
{
protected:
    OrbAudioProcessor& p() { return *processor; }

    // Slot values travel as exact text, so they come back exactly.
    void expectLive (const Values& expected) { StateTest::expectLiveValues (p(), expected, 0.0f); }

    juce::String key (int slot) { return StateTest::key (p(), slot); }

    Values slotValues (int slot) { return StateTest::blobValues (StateTest::storedBlob (p(), slot)); }

    // Each default is the normalised default mapped back into its real range and snapped to a
    // legal step, so it compares exactly with the live values.
    Values defaults()
    {
        Values values;
        for (const auto* id : ParameterIds::tracked)
        {
            const auto& range = param (id).getNormalisableRange();
            values[id] = range.snapToLegalValue (range.convertFrom0to1 (param (id).getDefaultValue()));
        }
        return values;
    }
};
} // namespace

TEST_F (SlotOperations, BothSlotsHoldTheDefaultPresetBeforeAnyPreparation)
{
    // A standalone window without an audio device is never prepared: A/B must work all the same.
    const auto defaultValues = defaults();
    // Slot A is active at first, so this change belongs to A while B still holds the default
    // preset.
    set ("inputGain", 7.0f);
    p().switchToSlotB();
    EXPECT_FALSE (p().isStateA);
    EXPECT_EQ (key (1), "Factory/Default");
    expectLive (defaultValues);
    // A get of 0 shows that inputGain took B's default.
    EXPECT_EQ (get ("inputGain"), 0.0f);

    // Leaving A stored its values, so coming back restores the 7.
    p().switchToSlotA();
    EXPECT_TRUE (p().isStateA);
    EXPECT_EQ (get ("inputGain"), 7.0f);
}

// With B empty the switch is refused, yet the active slot's values are written to slot 0 all the
// same.
TEST_F (SlotOperations, SwitchingToAnEmptySlotKeepsTheActiveSlotAndStoresItsValues)
{
    StateTest::emptySlot (p(), 1);
    StateTest::applyValues (p(), StateTest::valuesA());
    const auto before = StateTest::live (p());

    p().switchToSlotB();
    EXPECT_TRUE (p().isStateA);
    expectLive (before);
    EXPECT_EQ (slotValues (0), before);
    EXPECT_TRUE (StateTest::storedBlob (p(), 1).isEmpty());
}

TEST_F (SlotOperations, SwitchingThereAndBackRestoresTheValuesButNeverTheBypass)
{
    StateTest::fillBothSlots (p());
    const auto a = StateTest::snapped (StateTest::valuesA());
    const auto b = StateTest::snapped (StateTest::valuesB());
    expectLive (a);

    // The bypass is set before each switch and must survive it, in both directions.
    set ("bypassOn", 1.0f);
    p().switchToSlotB();
    EXPECT_FALSE (p().isStateA);
    expectLive (b);
    EXPECT_EQ (get ("bypassOn"), 1.0f);

    set ("bypassOn", 0.0f);
    p().switchToSlotA();
    EXPECT_TRUE (p().isStateA);
    expectLive (a);
    EXPECT_EQ (get ("bypassOn"), 0.0f);

    p().switchToSlotA(); // already active: nothing happens
    expectLive (a);
}

TEST_F (SlotOperations, ASlotSwitchedToWithoutBaselineGetsOneAndIsClean)
{
    StateTest::applyValues (p(), StateTest::valuesA());
    // setSlotInfo afterwards takes away the baseline, so the switch itself must create one.
    ASSERT_TRUE (p().copySlot (0, 1));
    p().setSlotInfo (1, "User/B", true, false, {});
    EXPECT_FALSE (p().slotHasBaseline[1]);

    p().switchToSlotB();
    EXPECT_TRUE (p().slotHasBaseline[1]);
    EXPECT_FALSE (p().slotDirty[1]);
    // The new baseline holds the normalised values of the tracked parameters at the moment of the
    // switch.
    for (size_t i = 0; i < (size_t) ParameterIds::numTracked; ++i)
        EXPECT_EQ (p().slotBaseline[1][i].load(), p().trackedParameters[i]->getValue()) << i;
}

TEST_F (SlotOperations, ResetGivesTheActiveSlotItsDefaultsButKeepsTheBypass)
{
    StateTest::applyValues (p(), StateTest::valuesA());
    set ("bypassOn", 1.0f);
    p().setSlotPresetName (0, "User/Warm");

    // -4 goes to slot 0, the active slot, so its defaults are applied live.
    ASSERT_TRUE (p().resetSlotToDefaults (-4));
    expectLive (defaults());
    EXPECT_EQ (get ("bypassOn"), 1.0f);
    EXPECT_EQ (key (0), "Factory/Default");
    EXPECT_TRUE (p().slotHasBaseline[0]);
    EXPECT_FALSE (p().slotDirty[0]);
    EXPECT_EQ (slotValues (0), defaults());
}

TEST_F (SlotOperations, ResetOfTheInactiveSlotLeavesTheLiveValues)
{
    StateTest::applyValues (p(), StateTest::valuesA());
    // 9 goes to slot 1, which is inactive, so only the stored blob and key change.
    ASSERT_TRUE (p().resetSlotToDefaults (9));
    expectLive (StateTest::snapped (StateTest::valuesA()));
    EXPECT_EQ (slotValues (1), defaults());
    EXPECT_EQ (key (1), "Factory/Default");
    EXPECT_FALSE (p().slotDirty[1]);
}

TEST_F (SlotOperations, CopyTakesTheLiveValuesOfTheActiveSlotRightAfterAChange)
{
    StateTest::applyValues (p(), StateTest::valuesA());
    p().captureSlotBaseline (0);
    p().setSlotPresetName (0, "  User/Warm ");
    set ("orbDriveDb", 33.0f); // not yet in the parameter tree: the framework flushes it later
    ASSERT_TRUE (p().slotDirty[0]);

    // -3 and 7 go to slots 0 and 1; the key, dirty flag and baseline are copied along with the
    // values, and the key is trimmed.
    ASSERT_TRUE (p().copySlot (-3, 7));
    EXPECT_EQ (slotValues (1).at ("orbDriveDb"), 33.0f);
    EXPECT_EQ (key (1), "User/Warm");
    EXPECT_TRUE (p().slotDirty[1]);
    EXPECT_TRUE (p().slotHasBaseline[1]);
    for (size_t i = 0; i < (size_t) ParameterIds::numTracked; ++i)
        EXPECT_EQ (p().slotBaseline[1][i].load(), p().slotBaseline[0][i].load()) << i;
}

TEST_F (SlotOperations, CopyToTheSameSlotDoesNothingAndCopyIntoTheActiveSlotAppliesIt)
{
    StateTest::fillBothSlots (p());
    const auto storedA = StateTest::storedBlob (p(), 0);
    // Both calls copy a slot onto itself (5 goes to 1), return true and leave the stored blob as
    // it was.
    EXPECT_TRUE (p().copySlot (0, 0));
    EXPECT_TRUE (p().copySlot (5, 1));
    EXPECT_EQ (StateTest::storedBlob (p(), 0), storedA);

    set ("bypassOn", 1.0f);
    // Slot A is the target and is active, so B's values become live while the bypass and the
    // active slot stay.
    ASSERT_TRUE (p().copySlot (1, 0));
    expectLive (StateTest::snapped (StateTest::valuesB()));
    EXPECT_EQ (get ("bypassOn"), 1.0f);
    EXPECT_TRUE (p().isStateA);
}

TEST_F (SlotOperations, CopyFromAnEmptySlotFailsAndLeavesTheTarget)
{
    StateTest::emptySlot (p(), 1);
    StateTest::applyValues (p(), StateTest::valuesA());
    p().setSlotPresetName (0, "User/Warm");
    // The copy fails, and the target keeps its key and values.
    EXPECT_FALSE (p().copySlot (1, 0));
    EXPECT_EQ (key (0), "User/Warm");
    expectLive (StateTest::snapped (StateTest::valuesA()));
}

TEST_F (SlotOperations, SetSlotInfoClampsAndPadsTheBaseline)
{
    // A blank name gives the default key; baseline entries are clamped to 0 through 1 and the
    // missing ones are filled with zero.
    p().setSlotInfo (1, "   ", true, true, { 0.1f, 1.7f, -0.5f, 0.5f, 0.9f });
    EXPECT_EQ (key (1), "Factory/Default");
    EXPECT_TRUE (p().slotDirty[1]);
    const float expected[] = { 0.1f, 1.0f, 0.0f, 0.5f, 0.9f, 0, 0, 0, 0, 0, 0, 0, 0 };
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (p().slotBaseline[1][i].load(), expected[i]) << i;

    // With twenty values the slot ends up with no baseline, and the dirty flag follows the fourth
    // argument.
    p().setSlotInfo (1, "User/X", true, false, std::vector<float> (20, 0.5f));
    EXPECT_FALSE (p().slotDirty[1]);
    EXPECT_FALSE (p().slotHasBaseline[1]);
}

TEST_F (SlotOperations, KeysAreStoredTrimmedWithCodePointsBeyondUnicodeReplaced)
{
    const auto utf8 = [] (const char* bytes) { return juce::String (juce::CharPointer_UTF8 (bytes)); };
    struct Case
    {
        juce::String given, stored;
    };
    // Keys are trimmed, a blank key becomes the default one, and each code point beyond Unicode or
    // surrogate becomes one replacement character.
    const Case cases[] = {
        { "  User/Lead \t", "User/Lead" },
        { "   ", "Factory/Default" },
        { utf8 ("User/D\xc3\xa9j\xc3\xa0 \xf0\x9f\x98\x80"), utf8 ("User/D\xc3\xa9j\xc3\xa0 \xf0\x9f\x98\x80") },
        { utf8 ("User/\xf4\x90\x80\x80x"), utf8 ("User/\xef\xbf\xbdx") },       // U+110000
        { utf8 ("User/\xff\xbf\xbf\xbf"), utf8 ("User/\xef\xbf\xbd") },         // 0x3FFFFF
        { utf8 ("\xed\xa0\x80\xed\xbf\xbf"), utf8 ("\xef\xbf\xbd\xef\xbf\xbd") }, // surrogates
    };

    // Each case goes through all three setters and both slots, so every path stores the key the
    // same way.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toStdString());
        p().setSlotPresetName (1, c.given);
        EXPECT_EQ (key (1), c.stored);
        p().setSlotPresetNames (c.given, "User/B");
        EXPECT_EQ (key (0), c.stored);
        p().setSlotPresetNames ("User/A", c.given);
        EXPECT_EQ (key (1), c.stored);
    }
}

TEST_F (SlotOperations, StoreValidatesCleansAndAppliesOnlyTheActiveSlot)
{
    // The blob carries preset properties, B's values and a bypass parameter, none of which may
    // reach the slot unchanged.
    juce::ValueTree tree ("ORBParamsV1");
    tree.setProperty ("presetName", "User/Old", nullptr).setProperty ("isStateA", 0, nullptr);
    for (const auto& [id, value] : StateTest::valuesB())
        tree.appendChild (juce::ValueTree ("PARAM").setProperty ("id", id, nullptr).setProperty ("value", value, nullptr), nullptr);
    tree.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "bypassOn", nullptr).setProperty ("value", 1.0, nullptr), nullptr);
    const auto blob = StateTest::toBinary (*tree.createXml());

    StateTest::emptySlot (p(), 1);
    StateTest::applyValues (p(), StateTest::valuesA());
    // A root of another type and bytes that are not binary XML are each refused, and the empty
    // slot stays empty.
    EXPECT_FALSE (p().storeSlotBlob (1, StateTest::wrapXmlText ("<ORBParamsV2/>")));
    EXPECT_FALSE (p().storeSlotBlob (1, juce::MemoryBlock ("junk", 4)));
    EXPECT_TRUE (StateTest::storedBlob (p(), 1).isEmpty());

    // Slot 1 is inactive, so the store changes nothing live; the stored copy has lost its
    // properties and its bypass child.
    ASSERT_TRUE (p().storeSlotBlob (1, blob));
    expectLive (StateTest::snapped (StateTest::valuesA()));
    const auto stored = SlotBlob::readTree (StateTest::storedBlob (p(), 1));
    EXPECT_FALSE (stored.hasProperty ("presetName"));
    EXPECT_FALSE (stored.hasProperty ("isStateA"));
    EXPECT_EQ (stored.getNumChildren(), ParameterIds::numTracked);

    // Storing into the active slot applies its values but keeps the live bypass at 0 instead of
    // the blob's 1.
    ASSERT_TRUE (p().storeSlotBlob (0, blob));
    expectLive (StateTest::snapped (StateTest::valuesB()));
    EXPECT_EQ (get ("bypassOn"), 0.0f);
}

TEST_F (SlotOperations, SlotBlobsAndTreesOfEmptySlotsAreInvalid)
{
    StateTest::emptySlot (p(), 1);
    // Both outputs start filled so the test can show that a failed read clears them.
    juce::MemoryBlock out ("keep", 4);
    EXPECT_FALSE (p().getSlotBlob (1, out));
    EXPECT_TRUE (out.isEmpty());

    juce::ValueTree tree ("stale");
    EXPECT_FALSE (p().getSlotStateTree (1, tree));
    EXPECT_FALSE (tree.isValid());

    set ("inputGain", 5.0f);
    // Slot 0 is active, so its tree has the live value of 5 and no bypass child.
    ASSERT_TRUE (p().getSlotStateTree (0, tree));
    EXPECT_TRUE (tree.hasType ("ORBParamsV1"));
    EXPECT_EQ (tree.getChildWithProperty ("id", "inputGain")["value"].toString().getFloatValue(), 5.0f);
    EXPECT_FALSE (tree.getChildWithProperty ("id", "bypassOn").isValid());
}

//==============================================================================
TEST_F (SlotOperations, ModifiedFlagFollowsTheValuesAsTheUserReadsThem)
{
    // The baseline is captured from values the user reads as "120" and "0.50", so changes that
    // display the same stay clean.
    set ("hpfHz", 120.3f);
    set ("orbAmount", 0.501f);
    p().captureSlotBaseline (0);
    // settle counts change notifications, and one is expected only when the flag flips.
    StateTest::ChangeCounter changes (p());

    struct Step
    {
        const char* id;
        float value;
        bool dirty;
    };
    // Bypass changes never mark the slot, and going back to the baseline display clears the flag
    // again.
    const Step steps[] = {
        { "hpfHz", 120.4f, false },   { "hpfHz", 121.0f, true },    { "hpfHz", 120.3f, false },
        { "orbAmount", 0.504f, false }, { "orbAmount", 0.506f, true }, { "orbAmount", 0.501f, false },
        { "bypassOn", 1.0f, false },  { "orbDriveDb", 18.01f, true }, { "orbDriveDb", 18.0f, false },
        { "limiterButton", 2.0f, true }, { "limiterButton", 0.0f, false },
    };
    bool dirty = false;
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.id) + " " + juce::String (step.value));
        set (step.id, step.value);
        EXPECT_EQ (p().slotDirty[0].load(), step.dirty);
        EXPECT_EQ (changes.settle(), step.dirty != dirty ? 1 : 0);
        dirty = step.dirty;
    }
    EXPECT_FALSE (p().slotDirty[1]); // the inactive slot's flag never follows
}

TEST_F (SlotOperations, ChangesDuringLoadsOrTheSuppressionWindowAreIgnored)
{
    p().captureSlotBaseline (0);

    // With stateLoading set the change is not compared against the baseline.
    p().stateLoading = true;
    set ("inputGain", 9.0f);
    p().stateLoading = false;
    EXPECT_FALSE (p().slotDirty[0]);

    // A deadline ten seconds from now suppresses the check, and one already passed does not.
    p().dirtySuppressUntilMs = juce::Time::getMillisecondCounter() + 10000;
    set ("inputGain", 8.0f);
    EXPECT_FALSE (p().slotDirty[0]);

    p().dirtySuppressUntilMs = juce::Time::getMillisecondCounter() - 1; // passed
    set ("inputGain", 7.0f);
    EXPECT_TRUE (p().slotDirty[0]);
}

TEST_F (SlotOperations, ChangesOffTheMessageThreadAreCheckedByTheTimer)
{
    p().captureSlotBaseline (0);
    // A set from another thread only marks a check as pending; the flag changes once the timer has
    // run it.
    std::thread host ([this] { set ("globalMix", 20.0f); });
    host.join();

    EXPECT_TRUE (p().slotDirtyCheckPending);
    EXPECT_FALSE (p().slotDirty[0]);
    EXPECT_TRUE (OrbTest::waitUntil ([this] { return ! p().slotDirtyCheckPending; }));
    EXPECT_TRUE (p().slotDirty[0]);
}

TEST_F (SlotOperations, APendingCheckIsDoneBeforeTheSlotIsLeft)
{
    StateTest::fillBothSlots (p());
    p().captureSlotBaseline (0);
    // The switch runs the pending check first, so slot 0 is marked dirty before it is left.
    std::thread host ([this] { set ("globalMix", 20.0f); });
    host.join();

    p().switchToSlotB();
    EXPECT_TRUE (p().slotDirty[0]);
    EXPECT_FALSE (p().slotDirtyCheckPending);
}

TEST_F (SlotOperations, LoadedPresetNamesAndRebaselinesTheActiveSlot)
{
    StateTest::fillBothSlots (p());
    p().switchToSlotB();
    set ("inputGain", 11.0f);
    ASSERT_TRUE (p().slotDirty[1]);
    StateTest::ChangeCounter changes (p());

    // Only the active slot B takes the name; its flag is cleared, its baseline is captured again
    // and the suppression deadline is reset to 0.
    p().handlePresetLoaded ("User/Lead");
    EXPECT_EQ (key (1), "User/Lead");
    EXPECT_NE (key (0), "User/Lead");
    EXPECT_FALSE (p().slotDirty[1]);
    EXPECT_EQ (p().slotBaseline[1][0].load(), param ("inputGain").getValue());
    EXPECT_EQ (p().dirtySuppressUntilMs.load(), 0u);
    EXPECT_GE (changes.settle(), 1);
}

TEST_F (SlotOperations, FormatsValuesAsTheUserReadsThem)
{
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // Each value is formatted with its parameter's own precision, and ties go to the even digit,
    // as 2.5 gives "2" and 3.5 gives "4".
    const Case cases[] = {
        { "hpfHz", 120.4f, "120" },   { "lpfHz", 2.5f, "2" },        { "lpfHz", 3.5f, "4" },
        { "globalMix", 99.6f, "100" }, { "channelMode", 1.0f, "1" },  { "orbAmount", 0.504f, "0.50" },
        { "orbDriveDb", 18.01f, "18.01" }, { "inputGain", -3.0f, "-3.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (OrbAudioProcessor::formatValueForComparison (c.id, c.value), c.text) << c.id << " " << c.value;
}
