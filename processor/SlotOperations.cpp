#include "OrbAudioProcessor.h"

#include <cmath>
#include <vector>

#include "SlotBlob.h"

namespace
{
using SlotLock = std::lock_guard<std::recursive_mutex>;

constexpr juce::uint32 suppressionMs = 200;

int clampSlot (int slot) { return slot <= 0 ? 0 : 1; }

bool isUnicodeScalar (juce::juce_wchar c) { return c <= 0x10ffff && (c < 0xd800 || c > 0xdfff); }

// Keys come from file names, whose raw bytes may decode to code points that no
// Unicode text holds (beyond U+10FFFF, or surrogates); they are stored as U+FFFD.
juce::String withUnicodeCharacters (const juce::String& text)
{
    bool clean = true;
    for (auto t = text.getCharPointer(); clean && ! t.isEmpty();)
        clean = isUnicodeScalar (t.getAndAdvance());

    if (clean)
        return text;

    // Built in one go: appending to a juce::String one character at a time is quadratic.
    std::vector<juce::juce_wchar> cleaned;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        cleaned.push_back (isUnicodeScalar (c) ? c : (juce::juce_wchar) 0xfffd);
    }
    cleaned.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (cleaned.data()));
}

juce::String keyOrDefault (const juce::String& key)
{
    const auto trimmed = key.trim();
    return trimmed.isEmpty() ? juce::String (SlotBlob::defaultPresetKey) : withUnicodeCharacters (trimmed);
}

// A restored baseline is stored as read; NaN or values outside 0..1 must not reach
// the parameter ranges, which assert on them.
float clampNormalised (float value) { return std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value); }

// Sets every PARAM's value at any depth to its parameter's default, as a plain value.
void writeDefaultParamValues (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree tree)
{
    for (auto child : tree)
    {
        if (child.hasType ("PARAM"))
        {
            if (auto* p = parameters.getParameter (child.getProperty ("id").toString()))
            {
                const auto& range = p->getNormalisableRange();
                const auto value = range.snapToLegalValue (range.convertFrom0to1 (clampNormalised (p->getDefaultValue())));
                child.setProperty ("value", (double) value, nullptr);
            }
        }

        writeDefaultParamValues (parameters, child);
    }
}
} // namespace

//==============================================================================
void OrbAudioProcessor::setSlotPresetName (int slot, const juce::String& key)
{
    const auto value = keyOrDefault (key);
    const juce::SpinLock::ScopedLockType lock (slotNameLock);
    slotPresetNames[clampSlot (slot)] = value;
}

void OrbAudioProcessor::getSlotPresetNames (juce::String& keyA, juce::String& keyB) const
{
    const juce::SpinLock::ScopedLockType lock (slotNameLock);
    keyA = slotPresetNames[0];
    keyB = slotPresetNames[1];
}

void OrbAudioProcessor::setSlotPresetNames (const juce::String& keyA, const juce::String& keyB)
{
    const auto a = keyOrDefault (keyA);
    const auto b = keyOrDefault (keyB);
    const juce::SpinLock::ScopedLockType lock (slotNameLock);
    slotPresetNames[0] = a;
    slotPresetNames[1] = b;
}

//==============================================================================
void OrbAudioProcessor::fillEmptySlotBlobs()
{
    // Host threads may save or restore the state meanwhile.
    const SlotLock lock (slotOperationLock);

    bool empty[2];
    {
        const juce::SpinLock::ScopedLockType blobLock (slotStateLock);
        empty[0] = slotStates[0].isEmpty();
        empty[1] = slotStates[1].isEmpty();
    }

    if (! empty[0] && ! empty[1])
        return;

    juce::MemoryBlock captured;
    captureCurrentState (captured);

    const juce::SpinLock::ScopedLockType blobLock (slotStateLock);
    for (int slot = 0; slot < 2; ++slot)
        if (empty[slot])
            slotStates[slot] = SlotBlob::copyOf (captured);
}

//==============================================================================
void OrbAudioProcessor::switchToSlotA() { switchToSlot (0); }
void OrbAudioProcessor::switchToSlotB() { switchToSlot (1); }

void OrbAudioProcessor::switchToSlot (int slot)
{
    const SlotLock lock (slotOperationLock);
    if (activeSlot() == slot)
        return;

    // The outgoing slot keeps the modified flag of its last values.
    processPendingDirtyCheck();

    juce::MemoryBlock live, incoming;
    captureCurrentState (live);
    {
        const juce::SpinLock::ScopedLockType blobLock (slotStateLock);
        slotStates[1 - slot] = std::move (live);
        incoming = SlotBlob::copyOf (slotStates[slot]);
    }

    if (applyStateBlob (incoming))
        makeAppliedSlotActive (slot);
}

void OrbAudioProcessor::makeAppliedSlotActive (int slot)
{
    isStateA = slot == 0;
    if (! slotHasBaseline[slot])
        captureSlotBaseline (slot);

    updateSlotDirty (slot);
    dirtySuppressUntilMs.store (0, std::memory_order_release);
    notifyStateChanged();
}

bool OrbAudioProcessor::resetSlotToDefaults (int slot)
{
    slot = clampSlot (slot);
    const SlotLock lock (slotOperationLock);

    auto tree = parameters.copyState();
    writeDefaultParamValues (parameters, tree);
    SlotBlob::stripSlotTree (tree);
    const auto blob = SlotBlob::writeTree (tree);
    if (blob.isEmpty())
        return false;

    SlotBlob::Baseline defaults {};
    for (size_t i = 0; i < defaults.size(); ++i)
        if (const auto* p = trackedParameters[i])
            defaults[i] = clampNormalised (p->getDefaultValue());

    if (! storeSlotBlob (slot, blob))
        return false;

    setSlotPresetName (slot, SlotBlob::defaultPresetKey);
    for (size_t i = 0; i < defaults.size(); ++i)
        slotBaseline[slot][i].store (defaults[i], std::memory_order_relaxed);

    slotHasBaseline[slot] = true;
    slotDirty[slot] = false;
    notifyStateChanged();
    return true;
}

bool OrbAudioProcessor::copySlot (int from, int to)
{
    from = clampSlot (from);
    to = clampSlot (to);
    if (from == to)
        return true;

    const SlotLock lock (slotOperationLock);
    processPendingDirtyCheck();

    juce::MemoryBlock blob;
    if (! getSlotBlob (from, blob))
        return false;

    std::vector<float> baseline;
    for (const auto& value : slotBaseline[from])
        baseline.push_back (value.load (std::memory_order_relaxed));

    juce::String keys[2];
    getSlotPresetNames (keys[0], keys[1]);
    const bool dirty = slotDirty[from];
    const bool hasBaseline = slotHasBaseline[from];

    if (! storeSlotBlob (to, blob))
        return false;

    setSlotInfo (to, keys[from], dirty, hasBaseline, baseline);
    return true;
}

void OrbAudioProcessor::setSlotInfo (int slot, const juce::String& key, bool dirty, bool hasBaseline,
                                     const std::vector<float>& baseline)
{
    slot = clampSlot (slot);
    const SlotLock lock (slotOperationLock);

    setSlotPresetName (slot, key);
    for (size_t i = 0; i < (size_t) ParameterIds::numTracked; ++i)
        slotBaseline[slot][i].store (i < baseline.size() ? clampNormalised (baseline[i]) : 0.0f,
                                     std::memory_order_relaxed);

    slotHasBaseline[slot] = hasBaseline;
    slotDirty[slot] = hasBaseline && dirty;
    notifyStateChanged();
}

bool OrbAudioProcessor::storeSlotBlob (int slot, const juce::MemoryBlock& blob)
{
    slot = clampSlot (slot);
    const SlotLock lock (slotOperationLock);

    auto tree = SlotBlob::readTree (blob);
    if (! tree.hasType (ParameterIds::stateType))
        return false;

    SlotBlob::stripSlotTree (tree);
    const auto cleaned = SlotBlob::writeTree (tree);
    if (cleaned.isEmpty())
        return false;

    {
        const juce::SpinLock::ScopedLockType blobLock (slotStateLock);
        slotStates[slot] = SlotBlob::copyOf (cleaned);
    }

    if (slot == activeSlot())
        return applyStateBlob (cleaned);

    notifyStateChanged();
    return true;
}

bool OrbAudioProcessor::isValidSlotBlob (const juce::MemoryBlock& blob) const
{
    return SlotBlob::readTree (blob).hasType (ParameterIds::stateType);
}

bool OrbAudioProcessor::getSlotBlob (int slot, juce::MemoryBlock& out)
{
    slot = clampSlot (slot);
    const SlotLock lock (slotOperationLock);

    // The active slot's stored blob is stale while the user plays; the live
    // state, with pending parameter values written in, is what it holds.
    if (slot == activeSlot())
    {
        captureCurrentState (out);
    }
    else
    {
        const juce::SpinLock::ScopedLockType blobLock (slotStateLock);
        out = SlotBlob::copyOf (slotStates[slot]);
    }

    return isValidSlotBlob (out);
}

bool OrbAudioProcessor::getSlotStateTree (int slot, juce::ValueTree& out)
{
    out = {};

    juce::MemoryBlock blob;
    if (! getSlotBlob (slot, blob))
        return false;

    auto tree = SlotBlob::readTree (blob);
    SlotBlob::stripSlotTree (tree);
    out = tree;
    return true;
}

//==============================================================================
void OrbAudioProcessor::captureSlotBaseline (int slot)
{
    slot = clampSlot (slot);
    const SlotLock lock (slotOperationLock);

    // Hold off dirty checks while the values we are about to record settle: the
    // deadline is raised, never lowered, as plain unsigned counter values.
    const auto deadline = juce::Time::getMillisecondCounter() + suppressionMs;
    auto current = dirtySuppressUntilMs.load();
    while (current < deadline && ! dirtySuppressUntilMs.compare_exchange_weak (current, deadline))
    {
    }

    for (size_t i = 0; i < (size_t) ParameterIds::numTracked; ++i)
    {
        const auto* p = trackedParameters[i];
        slotBaseline[slot][i].store (p != nullptr ? juce::jlimit (0.0f, 1.0f, p->getValue()) : 0.0f,
                                     std::memory_order_relaxed);
    }

    slotHasBaseline[slot] = true;
    slotDirty[slot] = false;
    dirtySuppressUntilMs.store (0, std::memory_order_release);
    notifyStateChanged();
}

void OrbAudioProcessor::handlePresetLoaded (const juce::String& key)
{
    const SlotLock lock (slotOperationLock);
    const int active = activeSlot();
    setSlotPresetName (active, key);
    captureSlotBaseline (active);
    notifyStateChanged();
}

//==============================================================================
juce::String OrbAudioProcessor::formatValueForComparison (const juce::String& parameterId, float value)
{
    namespace id = ParameterIds;
    for (const auto* wholeNumberId : { id::hpfHz, id::lpfHz, id::globalMix, id::limiterButton, id::filterButton,
                                       id::wetPolarity, id::channelMode })
        if (parameterId == wholeNumberId)
            return juce::String (juce::roundToInt (value));

    return juce::String (value, 2);
}

void OrbAudioProcessor::updateSlotDirty (int slot)
{
    slot = clampSlot (slot);
    if (! slotHasBaseline[slot].load (std::memory_order_relaxed))
        return;

    bool differs = false;
    for (size_t i = 0; i < (size_t) ParameterIds::numTracked && ! differs; ++i)
    {
        const auto* p = trackedParameters[i];
        if (p == nullptr)
            continue;

        const auto& range = p->getNormalisableRange();
        const auto current = juce::jlimit (0.0f, 1.0f, p->getValue());
        const auto base = clampNormalised (slotBaseline[slot][i].load (std::memory_order_relaxed));
        differs = formatValueForComparison (trackedParameterIds[i], range.convertFrom0to1 (base))
                  != formatValueForComparison (trackedParameterIds[i], range.convertFrom0to1 (current));
    }

    if (slotDirty[slot].exchange (differs) != differs)
        notifyStateChanged();
}

// Registered for the tracked parameters only (see the constructor), so every call is
// for one of them: the name needs no comparing on each automation step.
void OrbAudioProcessor::parameterChanged (const juce::String&, float)
{
    if (stateLoading || stateSwapInProgress)
        return;

    const auto suppressUntil = dirtySuppressUntilMs.load (std::memory_order_acquire);
    if (suppressUntil != 0 && (juce::int32) (suppressUntil - juce::Time::getMillisecondCounter()) > 0)
        return;

    // Host automation arrives on the audio thread, where the comparison's strings
    // and the change message must not be made: leave the check to the timer. (A
    // release store: a full barrier on every automation step would buy nothing.)
    slotDirtyCheckPending.store (true, std::memory_order_release);

    if (juce::MessageManager::existsAndIsCurrentThread())
        processPendingDirtyCheck();
}

void OrbAudioProcessor::processPendingDirtyCheck()
{
    // A slot operation or a host state call in progress on another thread will
    // settle the flags itself; the next timer tick checks again.
    std::unique_lock<std::recursive_mutex> lock (slotOperationLock, std::try_to_lock);
    if (lock.owns_lock() && slotDirtyCheckPending.exchange (false))
        updateSlotDirty (activeSlot());
}
