/*
 * Saves and restores the plugin's host state as one XML element whose attributes carry the active
 * slot, the shortcut flag and each slot's preset name, modified and baseline flags and baseline
 * values, and whose two children carry each slot's parameter blob in Base64. getStateInformation
 * first refreshes the active slot's stored blob from the live parameters, then writes everything.
 * setStateInformation reads the attributes, stores both decoded blobs, then applies the recorded
 * active slot's blob, falling back to the other slot. Slot fields are read and changed under
 * slotOperationLock, and the stored blobs are touched only under slotStateLock. Missing attributes
 * fall back to defaults, so partial states still load.
 */
#include "OrbAudioProcessor.h"

#include "BinaryXml.h"
#include "ScopedLoadFlags.h"
#include "SlotBlob.h"

namespace
{
// Upper bound for a state setStateInformation will parse; empty or larger input is ignored and the
// current state is kept.
constexpr int maxHostStateBytes = 4194304;
const char* const stateTag = "ORBStateV1";
// Child tags indexed by slot number, 0 then 1.
const char* const slotTags[2] { "STATE_A", "STATE_B" };

juce::String formatSlotBaseline (const OrbAudioProcessor& processor, int slot)
{
    // Clamping keeps the index inside the two-slot arrays.
    slot = juce::jlimit (0, 1, slot);
    SlotBlob::Baseline values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = processor.slotBaseline[slot][i].load (std::memory_order_relaxed);

    return SlotBlob::formatBaseline (values);
}

void readSlotBaseline (OrbAudioProcessor& processor, int slot, const juce::XmlElement& state, const char* attributeName)
{
    const auto values = SlotBlob::parseBaseline (state.getStringAttribute (attributeName));
    for (size_t i = 0; i < values.size(); ++i)
        processor.slotBaseline[slot][i].store (values[i], std::memory_order_relaxed);
}

bool readFlag (const juce::XmlElement& state, const char* attributeName, bool valueWhenMissing)
{
    // A missing attribute yields the caller's default; a present one is read by SlotBlob as an
    // integer flag.
    return state.hasAttribute (attributeName) ? SlotBlob::readIntegerFlag (state.getStringAttribute (attributeName))
                                              : valueWhenMissing;
}

// The first child of that tag in any letter case. XmlElement::hasTagName would
// match too, but asserts on a match in other case.
const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& state, const char* tag)
{
    for (const auto* child : state.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}
} // namespace

void OrbAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state (stateTag);
    {
        const std::lock_guard<std::recursive_mutex> lock (slotOperationLock);
        // Runs any deferred modified-flag check first, so the slotDirty values written below match
        // the parameters.
        processPendingDirtyCheck();

        // A restore gives the active slot a baseline; saving it with one lets the
        // state read back exactly as it was written, which hosts check.
        const int active = activeSlot();
        if (! slotHasBaseline[active])
            captureSlotBaseline (active);

        state.setAttribute ("isStateA", active == 0 ? 1 : 0);
        state.setAttribute ("uiShortcutsEnabled", uiShortcutsEnabled ? 1 : 0);

        juce::MemoryBlock live;
        captureCurrentState (live);

        juce::MemoryBlock blobs[2];
        {
            const juce::SpinLock::ScopedLockType blobLock (slotStateLock);
            // The live parameters become the active slot's stored blob, so its saved blob is
            // current; the other slot keeps what it had. Copies are taken under the spin lock so
            // the Base64 encoding happens outside it.
            slotStates[active] = std::move (live);
            blobs[0] = SlotBlob::copyOf (slotStates[0]);
            blobs[1] = SlotBlob::copyOf (slotStates[1]);
        }

        juce::String keyA, keyB;
        getSlotPresetNames (keyA, keyB);
        state.setAttribute ("slotPresetA", keyA);
        state.setAttribute ("slotPresetB", keyB);
        state.setAttribute ("slotDirtyA", slotDirty[0] ? 1 : 0);
        state.setAttribute ("slotDirtyB", slotDirty[1] ? 1 : 0);
        state.setAttribute ("slotHasBaselineA", slotHasBaseline[0] ? 1 : 0);
        state.setAttribute ("slotHasBaselineB", slotHasBaseline[1] ? 1 : 0);
        state.setAttribute ("slotBaselineA01", formatSlotBaseline (*this, 0));
        state.setAttribute ("slotBaselineB01", formatSlotBaseline (*this, 1));

        for (int slot = 0; slot < 2; ++slot)
            state.createNewChildElement (slotTags[slot])->addTextElement (blobs[slot].toBase64Encoding());
    }

    // Set after the locks are released, as it does not depend on slot state.
    state.setAttribute ("pluginVersion", JucePlugin_VersionString);
    copyXmlToBinary (state, destData);
}

void OrbAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 1 || sizeInBytes > maxHostStateBytes)
        return;

    const auto state = BinaryXml::parse (data, (size_t) sizeInBytes);
    // The tag is compared ignoring case, as the slot children are.
    if (state == nullptr || ! state->getTagName().equalsIgnoreCase (stateTag))
        return;

    const std::lock_guard<std::recursive_mutex> lock (slotOperationLock);
    // The restored flags stand; a check requested before the restore is obsolete.
    slotDirtyCheckPending = false;

    // Missing names fall back to defaultPresetKey.
    setSlotPresetNames (state->getStringAttribute ("slotPresetA", SlotBlob::defaultPresetKey),
                        state->getStringAttribute ("slotPresetB", SlotBlob::defaultPresetKey));
    // Shortcuts default to on when absent; the slot flags default to off.
    uiShortcutsEnabled = readFlag (*state, "uiShortcutsEnabled", true);
    slotDirty[0] = readFlag (*state, "slotDirtyA", false);
    slotDirty[1] = readFlag (*state, "slotDirtyB", false);
    slotHasBaseline[0] = readFlag (*state, "slotHasBaselineA", false);
    slotHasBaseline[1] = readFlag (*state, "slotHasBaselineB", false);
    readSlotBaseline (*this, 0, *state, "slotBaselineA01");
    readSlotBaseline (*this, 1, *state, "slotBaselineB01");

    juce::MemoryBlock blobs[2];
    // A missing slot child leaves that slot's blob empty.
    for (int slot = 0; slot < 2; ++slot)
        if (const auto* child = findChildIgnoringCase (*state, slotTags[slot]))
            SlotBlob::decodeSlotBlob (child->getAllSubText(), blobs[slot]);

    // Preset properties come out of both blobs before they are stored or applied.
    for (auto& blob : blobs)
        SlotBlob::stripPresetProperties (blob);

    {
        const juce::SpinLock::ScopedLockType blobLock (slotStateLock);
        slotStates[0] = SlotBlob::copyOf (blobs[0]);
        slotStates[1] = SlotBlob::copyOf (blobs[1]);
    }

    // isStateA defaults to true; e.g. isStateA="0" tries slot 1 first and falls back to slot 0 if
    // that blob is rejected.
    int applied = state->getBoolAttribute ("isStateA", true) ? 0 : 1;
    if (! applyStateBlob (blobs[applied]))
    {
        applied = 1 - applied;
        if (! applyStateBlob (blobs[applied]))
        {
            // The parameters keep their values and the active slot stays active;
            // its modified flag follows them and the baseline just read, so the
            // state saved next reads back exactly as it is written.
            updateSlotDirty (activeSlot());
            return;
        }
    }

    // Reached only when a blob was applied; applied holds that slot's index.
    makeAppliedSlotActive (applied);
}

void OrbAudioProcessor::captureCurrentState (juce::MemoryBlock& out)
{
    // Captures the parameter tree without its slot data, in the form applyStateBlob reads back.
    auto tree = parameters.copyState();
    SlotBlob::stripSlotTree (tree);
    out = SlotBlob::writeTree (tree);
}

bool OrbAudioProcessor::applyStateBlob (const juce::MemoryBlock& blob)
{
    const std::lock_guard<std::recursive_mutex> lock (slotOperationLock);

    const bool applied = [&]
    {
        // The flags object lives only inside the lambda, so its lifetime ends before
        // notifyStateChanged runs.
        const ScopedLoadFlags flags (&stateSwapInProgress, &stateLoading);

        auto tree = SlotBlob::readTree (blob);
        // A blob whose root is not the parameter state type is rejected and the parameters are
        // left unchanged.
        if (! tree.hasType (ParameterIds::stateType))
            return false;

        const auto live = parameters.copyState();
        SlotBlob::stripSlotTree (tree);
        // The bypass child is taken from the live state, so switching slots does not change
        // bypass.
        SlotBlob::copyParamChild (live, tree, ParameterIds::bypassOn);
        parameters.replaceState (tree);
        return true;
    }();

    // Runs whether or not the blob was applied.
    notifyStateChanged();
    return applied;
}
