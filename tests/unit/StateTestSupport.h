#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "OrbAudioProcessor.h"
#include "ParameterIds.h"
#include "SlotBlob.h"

// Helpers shared by the host-state and slot tests: parameter snapshots, the
// framework's binary XML framing, and a change-message counter.
namespace StateTest
{
// Plain parameter values by ID.
using Values = std::map<juce::String, float>;

// Two snapshots that differ in every tracked parameter.
inline Values valuesA()
{
    return { { "inputGain", 3.5f },    { "outputGain", -2.0f },     { "orbDriveDb", 24.25f }, { "orbAmount", 0.731f },
             { "orbFreq", 1500.0f },   { "limiterButton", 1.0f },  { "filterButton", 1.0f }, { "hpfHz", 120.3f },
             { "lpfHz", 9000.0f },     { "wetPolarity", 1.0f },    { "msDelayForPhase", 1.25f },
             { "globalMix", 80.0f },   { "channelMode", 1.0f } };
}

inline Values valuesB()
{
    return { { "inputGain", -6.0f },   { "outputGain", 4.0f },     { "orbDriveDb", 6.5f },   { "orbAmount", 0.2f },
             { "orbFreq", 400.0f },    { "limiterButton", 2.0f },  { "filterButton", 0.0f }, { "hpfHz", 45.0f },
             { "lpfHz", 15000.0f },    { "wetPolarity", 0.0f },    { "msDelayForPhase", 4.0f },
             { "globalMix", 35.0f },   { "channelMode", 0.0f } };
}

inline juce::RangedAudioParameter& parameter (OrbAudioProcessor& p, const juce::String& id)
{
    auto* parameter = p.parameters.getParameter (id);
    if (parameter == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *parameter;
}

// Sets a plain value and notifies listeners, as an attachment or the host does.
inline void set (OrbAudioProcessor& p, const juce::String& id, float plainValue)
{
    auto& param = parameter (p, id);
    param.setValueNotifyingHost (param.convertTo0to1 (plainValue));
}

inline float get (OrbAudioProcessor& p, const juce::String& id)
{
    auto& param = parameter (p, id);
    return param.convertFrom0to1 (param.getValue());
}

inline void applyValues (OrbAudioProcessor& p, const Values& values)
{
    for (const auto& [id, value] : values)
        set (p, id, value);
}

// The live tracked values, snapped as the parameters store them.
inline Values live (OrbAudioProcessor& p)
{
    Values values;
    for (const auto* id : ParameterIds::tracked)
        values[id] = get (p, id);
    return values;
}

// Whether a value is `expected` within a relative `tolerance`; exactly when it is 0.
inline bool closeTo (float actual, float expected, float tolerance)
{
    return std::abs (actual - expected) <= tolerance * juce::jmax (1.0f, std::abs (expected));
}

// Whether two snapshots hold the same IDs with the same values (relative 1e-4).
inline bool sameValues (const Values& actual, const Values& expected)
{
    if (actual.size() != expected.size())
        return false;

    for (const auto& [id, value] : expected)
        if (actual.count (id) == 0 || ! closeTo (actual.at (id), value, 1.0e-4f))
            return false;

    return true;
}

// Expects each live value of `expected`'s IDs to be its value within a relative
// `tolerance` (exactly when it is 0), naming the IDs that differ.
inline void expectLiveValues (OrbAudioProcessor& p, const Values& expected, float tolerance = 1.0e-4f)
{
    const auto actual = live (p);
    for (const auto& [id, value] : expected)
        EXPECT_TRUE (closeTo (actual.at (id), value, tolerance)) << id << ": " << actual.at (id) << " is not " << value;
}

// What `values` read back as after the parameters snapped them.
inline Values snapped (const Values& values)
{
    OrbAudioProcessor scratch;
    applyValues (scratch, values);
    return live (scratch);
}

// The plain values a slot blob holds, by PARAM id.
inline Values blobValues (const juce::MemoryBlock& blob)
{
    Values values;
    for (const auto& child : SlotBlob::readTree (blob))
        values[child["id"].toString()] = (float) child["value"];
    return values;
}

// A processor with snapshot A in slot A and snapshot B in slot B, slot A active.
inline void fillBothSlots (OrbAudioProcessor& p)
{
    applyValues (p, valuesA());
    p.copySlot (0, 1);
    p.switchToSlotB();
    applyValues (p, valuesB());
    p.switchToSlotA();
}

// The framework's binary XML framing around any text, valid or not.
inline juce::MemoryBlock wrapXmlText (const std::string& text, bool terminate = true)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size() + (terminate ? 1 : 0));
    out.write (text.data(), text.size());
    if (terminate)
        out.writeByte (0);
    return out.getMemoryBlock();
}

inline juce::MemoryBlock toBinary (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

inline std::unique_ptr<juce::XmlElement> toXml (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

inline juce::MemoryBlock saveState (OrbAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void loadState (OrbAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// A saved state with its XML changed by `edit`.
inline juce::MemoryBlock edited (const juce::MemoryBlock& state, const std::function<void (juce::XmlElement&)>& edit)
{
    auto xml = toXml (state);
    edit (*xml);
    return toBinary (*xml);
}

inline juce::String key (OrbAudioProcessor& p, int slot)
{
    juce::String keys[2];
    p.getSlotPresetNames (keys[0], keys[1]);
    return keys[slot];
}

inline juce::MemoryBlock storedBlob (OrbAudioProcessor& p, int slot)
{
    const juce::SpinLock::ScopedLockType lock (p.slotStateLock);
    return p.slotStates[slot];
}

// Empties a slot blob, as a damaged saved state leaves it.
inline void emptySlot (OrbAudioProcessor& p, int slot)
{
    const juce::SpinLock::ScopedLockType lock (p.slotStateLock);
    p.slotStates[slot].reset();
}

inline void runMessageLoop (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Counts the processor's change messages; delivered when the message loop runs.
struct ChangeCounter : juce::ChangeListener
{
    explicit ChangeCounter (OrbAudioProcessor& p) : processor (p)
    {
        runMessageLoop(); // earlier notifications are not ours
        processor.addChangeListener (this);
    }

    ~ChangeCounter() override { processor.removeChangeListener (this); }

    int settle()
    {
        runMessageLoop();
        return std::exchange (messages, 0);
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }

    OrbAudioProcessor& processor;
    int messages = 0;
};
} // namespace StateTest
