#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
struct Resource
{
    const char* name;
    const char* file;
    int bytes; // 0: a picture of our own, whose size is not fixed
};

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

juce::String text (const char* name)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (name, size);
    return juce::String::fromUTF8 (data, size);
}
} // namespace

TEST (Resources, TableListsAllResourcesInOrderWithTheirSizes)
{
    ASSERT_EQ (BinaryData::namedResourceListSize, 23);

    for (int i = 0; i < 23; ++i)
    {
        SCOPED_TRACE (table[i].name);
        EXPECT_STREQ (BinaryData::namedResourceList[i], table[i].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], table[i].file);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (table[i].name), table[i].file);

        int size = -1;
        EXPECT_NE (BinaryData::getNamedResource (table[i].name, size), nullptr);
        if (table[i].bytes != 0)
            EXPECT_EQ (size, table[i].bytes);
        else
            EXPECT_GT (size, 0);
    }
}

TEST (Resources, LookupRefusesUnknownEmptyAndWrongCaseNames)
{
    for (const char* name : { "default_lum", "DEFAULT_LUM", "", "Default.lum", "nothing" })
    {
        SCOPED_TRACE (name);
        int size = 99;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr);
    }

    int size = 99;
    EXPECT_EQ (BinaryData::getNamedResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (Resources, FactoryPresetTextsAreParameterDocumentsWithTheirLineEnds)
{
    for (int i = 0; i < 14; ++i)
    {
        SCOPED_TRACE (table[i].name);
        const auto preset = text (table[i].name);
        EXPECT_TRUE (preset.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        EXPECT_EQ (preset.contains ("\r\n"), i < 8);

        const auto xml = juce::parseXML (preset);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "ORBParamsV1");
        EXPECT_EQ (xml->getNumChildElements(), 14);
        for (auto* param : xml->getChildIterator())
        {
            EXPECT_EQ (param->getTagName(), "PARAM");
            EXPECT_TRUE (param->hasAttribute ("id"));
            EXPECT_TRUE (std::isfinite (param->getDoubleAttribute ("value", std::nan (""))));
        }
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
        juce::MemoryInputStream stream (data, (size_t) size, false);
        juce::PNGImageFormat png;
        const auto image = png.decodeImage (stream);
        EXPECT_EQ (image.getWidth(), p.width);
        EXPECT_EQ (image.getHeight(), p.height);
    }
}
