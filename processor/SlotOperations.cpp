#include "OrbAudioProcessor.h"

namespace
{
int clampSlot (int slot) { return slot <= 0 ? 0 : 1; }

juce::String keyOrDefault (const juce::String& key)
{
    const auto trimmed = key.trim();
    return trimmed.isEmpty() ? juce::String ("Factory/Default") : trimmed;
}
} // namespace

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

void OrbAudioProcessor::captureSlotBaseline (int slot)
{
    slot = clampSlot (slot);

    // Hold off dirty checks while the values we are about to record settle.
    const auto deadline = juce::Time::getMillisecondCounter() + 200;
    auto current = dirtySuppressUntilMs.load();
    while ((juce::int32) (deadline - current) > 0 && ! dirtySuppressUntilMs.compare_exchange_weak (current, deadline))
    {
    }

    for (int i = 0; i < ParameterIds::numTracked; ++i)
    {
        const auto* p = trackedParameters[i];
        slotBaseline[slot][i].store (p != nullptr ? juce::jlimit (0.0f, 1.0f, p->getValue()) : 0.0f,
                                     std::memory_order_relaxed);
    }

    slotHasBaseline[slot].store (true, std::memory_order_relaxed);
    slotDirty[slot].store (false);
    dirtySuppressUntilMs.store (0, std::memory_order_release);
    notifyStateChanged();
}

void OrbAudioProcessor::handlePresetLoaded (const juce::String& key)
{
    const int active = isStateA ? 0 : 1;
    setSlotPresetName (active, key);
    captureSlotBaseline (active);
    notifyStateChanged();
}

void OrbAudioProcessor::parameterChanged (const juce::String&, float) {}
