#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstring>

#include "HangWatchdog.h"
#include "Mutator.h"
#include "HostSupport.h"

using namespace HostSupport;

namespace
{
// The framework's VST3 wrapper ends the component's state with 8 zero bytes, its
// private data, the data's size (8 bytes, little-endian) and this text.
const std::string trailerIdentifier = "JUCEPrivateData";
constexpr size_t sizeFieldBytes = 8;

// What JUCE's VST3 hosting stores for a plug-in: its own XML, holding the
// component's state (ORB's binary XML, then the wrapper's trailer) as base-64 text.
class SavedState
{
public:
    explicit SavedState (const juce::MemoryBlock& hostBlock)
        : xml (juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), (int) hostBlock.getSize()))
    {
    }

    bool isValid() const { return xml != nullptr && xml->getChildByName ("IComponent") != nullptr; }

    juce::MemoryBlock component() const
    {
        juce::MemoryBlock bytes;
        bytes.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());
        return bytes;
    }

    // The host's block with the component's state replaced.
    juce::MemoryBlock withComponent (const juce::MemoryBlock& component) const
    {
        juce::XmlElement copy (*xml);
        auto* child = copy.getChildByName ("IComponent");
        child->deleteAllTextElements();
        child->addTextElement (component.toBase64Encoding());
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (copy, block);
        return block;
    }

private:
    std::unique_ptr<juce::XmlElement> xml;
};

size_t sizeFieldOffset (const juce::MemoryBlock& component)
{
    return component.getSize() - trailerIdentifier.size() - sizeFieldBytes;
}

juce::uint64 privateDataSize (const juce::MemoryBlock& component)
{
    return juce::ByteOrder::littleEndianInt64 (component.begin() + sizeFieldOffset (component));
}

juce::MemoryBlock withPrivateDataSize (juce::MemoryBlock component, juce::uint64 size)
{
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (size);
    std::memcpy (component.begin() + sizeFieldOffset (component), &littleEndian, sizeFieldBytes);
    return component;
}

// Where the trailer starts: after ORB's own bytes.
size_t trailerStart (const juce::MemoryBlock& component)
{
    return component.getSize() - trailerIdentifier.size() - 2 * sizeFieldBytes - (size_t) privateDataSize (component);
}

juce::MemoryBlock slice (const juce::MemoryBlock& block, size_t start, size_t end)
{
    return { block.begin() + start, end - start };
}

juce::MemoryBlock joined (juce::MemoryBlock a, const juce::MemoryBlock& b)
{
    a.append (b.getData(), b.getSize());
    return a;
}

// XML text in the framing juce::AudioProcessor::copyXmlToBinary writes.
juce::MemoryBlock binaryXml (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

std::string xmlTextOf (const juce::MemoryBlock& binary)
{
    return std::string (binary.begin() + 8);
}

juce::MemoryBlock hostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

// A plug-in away from its defaults, with the host's bypass on (kept in the trailer).
std::unique_ptr<juce::AudioPluginInstance> configuredPlugin()
{
    auto plugin = load (48000.0, 256);
    if (plugin == nullptr)
        return {};

    for (const auto& [name, value] : { std::pair { "ORB Drive", 0.25f }, { "Input", 0.8f }, { "Limiter Mode", 1.0f } })
        findParameter (*plugin, name)->setValueNotifyingHost (value);
    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    return plugin;
}
} // namespace

TEST (Vst3HostDamagedState, ATrailerWhoseSizeDoesNotFitLeavesTheWholeStateToTheProcessor)
{
    auto source = configuredPlugin();
    ASSERT_NE (source, nullptr);
    const SavedState saved (hostState (*source));
    ASSERT_TRUE (saved.isValid());
    const auto component = saved.component();
    ASSERT_EQ (slice (component, component.getSize() - trailerIdentifier.size(), component.getSize()).toString(),
               juce::String (trailerIdentifier));
    const auto fitting = component.getSize() - trailerIdentifier.size() - 2 * sizeFieldBytes;

    struct Case
    {
        const char* name;
        juce::uint64 size;
        bool bypass; // whether the trailer was read: it carries the host's bypass
    };
    const Case cases[] = {
        { "as written", privateDataSize (component), true },
        { "size 0", 0, false },
        { "huge", 0xffffffffffffffffull, false },          // read far outside the block
        { "one too many", fitting + 1, false },            // handed the processor a negative size
        { "beyond the block by 2^32", privateDataSize (component) + (1ull << 32), false },
    };

    HangWatchdog watchdog;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto fresh = load (48000.0, 256);
        ASSERT_NE (fresh, nullptr);
        const auto block = saved.withComponent (withPrivateDataSize (component, c.size));
        watchdog.run (c.name, [&] { fresh->setStateInformation (block.getData(), (int) block.getSize()); });

        for (const auto* name : { "ORB Drive", "Input", "Limiter Mode" })
            EXPECT_EQ (findParameter (*fresh, name)->getCurrentValueAsText(),
                       findParameter (*source, name)->getCurrentValueAsText()) << name;
        EXPECT_EQ (fresh->getBypassParameter()->getValue(), c.bypass ? 1.0f : 0.0f);
    }
}

TEST (Vst3HostDamagedState, MutatedHostStatesNeverCrashHangOrLeaveBadValues)
{
    auto plugin = configuredPlugin();
    auto reader = load (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    ASSERT_NE (reader, nullptr);

    const SavedState saved (hostState (*plugin));
    ASSERT_TRUE (saved.isValid());
    const auto component = saved.component();
    const auto orbPart = slice (component, 0, trailerStart (component));
    const auto trailer = slice (component, trailerStart (component), component.getSize());
    const auto orbText = xmlTextOf (orbPart);
    ASSERT_TRUE (juce::String (orbText).startsWith ("<?xml")) << orbText;

    plugin->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    Mutator mutator (20261214);
    HangWatchdog watchdog;

    for (int round = 0; round < 3000 && ! ::testing::Test::HasFailure(); ++round)
    {
        SCOPED_TRACE (round);

        // What a VST3 host keeps for the plug-in is the component's state: damaged as
        // a whole, in the wrapper's trailer alone, or in ORB's XML text. (The
        // surrounding XML is JUCE's hosting's own, not the plug-in's to read.)
        const auto mutant = [&]
        {
            switch (round % 3)
            {
                case 0: return saved.withComponent (mutator.bytes (component));
                case 1: return saved.withComponent (joined (orbPart, mutator.bytes (trailer)));
                default: return saved.withComponent (joined (binaryXml (mutator.text (orbText)), trailer));
            }
        }();
        watchdog.run ("mutant " + std::to_string (round),
                      [&] { plugin->setStateInformation (mutant.getData(), (int) mutant.getSize()); });

        for (auto* parameter : plugin->getParameters())
        {
            const auto value = parameter->getValue();
            EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << parameter->getName (50);
        }

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, 0.8f * std::sin ((float) i * 0.07f)), buffer.setSample (1, i, i % 2 == 0 ? 1.0f : -1.0f);
        plugin->processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << c << " " << i;

        // Whatever was read, the plug-in's own state reads back as it was written.
        const auto written = hostState (*plugin);
        watchdog.run ("reading back mutant " + std::to_string (round),
                      [&] { reader->setStateInformation (written.getData(), (int) written.getSize()); });
        EXPECT_EQ (hostState (*reader), written);
    }

    plugin->releaseResources();
}
