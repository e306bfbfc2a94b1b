/*
 * Feeds setStateInformation broken, oversized and hostile blocks and checks each against one of
 * four outcomes. It also loads 3000 mutants of a valid state and checks the processor is left
 * usable. Every case starts from a Target whose live values and preset keys differ from those in
 * the valid state, so applying either slot, or only replacing slot data, can be told apart.
 * bypassOn must stay at the Target's 1 in every outcome. HangWatchdog runs each load under the
 * case's name, and ChangeCounter reports how many changes the load announced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "HangWatchdog.h"
#include "Mutator.h"
#include "StateTestSupport.h"

using namespace StateTest;

namespace
{
// Outcome is judged by expectOutcome.
enum class Outcome
{
    ignored,        // nothing changes, nothing is announced
    appliesA,       // accepted, slot A applied and active
    appliesB,       // accepted, slot B applied and active
    appliesNeither  // accepted: slot data replaced, parameters and active slot kept
};

// A state with distinct snapshots and keys in both slots, slot A active.
const juce::MemoryBlock& validState()
{
    // Built once on first use and shared by every case and mutant. Its keys "User/Warm" and
    // "User/Cold" are what appliesNeither expects afterwards.
    static const auto state = []
    {
        OrbAudioProcessor source;
        fillBothSlots (source);
        source.setSlotPresetNames ("User/Warm", "User/Cold");
        return saveState (source);
    }();
    return state;
}

juce::MemoryBlock edited (const std::function<void (juce::XmlElement&)>& edit) { return StateTest::edited (validState(), edit); }

// Replaces a slot's text, which holds its encoded blob. It relies on the tag existing, as it does
// in validState.
juce::MemoryBlock withSlotText (const char* tag, const juce::String& text)
{
    // The lambda captures tag and text by value.
    return edited ([=] (juce::XmlElement& xml)
                   {
                       auto* slot = xml.getChildByName (tag);
                       slot->deleteAllTextElements();
                       slot->addTextElement (text);
                   });
}

juce::MemoryBlock withBothSlotTexts (const juce::String& text)
{
    // STATE_A is set through withSlotText. STATE_B is then edited on a parsed copy, so both slots
    // end up with the same text.
    auto xml = toXml (withSlotText ("STATE_A", text));
    auto* slot = xml->getChildByName ("STATE_B");
    slot->deleteAllTextElements();
    slot->addTextElement (text);
    return toBinary (*xml);
}

// The framework's base64 form is the byte count, a dot, then the characters. That is why texts
// such as "-1." and "2000000000.A" attack the count.
juce::String encoded (const juce::MemoryBlock& blob) { return blob.toBase64Encoding(); }

juce::MemoryBlock padded (juce::MemoryBlock block, size_t size)
{
    // Pads the block with zero bytes after the valid content. 4,194,304 bytes must still apply
    // slot A, while one byte more must be ignored.
    block.setSize (size, true);
    return block;
}

std::string xmlText (const juce::MemoryBlock& binaryXml)
{
    // Skips the framing's first 8 bytes and reads the XML text up to its terminating zero.
    return std::string (static_cast<const char*> (binaryXml.getData()) + 8);
}

juce::MemoryBlock randomBytes (size_t size, unsigned seed)
{
    std::mt19937 rng (seed);
    juce::MemoryBlock block (size);
    for (auto& byte : block)
        byte = (char) rng();
    return block;
}

// A state whose preset key is `reference` repeated to fill a 4 MB block.
juce::MemoryBlock keyOfReferences (const std::string& reference)
{
    const std::string start = "<ORBStateV1 slotPresetA=\"", end = "\"/>";
    std::string text = start;
    // Stops while there is still room for the closing text plus 9 bytes, as much as the 8-byte
    // header and the terminating zero take. The block therefore stays within the 4,194,304-byte
    // limit, so only the references themselves can make it be refused.
    while (text.size() + reference.size() + end.size() + 9 <= 4194304)
        text += reference;
    return wrapXmlText (text + end);
}

std::string nestedText (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<ORBStateV1>";
    return text;
}

// A processor in a known, distinct state: default values except the input gain,
// bypass on, slot A active and named.
struct Target
{
    OrbAudioProcessor processor;
    // The live values after setup, which appliesNeither requires to stay unchanged.
    Values before;

    Target()
    {
        // inputGain 7 and bypass on differ from the valid state's snapshots, so an applied slot
        // shows up.
        set (processor, "inputGain", 7.0f);
        set (processor, "bypassOn", 1.0f);
        processor.setSlotPresetNames ("User/Before", "User/BeforeB");
        before = live (processor);
    }
};

void expectOutcome (Target& target, const juce::MemoryBlock& stateBefore, int changes, Outcome outcome)
{
    auto& p = target.processor;
    // Checked for every outcome: bypass is never taken from a loaded state.
    EXPECT_EQ (get (p, "bypassOn"), 1.0f);

    switch (outcome)
    {
        case Outcome::ignored:
            // Ignored means the saved state is byte-equal to the one before, not only that the
            // parameters are equal.
            EXPECT_EQ (saveState (p), stateBefore);
            EXPECT_EQ (changes, 0);
            break;
        case Outcome::appliesA:
        case Outcome::appliesB:
        {
            const bool a = outcome == Outcome::appliesA;
            EXPECT_EQ (p.isStateA.load(), a);
            expectLiveValues (p, snapped (a ? valuesA() : valuesB()));
            // The loaded slot must now hold a baseline.
            EXPECT_TRUE (p.slotHasBaseline[a ? 0 : 1]);
            EXPECT_GE (changes, 1);
            break;
        }
        case Outcome::appliesNeither:
            EXPECT_TRUE (p.isStateA);
            expectLiveValues (p, target.before);
            // Neither slot could be applied, yet both stored blobs are emptied and the keys are
            // taken from the new state.
            EXPECT_TRUE (storedBlob (p, 0).isEmpty());
            EXPECT_TRUE (storedBlob (p, 1).isEmpty());
            EXPECT_EQ (key (p, 0), "User/Warm");
            EXPECT_EQ (key (p, 1), "User/Cold");
            EXPECT_GE (changes, 1);
            break;
    }
}
} // namespace

TEST (DamagedState, EachDamagedOrHostileBlockGivesItsOutcome)
{
    // Fixed seed 7. The same bytes serve both as a whole state and, base64-encoded, as slot A's
    // blob.
    const auto garbage = randomBytes (300, 7);
    const auto foreignTree = toBinary (juce::XmlElement ("ORBParamsV2"));
    const auto blobWithText = wrapXmlText ("<ORBParamsV1>text<PARAM id=\"inputGain\" value=\"1\"/></ORBParamsV1>");
    // Slot A's valid blob, decoded from the valid state, so cases can re-encode it with a wrong
    // count or altered tags.
    const auto validBlobA = [] { juce::MemoryBlock b; SlotBlob::decodeSlotBlob (toXml (validState())->getChildByName ("STATE_A")->getAllSubText(), b); return b; }();
    // The plain XML text, without the binary framing.
    const auto validText = xmlText (validState());

    struct Case
    {
        const char* name;
        std::function<juce::MemoryBlock()> make;
        Outcome outcome;
        // These two overrides pass null pointers and negative sizes that a MemoryBlock cannot
        // carry.
        const void* data = nullptr; // when set: passed instead of the block's bytes
        int size = -1;              // when not -1: passed instead of the block's size
    };
    // A real one-byte address, so "zero bytes" and "negative size" pass a non-null pointer.
    static const char nothing = 0;
    // A slot that cannot be read falls back to the other slot. For example, a damaged STATE_A
    // gives appliesB, and a damaged slot B with isStateA 0 gives appliesA. Damage to the framing
    // or the whole tree leaves everything ignored.
    const Case cases[] = {
        { "null", [] { return validState(); }, Outcome::ignored, nullptr, 0 },
        { "null with a size", [] { return juce::MemoryBlock(); }, Outcome::ignored, nullptr, 100 },
        { "zero bytes", [] { return validState(); }, Outcome::ignored, &nothing, 0 },
        { "negative size", [] { return validState(); }, Outcome::ignored, &nothing, -5 },
        { "4,194,305 bytes", [] { return padded (validState(), 4194305); }, Outcome::ignored },
        { "4,194,304 bytes of valid content", [] { return padded (validState(), 4194304); }, Outcome::appliesA },
        { "random bytes", [=] { return garbage; }, Outcome::ignored },
        { "XML without the binary framing", [=] { return juce::MemoryBlock (validText.data(), validText.size()); }, Outcome::ignored },
        { "cut in half", [] { return juce::MemoryBlock (validState().getData(), validState().getSize() / 2); }, Outcome::ignored },
        { "another root tag", [] { return edited ([] (auto& x) { x.setTagName ("ORBStateV2"); }); }, Outcome::ignored },
        { "root tag in other letter case", [] { return edited ([] (auto& x) { x.setTagName ("orbstatev1"); }); }, Outcome::appliesA },
        { "no attributes", [] { return edited ([] (auto& x) { x.removeAllAttributes(); }); }, Outcome::appliesA },
        { "baseline with 5 values", [] { return edited ([] (auto& x) { x.setAttribute ("slotBaselineA01", "1,1,1,1,1"); }); }, Outcome::appliesA },
        { "baseline with 15 values", [] { return edited ([] (auto& x) { x.setAttribute ("slotBaselineA01", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"); }); }, Outcome::appliesA },
        { "baseline with an overlong exponent", [] { return edited ([] (auto& x) { x.setAttribute ("slotBaselineA01", "1e99999999999,nan,-inf"); }); }, Outcome::appliesA },
        { "STATE_A -1.", [] { return withSlotText ("STATE_A", "-1."); }, Outcome::appliesB },
        { "STATE_A huge count", [] { return withSlotText ("STATE_A", "2000000000.A"); }, Outcome::appliesB },
        { "STATE_A count beyond int", [] { return withSlotText ("STATE_A", "99999999999999999999.AAAA"); }, Outcome::appliesB },
        { "STATE_A count not matching its text", [=] { return withSlotText ("STATE_A", "9" + encoded (validBlobA)); }, Outcome::appliesB },
        { "STATE_A valid base64 of garbage", [=] { return withSlotText ("STATE_A", encoded (garbage)); }, Outcome::appliesB },
        { "STATE_A of another tree type", [=] { return withSlotText ("STATE_A", encoded (foreignTree)); }, Outcome::appliesB },
        { "STATE_A with text in its tree", [=] { return withSlotText ("STATE_A", encoded (blobWithText)); }, Outcome::appliesB },
        { "STATE_A longer than 2,097,152 characters", [] { return withSlotText ("STATE_A", "1." + juce::String::repeatedString ("A", 2097152)); }, Outcome::appliesB },
        { "STATE_A missing", [] { return edited ([] (auto& x) { x.removeChildElement (x.getChildByName ("STATE_A"), true); }); }, Outcome::appliesB },
        { "slot B requested but damaged", [] { return edited ([] (auto& x) { x.setAttribute ("isStateA", "0"); x.getChildByName ("STATE_B")->deleteAllTextElements(); }); }, Outcome::appliesA },
        { "both slots damaged", [] { return withBothSlotTexts ("-1."); }, Outcome::appliesNeither },
        { "both slots empty", [] { return withBothSlotTexts ("0."); }, Outcome::appliesNeither },
        { "recursive entity", [] { return wrapXmlText ("<!DOCTYPE ORBStateV1 [<!ENTITY e \"<a>&e;</a>\">]><ORBStateV1>&e;</ORBStateV1>"); }, Outcome::ignored },
        { "deep nesting", [] { return wrapXmlText (nestedText (200000)); }, Outcome::ignored },
        { "4 MB of character references", [] { return keyOfReferences ("&#128512;"); }, Outcome::ignored },
        { "4 MB of entity references", [] { return keyOfReferences ("&amp;"); }, Outcome::ignored },
        { "a long key written as references", [] { return edited ([] (auto& x) { x.setAttribute ("slotPresetA", juce::String::repeatedString (juce::CharPointer_UTF8 ("\xf0\x9f\x98\x80"), 8000)); }); }, Outcome::appliesA },
        { "invalid UTF-8", [] { return wrapXmlText ("<ORBStateV1 slotPresetA=\"\xc3\x28\"/>"); }, Outcome::ignored },
        { "name the reader asserts on", [] { return wrapXmlText ("<ORBStateV1 1isStateA=\"1\"/>"); }, Outcome::ignored },
        { "base64 attribute", [] { return wrapXmlText ("<ORBStateV1 base64:slotPresetA=\"-1.\"/>"); }, Outcome::ignored },
        // The framework's reader never returns from a processing instruction followed by text.
        { "processing instruction and text in the state", [] { return wrapXmlText ("<ORBStateV1><?x?>a</ORBStateV1>"); }, Outcome::ignored },
        { "processing instruction and text in STATE_A", [=] { return withSlotText ("STATE_A", encoded (wrapXmlText ("<ORBParamsV1><?x?>a</ORBParamsV1>"))); }, Outcome::appliesB },
        { "byte-order mark, which the framework refuses too", [=] { return wrapXmlText ("\xef\xbb\xbf" + validText); }, Outcome::ignored },
        { "lower-case param tags in STATE_A", [=] { return withSlotText ("STATE_A", encoded (wrapXmlText (juce::String (xmlText (validBlobA)).replace ("PARAM", "param").toStdString()))); }, Outcome::appliesA },
    };
    HangWatchdog watchdog;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Target target;
        // Saved before the load, for the byte-for-byte comparison of the ignored outcome.
        const auto stateBefore = saveState (target.processor);
        ChangeCounter changes (target.processor);

        const auto block = c.make();
        // A size of -1 means the case passes its block's own bytes and length.
        const void* data = c.size == -1 ? block.getData() : c.data;
        const int size = c.size == -1 ? (int) block.getSize() : c.size;
        watchdog.run (c.name, [&] { EXPECT_NO_THROW (target.processor.setStateInformation (data, size)); });
        expectOutcome (target, stateBefore, changes.settle(), c.outcome);
    }
}

// The blob's values are either outside float range, not numbers, or carry trailing text. Each
// loads the parameter's default, while padded " +2.5e0 " still reads as 2.5.
TEST (DamagedState, BlobValuesThatAreNoPlainNumberInFloatRangeLoadTheDefault)
{
    const auto blob = wrapXmlText ("<ORBParamsV1>"
                                   "<PARAM id=\"inputGain\" value=\"1e99999999999\"/>"
                                   "<PARAM id=\"outputGain\" value=\" +2.5e0 \"/>"
                                   "<PARAM id=\"orbAmount\" value=\"nan\"/>"
                                   "<PARAM id=\"orbDriveDb\" value=\"1e300\"/>"
                                   "<PARAM id=\"orbFreq\" value=\"12abc\"/>"
                                   "<PARAM id=\"lpfHz\" value=\"-inf\"/>"
                                   "<PARAM id=\"msDelayForPhase\" value=\"1e4294967297\"/>"
                                   "<PARAM id=\"bypassOn\" value=\"0\"/>"
                                   "</ORBParamsV1>");
    Target target;
    auto& p = target.processor;
    // Slot A's blob parses as a tree, so slot A is applied even though its values are bad.
    loadState (p, withSlotText ("STATE_A", encoded (blob)));

    EXPECT_TRUE (p.isStateA);
    EXPECT_EQ (get (p, "inputGain"), 0.0f);
    EXPECT_EQ (get (p, "outputGain"), 2.5f);
    EXPECT_EQ (get (p, "orbAmount"), 0.5f);
    EXPECT_EQ (get (p, "orbDriveDb"), 18.0f);      // not the top of the range
    EXPECT_EQ (get (p, "orbFreq"), 1000.0f);       // not 12, snapped to 30
    EXPECT_EQ (get (p, "lpfHz"), 20000.0f);        // not the bottom of the range
    EXPECT_EQ (get (p, "msDelayForPhase"), 0.0f);  // not a wrapped 10, limited to 6
    // The blob's bypassOn of 0 is not applied.
    EXPECT_EQ (get (p, "bypassOn"), 1.0f);
}

namespace
{
// Mutants of a valid state at three depths: the raw bytes, the XML text of the
// state, and the XML text of slot A's blob inside it.
juce::MemoryBlock nextMutant (Mutator& mutator, int round)
{
    // Rounds cycle through the three depths: 0 for raw bytes, 1 for the state's text, 2 for slot
    // A's blob text, re-encoded and re-framed.
    switch (round % 3)
    {
        case 0: return mutator.bytes (validState());
        case 1: return wrapXmlText (mutator.text (xmlText (validState())));
        default:
        {
            juce::MemoryBlock blob;
            SlotBlob::decodeSlotBlob (toXml (validState())->getChildByName ("STATE_A")->getAllSubText(), blob);
            return withSlotText ("STATE_A", encoded (wrapXmlText (mutator.text (xmlText (blob)))));
        }
    }
}
} // namespace

TEST (DamagedState, MutantsOfAValidStateNeverThrowAssertOrLeaveABrokenProcessor)
{
    Target target;
    auto& p = target.processor;
    OrbAudioProcessor reader;
    // A fixed seed gives the same 3000 mutants on every run.
    Mutator mutator (20261212);
    HangWatchdog watchdog;

    // The loop stops after the first failing round, so one fault does not flood the log.
    for (int round = 0; round < 3000 && ! ::testing::Test::HasFailure(); ++round)
    {
        SCOPED_TRACE (round);
        const auto mutant = nextMutant (mutator, round);
        // The same processor takes every mutant, so each load starts from whatever the previous
        // round left.
        watchdog.run ("mutant " + std::to_string (round), [&] { EXPECT_NO_THROW (loadState (p, mutant)); });

        EXPECT_EQ (get (p, "bypassOn"), 1.0f);
        for (auto* parameter : p.getParameters())
        {
            const auto value = parameter->getValue();
            // Every parameter must stay within its normalised range of 0 to 1, and the parameter's
            // name is printed if it does not.
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << parameter->getName (50);
        }

        for (int slot = 0; slot < 2; ++slot)
        {
            // No mutant can make a slot store more than maxBlobBytes.
            EXPECT_LE (storedBlob (p, slot).getSize(), SlotBlob::maxBlobBytes);
            EXPECT_TRUE (key (p, slot).isNotEmpty());
            // Keys must not be empty and must carry no surrounding whitespace.
            EXPECT_EQ (key (p, slot), key (p, slot).trim());
        }

        // Whatever was read, the processor's own state must read back as it is.
        EXPECT_NO_THROW (loadState (reader, saveState (p)));
        // The state the processor saves must load into another processor with the same active slot
        // and live values.
        EXPECT_EQ (reader.isStateA.load(), p.isStateA.load());
        expectLiveValues (reader, live (p));
    }
}
