/*
 * Checks the resources compiled into BinaryData: the count, order, identifiers, original file
 * names and sizes of all 23 entries, that lookup misses on any name other than an exact
 * identifier, that each factory preset is exactly the XML text rebuilt from its value table, and
 * that each PNG is 8-bit RGBA and decodes at its expected size. The shared table also serves as
 * the expected resource order, which the preset test relies on by indexing it by position.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <string>

namespace
{
// One expected resource: its BinaryData identifier, the file it was made from and its byte count.
struct Resource
{
    const char* name;
    const char* file;
    int bytes; // 0: a picture of our own, whose size is not fixed
};

// Listed in BinaryData's own order; the first fourteen entries are the factory presets, in the
// order the preset test walks them.
const Resource table[] = {
    { "Bass_But_Bigger_lum", "Bass But Bigger.lum", 665 },
    { "Bass_Grind_lum", "Bass Grind.lum", 654 },
    { "Clanky_Bass_lum", "Clanky Bass.lum", 654 },
    { "Fat_Snare_lum", "Fat Snare.lum", 638 },
    { "Guitar_Presence_lum", "Guitar Presence.lum", 666 },
    { "Huge_Drum_Rooms_lum", "Huge Drum Rooms.lum", 652 },
    { "Kick_Click_lum", "Kick Click.lum", 654 },
    { "Kick_Drum_Enlarger_lum", "Kick Drum Enlarger.lum", 639 },
    { "Default_lum", "Default.lum", 623 },
    { "Rat_Parade_lum", "Rat Parade.lum", 624 },
    { "Orbageddon_lum", "Orbageddon.lum", 624 },
    { "Push_Dem_Mids_lum", "Push Dem Mids.lum", 623 },
    { "Low_End_Mess_lum", "Low End Mess.lum", 623 },
    { "El_Basico_lum", "El Basico.lum", 622 },
    { "MIR_PEDALS_OD_LED_png", "MIR_PEDALS_OD_LED.png", 0 },
    { "JostBlack_ttf", "JostBlack.ttf", 61692 },
    { "TAV_PEDALS_CMP_TOGGLE_png", "TAV_PEDALS_CMP_TOGGLE.png", 0 },
    { "TAV_PEDALS_OD_KNOB_png", "TAV_PEDALS_OD_KNOB.png", 0 },
    { "MontserratBold_ttf", "MontserratBold.ttf", 335788 },
    { "MontserratLight_ttf", "MontserratLight.ttf", 330888 },
    { "MontserratMedium_ttf", "MontserratMedium.ttf", 330872 },
    { "PEDALS_BG_png", "PEDALS_BG.png", 0 },
    { "PEDALS_WHITE_KNOB_png", "PEDALS_WHITE_KNOB.png", 0 },
};

} // namespace

TEST (Resources, TableListsAllResourcesInOrderWithTheirSizes)
{
    // ASSERT stops the test here on a wrong count, since the loop below reads table by index up to
    // 23.
    ASSERT_EQ (BinaryData::namedResourceListSize, 23);

    for (int i = 0; i < 23; ++i)
    {
        SCOPED_TRACE (table[i].name);
        EXPECT_STREQ (BinaryData::namedResourceList[i], table[i].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], table[i].file);
        // Lookup by identifier must return the same file name as the parallel originalFilenames
        // array.
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (table[i].name), table[i].file);

        int size = -1;
        EXPECT_NE (BinaryData::getNamedResource (table[i].name, size), nullptr);
        // Entries with a fixed size must match it exactly; the others need only be non-empty.
        if (table[i].bytes != 0)
            EXPECT_EQ (size, table[i].bytes);
        else
            EXPECT_GT (size, 0);
    }
}

TEST (Resources, LookupRefusesUnknownEmptyAndWrongCaseNames)
{
    // Lookup is an exact, case-sensitive match on the identifier: lower- and upper-case variants,
    // the original file name, an empty string and an unknown word all miss.
    for (const char* name : { "default_lum", "DEFAULT_LUM", "", "Default.lum", "nothing" })
    {
        SCOPED_TRACE (name);
        // size starts at 99 so the test can see that a miss writes 0 to it instead of leaving it
        // alone.
        int size = 99;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr);
    }

    int size = 99;
    // A null name is also a miss and also zeroes size.
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (Resources, FactoryPresetTextsAreTheirValueTablesByteForByte)
{
    // The order in which every preset file lists its PARAM elements.
    const char* const ids[] = { "bypassOn",   "channelMode", "filterButton", "globalMix",  "hpfHz",
                                "inputGain",  "limiterButton", "lpfHz",      "msDelayForPhase", "outputGain",
                                "orbDriveDb", "orbFreq",     "orbAmount",    "wetPolarity" };
    struct Preset
    {
        const char* resource;
        std::array<const char*, 14> values; // in the order of `ids`
    };
    // In resource order: the first eight end their lines with CR LF, the others with LF.
    const Preset presets[] = {
        { "Bass_But_Bigger_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "1.0", "20000.0", "0.00", "-4.590000629425049", "20.35000038146973", "40.0", "1.0", "0.0" } },
        { "Bass_Grind_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "1.0", "20000.0", "0.00", "-4.590000629425049", "36.0", "1190.0", "0.5", "0.0" } },
        { "Clanky_Bass_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "1.0", "20000.0", "0.00", "-4.590000629425049", "36.0", "3817.0", "1.0", "0.0" } },
        { "Fat_Snare_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "1.0", "20000.0", "0.00", "0.0", "18.0", "242.0", "0.5", "0.0" } },
        { "Guitar_Presence_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "2.0", "20000.0", "0.00", "0.0", "6.71999979019165", "1000.0", "0.2750000059604645", "0.0" } },
        { "Huge_Drum_Rooms_lum", { "0.0", "1.0", "0.0", "100.0", "10.0", "0.0", "1.0", "20000.0", "0.00", "0.0", "29.88999938964844", "30.0", "0.500", "0.0" } },
        { "Kick_Click_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "1.0", "20000.0", "0.00", "0.0", "18.0", "4239.0", "0.4180000126361847", "0.0" } },
        { "Kick_Drum_Enlarger_lum", { "0.0", "1.0", "0.0", "100.0", "10.0", "0.0", "1.0", "20000.0", "0.00", "0.0", "18.0", "30.0", "0.500", "0.0" } },
        { "Default_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "0.0", "20000.0", "0.00", "0.0", "18.0", "1000.0", "0.500", "0.0" } },
        { "Rat_Parade_lum", { "0.0", "0.0", "0.0", "100.0", "25.0", "2.0", "0.0", "19000.0", "0.00", "-1.0", "27.0", "1400.0", "0.680", "0.0" } },
        { "Orbageddon_lum", { "0.0", "0.0", "1.0", "100.0", "45.0", "4.0", "1.0", "17500.0", "0.00", "-3.5", "35.0", "2300.0", "0.920", "0.0" } },
        { "Push_Dem_Mids_lum", { "0.0", "0.0", "1.0", "96.0", "20.0", "0.0", "0.0", "17000.0", "0.00", "-0.5", "22.0", "1800.0", "0.640", "0.0" } },
        { "Low_End_Mess_lum", { "0.0", "0.0", "0.0", "100.0", "12.0", "3.0", "1.0", "14000.0", "0.12", "-1.5", "29.0", "420.0", "0.800", "0.0" } },
        { "El_Basico_lum", { "0.0", "0.0", "0.0", "100.0", "10.0", "0.0", "0.0", "20000.0", "0.00", "0.0", "16.0", "900.0", "0.400", "0.0" } },
    };

    // Index i pairs each preset with table[i]; ASSERT_STREQ confirms the pairing before any text
    // is compared.
    for (size_t i = 0; i < std::size (presets); ++i)
    {
        const auto& preset = presets[i];
        SCOPED_TRACE (preset.resource);
        ASSERT_STREQ (preset.resource, table[i].name);

        // Rebuilds the whole file: the XML declaration, a blank line, the root element, one
        // two-space-indented PARAM line per id, and the closing tag, every line ended with
        // lineEnd.
        const std::string lineEnd = i < 8 ? "\r\n" : "\n";
        std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + lineEnd + lineEnd + "<ORBParamsV1>" + lineEnd;
        for (size_t p = 0; p < std::size (ids); ++p)
            expected += std::string ("  <PARAM id=\"") + ids[p] + "\" value=\"" + preset.values[p] + "\"/>" + lineEnd;
        expected += "</ORBParamsV1>" + lineEnd;

        int size = 0;
        const char* data = BinaryData::getNamedResource (preset.resource, size);
        ASSERT_NE (data, nullptr);
        // The comparison uses the reported size, so any extra or missing byte, including a
        // trailing line end, fails it.
        EXPECT_EQ (std::string (data, (size_t) size), expected);
    }
}

TEST (Resources, PicturesDecodeAtTheirSizes)
{
    struct Picture
    {
        const char* name;
        int width, height;
    };
    const Picture pictures[] = {
        { "MIR_PEDALS_OD_LED_png", 120, 120 }, { "TAV_PEDALS_CMP_TOGGLE_png", 96, 96 },
        { "TAV_PEDALS_OD_KNOB_png", 121, 121 }, { "PEDALS_BG_png", 1024, 1056 },
        { "PEDALS_WHITE_KNOB_png", 128, 128 },
    };
    for (const auto& p : pictures)
    {
        SCOPED_TRACE (p.name);
        int size = 0;
        const char* data = BinaryData::getNamedResource (p.name, size);
        ASSERT_NE (data, nullptr);
        // Colour type 6 in the PNG header: 8-bit RGBA.
        EXPECT_EQ ((unsigned char) data[24], 8);
        EXPECT_EQ ((unsigned char) data[25], 6);
        // The stream reads the resource in place; false tells it not to copy the data.
        juce::MemoryInputStream stream (data, (size_t) size, false);
        juce::PNGImageFormat png;
        // Decoding checks the dimensions apart from the header bytes read above.
        const auto image = png.decodeImage (stream);
        EXPECT_EQ (image.getWidth(), p.width);
        EXPECT_EQ (image.getHeight(), p.height);
    }
}
