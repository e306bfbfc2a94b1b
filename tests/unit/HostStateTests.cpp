/*
 * Checks how the processor saves and restores its host state. Each test builds a processor through
 * the shared helpers, saves it with saveState and loads the result into a fresh processor with
 * loadState. It then compares the stored slot blobs, preset keys, dirty and baseline flags,
 * baselines, active slot and live values. Other tests pin down the exact XML written,
 * byte-identical re-saves, the cleaning of bad keys, and which state is left out or refreshed. A
 * table of single-attribute edits, applied with edited before loading, fixes how each attribute is
 * read and what it defaults to.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StateTestSupport.h"

using namespace StateTest;

namespace
{
// A processor whose two slots, keys, flags and baselines all differ, slot B active.
void makeDistinctState (OrbAudioProcessor& p)
{
    // Both slots get stored blobs first, so that setSlotInfo then gives slot 0 a key, both flags
    // set and thirteen baseline values that differ from slot B's.
    fillBothSlots (p);
    p.setSlotInfo (0, "User/Warm", true, true,
                   { 0.123456789f, 0.5f, 1.0f, 0.0f, 0.25f, 0.75f, 0.333333343f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f });
    // Switching first makes slot B the active slot. The preset name and the drive value set next
    // then belong to B, and the saved state records B as active.
    p.switchToSlotB();
    p.setSlotPresetName (1, "Factory/Crunch");
    set (p, "orbDriveDb", 30.0f);
    // The saved default for shortcuts is on ("1" in the attribute test below), so turning them off
    // shows that the flag really travels.
    p.uiShortcutsEnabled = false;
}

// Copies one slot's baseline element by element into a plain SlotBlob::Baseline, so tests can
// index it and pass it to formatBaseline.
SlotBlob::Baseline baseline (OrbAudioProcessor& p, int slot)
{
    SlotBlob::Baseline values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = p.slotBaseline[slot][i];
    return values;
}
} // namespace

TEST (HostState, RoundTripRestoresSlotsKeysFlagsBaselinesAndTheActiveSlot)
{
    OrbAudioProcessor source;
    makeDistinctState (source);
    const auto state = saveState (source);

    OrbAudioProcessor restored;
    loadState (restored, state);

    for (int slot = 0; slot < 2; ++slot)
    {
        SCOPED_TRACE (slot);
        EXPECT_EQ (storedBlob (restored, slot), storedBlob (source, slot));
        EXPECT_EQ (key (restored, slot), key (source, slot));
        EXPECT_EQ (restored.slotDirty[slot].load(), source.slotDirty[slot].load());
        EXPECT_EQ (restored.slotHasBaseline[slot].load(), source.slotHasBaseline[slot].load());
        // The baselines are compared through their formatted text, which is the form they are
        // saved in.
        EXPECT_EQ (SlotBlob::formatBaseline (baseline (restored, slot)), SlotBlob::formatBaseline (baseline (source, slot)));
    }

    EXPECT_FALSE (restored.isStateA);
    EXPECT_FALSE (restored.uiShortcutsEnabled);
    EXPECT_TRUE (restored.slotDirty[0]);
    EXPECT_TRUE (restored.slotDirty[1]);
    // 0.123456789f and 0.123456791f round to the same float, so this shows the baseline came back
    // without losing float precision.
    EXPECT_EQ (baseline (restored, 0)[0], 0.123456791f);
    // The live parameter values, including the drive of 30 dB set on slot B, must match the
    // source's.
    expectLiveValues (restored, live (source));
}

TEST (HostState, GettingRightAfterSettingItsOwnOutputGivesTheSameBytes)
{
    OrbAudioProcessor source;
    makeDistinctState (source);
    const auto state = saveState (source);

    OrbAudioProcessor fresh;
    loadState (fresh, state);
    EXPECT_EQ (saveState (fresh), state);

    // Loading into a processor that already holds this very state must also reproduce the bytes,
    // so loading does not depend on what was there before.
    loadState (source, state);
    EXPECT_EQ (saveState (source), state);

    // Also when the active slot had no baseline yet.
    OrbAudioProcessor unbaselined;
    applyValues (unbaselined, valuesA());
    // Slot 0 is active and is marked as having no baseline and no values.
    unbaselined.setSlotInfo (0, "User/Warm", false, false, {});
    const auto first = saveState (unbaselined);
    // The first save gives the active slot a baseline. The check that follows is that a reader of
    // that output writes it back unchanged.
    EXPECT_TRUE (unbaselined.slotHasBaseline[0]);
    OrbAudioProcessor reader;
    loadState (reader, first);
    EXPECT_EQ (saveState (reader), first);
}

// Preset keys come from raw file-name bytes, so an earlier build may have saved
// keys with code points beyond Unicode or lone surrogates, which the framework's
// XML writer stores as character references.
TEST (HostState, KeysWithCodePointsBeyondUnicodeReadBackCleaned)
{
    const juce::String beyondUnicode = juce::CharPointer_UTF8 ("User/\xf4\x90\x80\x80");  // U+110000
    const juce::String largest = juce::CharPointer_UTF8 ("User/\xff\xbf\xbf\xbf");        // 0x3FFFFF
    const juce::String surrogate = juce::CharPointer_UTF8 ("Lead\xed\xa0\x80");           // U+D800
    const juce::String replacement = juce::CharPointer_UTF8 ("\xef\xbf\xbd");

    OrbAudioProcessor source;
    makeDistinctState (source);
    const auto state = edited (saveState (source), [&] (juce::XmlElement& x)
    {
        x.setAttribute ("slotPresetA", beyondUnicode);
        x.setAttribute ("slotPresetB", largest + surrogate);
    });
    const auto text = toXml (state)->toString();
    // Guards the premise: the saved XML must really carry the bad code points as numeric character
    // references before it is read back.
    ASSERT_TRUE (text.contains ("&#1114112;") && text.contains ("&#4194303;") && text.contains ("&#55296;"));

    OrbAudioProcessor restored;
    loadState (restored, state);
    // Each bad code point, whether beyond the Unicode range or a lone surrogate, becomes one
    // replacement character, and the rest of the key is kept.
    EXPECT_EQ (key (restored, 0), "User/" + replacement);
    EXPECT_EQ (key (restored, 1), "User/" + replacement + "Lead" + replacement);
    // Cleaning the keys leaves the slots' stored parameter blobs untouched.
    EXPECT_EQ (storedBlob (restored, 0), storedBlob (source, 0));
    EXPECT_EQ (storedBlob (restored, 1), storedBlob (source, 1));
    EXPECT_FALSE (restored.isStateA);

    // Keys set from such names are cleaned as they are stored, so they save and read back.
    source.setSlotPresetName (0, beyondUnicode);
    OrbAudioProcessor reader;
    loadState (reader, saveState (source));
    EXPECT_EQ (key (reader, 0), "User/" + replacement);
    EXPECT_EQ (key (reader, 1), "Factory/Crunch");
}

TEST (HostState, WritesTheStateElementWithItsAttributesInOrder)
{
    OrbAudioProcessor p;
    // Slot B is emptied and bypass is switched on, to check how an empty slot is written and that
    // bypass is left out.
    emptySlot (p, 1);
    applyValues (p, valuesA());
    set (p, "bypassOn", 1.0f);
    const auto xml = toXml (saveState (p));
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "ORBStateV1");
    const juce::StringArray names { "isStateA", "uiShortcutsEnabled", "slotPresetA", "slotPresetB",
                                    "slotDirtyA", "slotDirtyB", "slotHasBaselineA", "slotHasBaselineB",
                                    "slotBaselineA01", "slotBaselineB01", "pluginVersion" };
    // The attributes must appear exactly in this order and with no extras.
    ASSERT_EQ (xml->getNumAttributes(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), names[i]);

    EXPECT_EQ (xml->getStringAttribute ("isStateA"), "1");
    EXPECT_EQ (xml->getStringAttribute ("uiShortcutsEnabled"), "1");
    EXPECT_EQ (xml->getStringAttribute ("slotPresetB"), "Factory/Default");
    EXPECT_EQ (xml->getStringAttribute ("slotDirtyB"), "0");
    // An emptied slot's baseline is written as thirteen zeros, each with nine decimals, joined by
    // commas.
    EXPECT_EQ (xml->getStringAttribute ("slotBaselineB01"),
               juce::StringArray::fromTokens (juce::String::repeatedString ("0.000000000 ", 13).trim(), false)
                   .joinIntoString (","));
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.2.3");

    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "STATE_A");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "STATE_B");
    EXPECT_EQ (xml->getChildElement (1)->getAllSubText(), "0."); // an empty slot is written as no snapshot

    // Slot A's blob decodes to an ORBParamsV1 tree with one child per tracked parameter. Its
    // values equal the snapped values that were applied.
    juce::MemoryBlock blobA;
    SlotBlob::decodeSlotBlob (xml->getChildElement (0)->getAllSubText(), blobA);
    const auto tree = SlotBlob::readTree (blobA);
    EXPECT_TRUE (tree.hasType ("ORBParamsV1"));
    EXPECT_EQ (tree.getNumChildren(), ParameterIds::numTracked);
    EXPECT_EQ (blobValues (blobA), snapped (valuesA()));

    // Bypass is in neither the XML attributes nor the decoded blob.
    const auto text = xml->toString() + blobA.toString();
    EXPECT_FALSE (text.contains ("bypassOn"));
}

TEST (HostState, SavingRefreshesOnlyTheActiveSlotsBlob)
{
    OrbAudioProcessor p;
    fillBothSlots (p);
    const auto blobB = storedBlob (p, 1);
    set (p, "inputGain", 12.0f);
    saveState (p);
    // Saving copies the live input gain into the active slot A's blob and leaves slot B's blob
    // byte-identical.
    EXPECT_EQ (blobValues (storedBlob (p, 0)).at ("inputGain"), 12.0f);
    EXPECT_EQ (storedBlob (p, 1), blobB);
}

TEST (HostState, RestoreKeepsTheLiveBypass)
{
    for (const bool savedBypass : { false, true })
    {
        OrbAudioProcessor source;
        set (source, "bypassOn", savedBypass ? 1.0f : 0.0f);
        const auto state = saveState (source);

        OrbAudioProcessor target;
        set (target, "bypassOn", savedBypass ? 0.0f : 1.0f);
        loadState (target, state);
        // For both saved bypass values, restoring leaves the target's own bypass setting in place.
        EXPECT_EQ (get (target, "bypassOn"), savedBypass ? 0.0f : 1.0f);
    }
}

TEST (HostState, RestoreAnnouncesTheChange)
{
    OrbAudioProcessor source;
    const auto state = saveState (source);
    OrbAudioProcessor target;
    ChangeCounter changes (target);
    loadState (target, state);
    // settle reports the change notifications seen, and loading must trigger at least one.
    EXPECT_GE (changes.settle(), 1);
}

TEST (HostState, ReadsAttributesByTheirRulesAndDefaults)
{
    OrbAudioProcessor source;
    fillBothSlots (source);
    source.setSlotInfo (0, "User/Warm", false, true, std::vector<float> (13, 0.5f));
    source.switchToSlotB();
    source.setSlotPresetName (1, "User/Cold");
    // The source has B active, and slot A has both flags in a known state: not dirty, has a
    // baseline, every baseline value 0.5.
    const auto state = saveState (source); // slot B active

    struct Case
    {
        const char* name;
        std::function<void (juce::XmlElement&)> edit;
        std::function<void (OrbAudioProcessor&)> check;
    };
    // Some rules shown by the cases: "yes" and "T" read as true, "false" and an empty string as
    // false. A missing isStateA selects slot A, and a missing shortcuts flag means on. The
    // shortcuts flag is read as a number, so "true" turns it off and any nonzero value turns it
    // on. Keys are trimmed, and a blank or missing key falls back to Factory/Default.
    const Case cases[] = {
        { "isStateA missing gives slot A", [] (auto& x) { x.removeAttribute ("isStateA"); },
          [] (auto& p) { EXPECT_TRUE (p.isStateA); } },
        { "isStateA reads its first non-space character", [] (auto& x) { x.setAttribute ("isStateA", "  yes"); },
          [] (auto& p) { EXPECT_TRUE (p.isStateA); } },
        { "isStateA T", [] (auto& x) { x.setAttribute ("isStateA", "T"); }, [] (auto& p) { EXPECT_TRUE (p.isStateA); } },
        { "isStateA false", [] (auto& x) { x.setAttribute ("isStateA", "false"); },
          [] (auto& p) { EXPECT_FALSE (p.isStateA); } },
        { "isStateA empty", [] (auto& x) { x.setAttribute ("isStateA", ""); },
          [] (auto& p) { EXPECT_FALSE (p.isStateA); } },
        { "shortcuts 0 are off", [] (auto& x) { x.setAttribute ("uiShortcutsEnabled", "0"); },
          [] (auto& p) { EXPECT_FALSE (p.uiShortcutsEnabled); } },
        { "shortcuts missing are on", [] (auto& x) { x.removeAttribute ("uiShortcutsEnabled"); },
          [] (auto& p) { EXPECT_TRUE (p.uiShortcutsEnabled); } },
        { "shortcuts true is not a number", [] (auto& x) { x.setAttribute ("uiShortcutsEnabled", "true"); },
          [] (auto& p) { EXPECT_FALSE (p.uiShortcutsEnabled); } },
        { "shortcuts -2147483648 are on", [] (auto& x) { x.setAttribute ("uiShortcutsEnabled", "-2147483648"); },
          [] (auto& p) { EXPECT_TRUE (p.uiShortcutsEnabled); } },
        { "blank key falls back", [] (auto& x) { x.setAttribute ("slotPresetA", "   "); },
          [] (auto& p) { EXPECT_EQ (key (p, 0), "Factory/Default"); } },
        { "missing key falls back", [] (auto& x) { x.removeAttribute ("slotPresetB"); },
          [] (auto& p) { EXPECT_EQ (key (p, 1), "Factory/Default"); } },
        { "keys are trimmed", [] (auto& x) { x.setAttribute ("slotPresetA", "  User/Warm \n"); },
          [] (auto& p) { EXPECT_EQ (key (p, 0), "User/Warm"); } },
        { "inactive flags are restored as read", [] (auto& x) { x.setAttribute ("slotDirtyA", " 7"); },
          [] (auto& p) {
              // " 7" sets slot A's dirty flag, and its baseline flag stays set as saved.
              EXPECT_TRUE (p.slotDirty[0]);
              EXPECT_TRUE (p.slotHasBaseline[0]);
          } },
        { "missing flags are off",
          [] (auto& x) {
              x.removeAttribute ("slotDirtyA");
              x.removeAttribute ("slotHasBaselineA");
          },
          [] (auto& p) {
              EXPECT_FALSE (p.slotDirty[0]);
              EXPECT_FALSE (p.slotHasBaseline[0]);
          } },
        { "five baseline values leave the rest 0", [] (auto& x) { x.setAttribute ("slotBaselineA01", "0.1,0.2,0.3,0.4,2.5"); },
          [] (auto& p) {
              const auto b = baseline (p, 0);
              EXPECT_EQ (b[0], 0.1f);
              EXPECT_EQ (b[4], 2.5f); // stored as read, not clamped
              for (size_t i = 5; i < b.size(); ++i)
                  EXPECT_EQ (b[i], 0.0f);
          } },
        { "fifteen baseline values keep thirteen",
          [] (auto& x) { x.setAttribute ("slotBaselineA01", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"); },
          [] (auto& p) {
              const auto b = baseline (p, 0);
              EXPECT_EQ (b[0], 1.0f);
              EXPECT_EQ (b[12], 13.0f);
          } },
        { "an active slot without baseline gets one and is clean",
          [] (auto& x) {
              x.setAttribute ("slotHasBaselineB", "0");
              x.setAttribute ("slotDirtyB", "1");
          },
          [] (auto& p) {
              // The active slot is given a baseline on load and counts as clean, whatever
              // slotDirtyB said.
              EXPECT_TRUE (p.slotHasBaseline[1]);
              EXPECT_FALSE (p.slotDirty[1]);
          } },
        { "the active slot's flag follows its values",
          [] (auto& x) {
              // An all-zero baseline differs from the active slot's live values, so the dirty flag
              // is recomputed to true despite the saved "0".
              x.setAttribute ("slotDirtyB", "0");
              x.setAttribute ("slotBaselineB01", "0,0,0,0,0,0,0,0,0,0,0,0,0");
          },
          [] (auto& p) { EXPECT_TRUE (p.slotDirty[1]); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case loads into a new processor, so no case sees another's state.
        OrbAudioProcessor p;
        loadState (p, edited (state, c.edit));
        c.check (p);
    }
}
