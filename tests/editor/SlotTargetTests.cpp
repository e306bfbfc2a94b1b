#include "PresetEditorFixture.h"

#include "SlotBlob.h"
#include "StateClipboard.h"

#include <thread>

// Every action on a slot acts on the slot it names: the inactive one when the
// state menu of that slot is used, and the processor's active one for the preset
// actions, also right after a host restore that the editor has not caught up with.

namespace
{
// A host restoring on a thread of its own, started at the first change of the
// parameter listened to, as a preset load makes it: the change goes on only once
// the host's call is about to take the processor's slot lock, as it does first.
struct HostRestoreAtFirstChange : juce::AudioProcessorValueTreeState::Listener
{
    HostRestoreAtFirstChange (OrbAudioProcessor& p, const juce::MemoryBlock& s) : processor (p), state (s) {}

    void parameterChanged (const juce::String&, float) override
    {
        if (started.exchange (true))
            return;

        thread = std::thread ([this]
        {
            reachingLock.signal();
            const std::lock_guard<std::recursive_mutex> lock (processor.slotOperationLock);
            processor.setStateInformation (state.getData(), (int) state.getSize());
        });
        reachingLock.wait();
    }

    OrbAudioProcessor& processor;
    const juce::MemoryBlock state;
    std::atomic<bool> started { false };
    juce::WaitableEvent reachingLock;
    std::thread thread;
};

class SlotTargetTest : public PresetEditorFixture
{
protected:
    float drive() { return get (ParameterIds::orbDriveDb); }

    // A change the processor counts as a modification (its settling window after a
    // switch is over), then one frame of the editor's refresh shows the mark.
    void modify (float driveDb)
    {
        processor->dirtySuppressUntilMs = 0;
        set (ParameterIds::orbDriveDb, driveDb);
        editor->timerCallback();
    }

    juce::String processorKey (int slot)
    {
        juce::String keys[2];
        processor->getSlotPresetNames (keys[0], keys[1]);
        return keys[slot];
    }

    bool marksShow (int slot) const
    {
        return editor->currentSlot == slot && editor->slotAButton.active == (slot == 0)
               && editor->slotBButton.active == (slot == 1);
    }

    // A with drive 30 under "Factory/Default" (modified), B with drive 5 under "User/Lead".
    void fillBothSlots()
    {
        writePreset (userPreset ("Lead"), 7.0f);
        modify (30.0f);
        editor->buttonClicked (&editor->slotBButton);
        editor->loadPresetByKey ("User/Lead");
        modify (5.0f);
        editor->buttonClicked (&editor->slotAButton);
        ASSERT_TRUE (marksShow (0));
        ASSERT_FLOAT_EQ (drive(), 30.0f);
    }

    // The host state of fillBothSlots with B active; afterwards the editor shows A
    // with B at its defaults.
    juce::MemoryBlock hostStateWithBActive()
    {
        fillBothSlots();
        editor->buttonClicked (&editor->slotBButton);
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        showAWithBReset();
        return saved;
    }

    // A active and B at its defaults, the editor showing exactly that.
    void showAWithBReset()
    {
        editor->buttonClicked (&editor->slotAButton);
        EXPECT_TRUE (editor->resetSlot (1));
        EXPECT_TRUE (marksShow (0));
        EXPECT_EQ (editor->slotPresetKeys[1], "Factory/Default");
    }

    // A restore the editor has not reacted to yet: its change reaction runs only
    // after several asynchronous hops (and never while the editor is not showing).
    void restore (const juce::MemoryBlock& state)
    {
        processor->setStateInformation (state.getData(), (int) state.getSize());
        ASSERT_FALSE (processor->isStateA);
    }
};
} // namespace

//==============================================================================
TEST_F (SlotTargetTest, APresetLoadsIntoTheSlotShownAndNamesOnlyThat)
{
    fillBothSlots();
    editor->buttonClicked (&editor->slotBButton);
    editor->loadPresetByKey ("Factory/Rat Parade");

    EXPECT_FLOAT_EQ (drive(), 27.0f);
    EXPECT_EQ (processorKey (1), "Factory/Rat Parade");
    EXPECT_EQ (processorKey (0), "Factory/Default");
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Rat Parade ");

    editor->buttonClicked (&editor->slotAButton);
    EXPECT_FLOAT_EQ (drive(), 30.0f);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default * ");
}

TEST_F (SlotTargetTest, TheStateMenuOfTheInactiveSlotLeavesTheLiveSoundAlone)
{
    fillBothSlots();

    // Copy state of B: B's stored values and name, not A's live ones.
    ASSERT_TRUE (editor->copySlotState (1));
    {
        auto& clipboard = getStateClipboard();
        const juce::ScopedLock lock (clipboard.lock);
        EXPECT_EQ (clipboard.presetKey, "User/Lead");
        EXPECT_TRUE (clipboard.dirty);
        juce::ValueTree copied = SlotBlob::readTree (clipboard.stateBlob);
        EXPECT_FLOAT_EQ ((float) copied.getChildWithProperty ("id", ParameterIds::orbDriveDb).getProperty ("value"), 5.0f);
    }

    // Paste A's state into B while A is live with other values: only B changes.
    ASSERT_TRUE (editor->copySlotState (0));
    modify (12.0f);
    ASSERT_TRUE (editor->pasteSlotState (1));
    EXPECT_FLOAT_EQ (drive(), 12.0f);
    EXPECT_FLOAT_EQ (storedDrive (1), 30.0f);
    EXPECT_EQ (processorKey (1), "Factory/Default");
    EXPECT_EQ (processorKey (0), "Factory/Default");

    // Reset B while A is live: A keeps its sound, name and mark.
    editor->buttonClicked (&editor->slotBButton);
    editor->loadPresetByKey ("User/Lead");
    editor->buttonClicked (&editor->slotAButton);
    ASSERT_FLOAT_EQ (drive(), 12.0f);
    ASSERT_TRUE (editor->resetSlot (1));
    EXPECT_FLOAT_EQ (drive(), 12.0f);
    EXPECT_TRUE (processor->slotDirty[0]);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default * ");
    EXPECT_FLOAT_EQ (storedDrive (1), 18.0f);
    EXPECT_EQ (processorKey (1), "Factory/Default");

    editor->buttonClicked (&editor->slotBButton);
    EXPECT_FLOAT_EQ (drive(), 18.0f);
}

//==============================================================================
TEST_F (SlotTargetTest, ALoadRightAfterAHostRestoreNamesTheRestoredSlot)
{
    const auto state = hostStateWithBActive();
    restore (state);
    editor->loadPresetByKey ("Factory/Rat Parade");

    EXPECT_TRUE (marksShow (1));
    EXPECT_FLOAT_EQ (drive(), 27.0f);
    EXPECT_EQ (processorKey (1), "Factory/Rat Parade");
    EXPECT_FALSE (processor->slotDirty[1]);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Rat Parade ");

    // A is as the host restored it: its own name, values and modified mark.
    EXPECT_EQ (processorKey (0), "Factory/Default");
    editor->buttonClicked (&editor->slotAButton);
    EXPECT_FLOAT_EQ (drive(), 30.0f);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Default * ");
}

TEST_F (SlotTargetTest, SaveDeleteAndStepRightAfterAHostRestoreStartFromTheRestoredPreset)
{
    keepOnlyFactoryPresets ({ "Default", "Rat Parade" });
    const auto state = hostStateWithBActive();

    restore (state);
    editor->promptSavePreset();
    auto* nameDialog = openDialog<LumDialog::PresetNameContent>();
    ASSERT_NE (nameDialog, nullptr);
    EXPECT_EQ (nameDialog->textEditor.getText(), "Lead");
    press (nameDialog->cancelButton);

    showAWithBReset();
    restore (state);
    editor->promptDeletePreset();
    EXPECT_EQ (openQuestion(), "Delete Preset: Are you sure you want to permanently delete\n\"User/Lead\"?");
    answerQuestion (false);

    // Factory/Default, Factory/Rat Parade, User/Lead: ">" from B's preset wraps to the first.
    showAWithBReset();
    restore (state);
    editor->stepPreset (+1);
    EXPECT_EQ (processorKey (1), "Factory/Default");
    EXPECT_FLOAT_EQ (drive(), 18.0f);
    EXPECT_EQ (processorKey (0), "Factory/Default");
    EXPECT_TRUE (userPreset ("Lead").existsAsFile());
}

TEST_F (SlotTargetTest, StateMenuActionsRightAfterAHostRestoreSeeTheRestoredSlots)
{
    const auto state = hostStateWithBActive();

    restore (state);
    ASSERT_TRUE (editor->copySlotState (1));
    {
        auto& clipboard = getStateClipboard();
        const juce::ScopedLock lock (clipboard.lock);
        EXPECT_EQ (clipboard.presetKey, "User/Lead");
        EXPECT_TRUE (clipboard.dirty);
    }
    EXPECT_TRUE (marksShow (1));

    // Resetting the inactive A leaves B live, and the name shown is B's.
    showAWithBReset();
    restore (state);
    ASSERT_TRUE (editor->resetSlot (0));
    EXPECT_TRUE (marksShow (1));
    EXPECT_FLOAT_EQ (drive(), 5.0f);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Lead * ");
    EXPECT_EQ (processorKey (0), "Factory/Default");
    EXPECT_FLOAT_EQ (storedDrive (0), 18.0f);
}

// Both slots hold the same clean preset, so the restore changes nothing but which
// slot is active: the load still goes to the restored B alone.
TEST_F (SlotTargetTest, ALoadRightAfterARestoreThatOnlyMovesTheActiveSlotNamesThatSlot)
{
    editor->buttonClicked (&editor->slotBButton);
    ASSERT_TRUE (marksShow (1));
    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    editor->buttonClicked (&editor->slotAButton);
    ASSERT_TRUE (marksShow (0));

    restore (saved);
    editor->loadPresetByKey ("Factory/Rat Parade");

    EXPECT_TRUE (marksShow (1));
    EXPECT_EQ (processorKey (1), "Factory/Rat Parade");
    EXPECT_EQ (processorKey (0), "Factory/Default");
    EXPECT_FLOAT_EQ (storedDrive (0), 18.0f);
    EXPECT_EQ (editor->presetNameButton.getButtonText(), " Rat Parade ");
}

// The host restores on its own thread while a preset is being applied: the load
// names and re-baselines its slot before the restore may begin, so the restored
// state then stands whole, and saving it gives back exactly what the host saved.
TEST_F (SlotTargetTest, AHostRestoreOnItsOwnThreadDuringALoadStandsWholeAfterIt)
{
    const auto state = hostStateWithBActive();
    HostRestoreAtFirstChange host (*processor, state);
    processor->parameters.addParameterListener (ParameterIds::orbDriveDb, &host);

    editor->loadPresetByKey ("Factory/Rat Parade");
    ASSERT_TRUE (host.thread.joinable());
    host.thread.join();
    processor->parameters.removeParameterListener (ParameterIds::orbDriveDb, &host);

    EXPECT_FALSE (processor->isStateA);
    EXPECT_FLOAT_EQ (drive(), 5.0f);
    EXPECT_EQ (processorKey (0), "Factory/Default");
    EXPECT_EQ (processorKey (1), "User/Lead");
    EXPECT_TRUE (processor->slotDirty[0]);
    EXPECT_TRUE (processor->slotDirty[1]);

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    EXPECT_TRUE (saved == state);
}
