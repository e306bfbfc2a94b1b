/*
 * Tests the embedded typefaces and the font makers built on them. Each getter must hand back one
 * shared typeface, each maker must bind its typeface at the asked height and boldness, and
 * findEmbeddedTypeface plus two look-and-feels must map a family name and style back to a
 * typeface. Rendering checks draw white text on black through drawText, count the ink and compare
 * it with widths from getTextWidth. The makers table drives several tests, so every maker is
 * checked the same way. Further tests cover the shared callout look-and-feel's lifetime and
 * drawing.
 */
#include "UiTestSupport.h"

#include "EmbeddedTypefaces.h"
#include "FontMakers.h"
#include "LumGlobalLNF.h"
#include "PhatLookAndFeel.h"
#include "TransparentCalloutLookAndFeel.h"

namespace
{
// The editor's light font, made through the general maker.
juce::Font makeLightFont (float height)
{
    // Passes the light family name, plain style and the light typeface, so the table can treat it
    // like the named makers.
    return makeEmbeddedFont (getMontserratLightFamilyName(), height, juce::Font::plain, getLightTypeface());
}

// expected is a getter, so the typeface is fetched when each test runs; bold is what isBold must
// report.
struct MakerCase
{
    const char* name;
    juce::Font (*make) (float);
    juce::Typeface::Ptr (*expected)();
    bool bold;
};

// Each fallback maker must bind the same typeface as its plain counterpart.
const MakerCase makers[] = {
    { "regular", makeRegularFont, getDefaultTypeface, false },
    { "regular with fallback", makeRegularFontWithFallback, getDefaultTypeface, false },
    { "bold", makeBoldFont, getBoldTypeface, true },
    { "bold with fallback", makeBoldFontWithFallback, getBoldTypeface, true },
    { "jost", makeJostFont, getJostTypeface, false },
    { "light", makeLightFont, getLightTypeface, false },
};

// Left-aligned and vertically centred, in white on black, so counting pixels that differ from
// black measures only the glyphs.
juce::Image drawText (const juce::String& text, const juce::Font& font, int width = 200, int height = 40)
{
    return UiTest::paintInto (width, height, [&] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText (text, 0, 0, width, height, juce::Justification::centredLeft, false);
    }, juce::Colours::black);
}
} // namespace

TEST (Typefaces, EachGetterCreatesItsTypefaceOnceFromTheEmbeddedData)
{
    const std::pair<juce::Typeface::Ptr (*)(), const char*> getters[] = {
        { getDefaultTypeface, "Medium" },
        { getBoldTypeface, "Bold" },
        { getLightTypeface, "Light" },
        { getJostTypeface, "Black" },
    };

    // Each getter is called twice and must return the same object, with a style name containing
    // the listed word.
    for (const auto& [getter, style] : getters)
    {
        SCOPED_TRACE (style);
        const auto first = getter();
        ASSERT_NE (first, nullptr);
        EXPECT_EQ (first.get(), getter().get());
        EXPECT_TRUE (first->getStyle().containsIgnoreCase (style)) << first->getStyle();
    }

    // The light cut has its own family name, distinct from the medium and bold Montserrat family.
    EXPECT_EQ (getDefaultTypeface()->getName(), "Montserrat");
    EXPECT_EQ (getJostTypeface()->getName(), "Jost");
    EXPECT_EQ (getMontserratFamilyName(), "Montserrat");
    EXPECT_EQ (getMontserratLightFamilyName(), "Montserrat Light");
    EXPECT_EQ (getJostFamilyName(), "Jost");
}

TEST (Typefaces, FontMakersBindTheirTypefaceAtTheAskedHeight)
{
    for (const auto& maker : makers)
    {
        SCOPED_TRACE (maker.name);
        const auto font = maker.make (17.0f);
        // Compares typeface identity, not just names.
        EXPECT_EQ (font.getTypefacePtr().get(), maker.expected().get());
        EXPECT_FLOAT_EQ (font.getHeight(), 17.0f);
        EXPECT_EQ (font.isBold(), maker.bold);
    }
}

TEST (Typefaces, WithoutATypefaceTheFontKeepsFamilyAndStyle)
{
    // With a null typeface the font still carries the family, the bold flag and the height.
    const auto font = makeEmbeddedFont ("Jost", 13.0f, juce::Font::bold, nullptr);
    EXPECT_EQ (font.getTypefaceName(), "Jost");
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
}

TEST (Typefaces, MappingFollowsFamilyNameAndStyle)
{
    struct Case
    {
        juce::String family;
        int style;
        juce::Typeface::Ptr (*expected)();
    };
    // Matching ignores case; a family containing "Light" in either word order maps to the light
    // typeface even when bold; unknown and empty families fall back to the default typeface.
    const Case cases[] = {
        { "Montserrat", juce::Font::plain, getDefaultTypeface },
        { "Montserrat", juce::Font::bold, getBoldTypeface },
        { "Montserrat Light", juce::Font::bold, getLightTypeface },
        { "MONTSERRAT light", juce::Font::plain, getLightTypeface },
        { "Light Montserrat", juce::Font::plain, getLightTypeface },
        { "Jost", juce::Font::plain, getJostTypeface },
        { "jOsT", juce::Font::bold, getJostTypeface },
        { "Arial", juce::Font::bold, getDefaultTypeface },
        { "", juce::Font::plain, getDefaultTypeface },
    };

    LumGlobalLNF global;
    PhatLookAndFeel phat;

    // The free function and both look-and-feels must agree on every case.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.family + (c.style == juce::Font::bold ? " bold" : ""));
        const auto font = makeEmbeddedFont (c.family, 14.0f, c.style, nullptr);
        EXPECT_EQ (findEmbeddedTypeface (font).get(), c.expected().get());
        EXPECT_EQ (global.getTypefaceForFont (font).get(), c.expected().get());
        EXPECT_EQ (phat.getTypefaceForFont (font).get(), c.expected().get());
    }
}

TEST (Typefaces, TextPaintedWithEachMakerHasInkWhereItIsDrawn)
{
    for (const auto& maker : makers)
    {
        SCOPED_TRACE (maker.name);
        const auto image = drawText ("ORB", maker.make (24.0f));
        // The measured width bounds the ink: rows 8 to 31 within it must hold more than 60 inked
        // pixels, and everything from 4 pixels past it to the right edge must be empty.
        const auto textWidth = juce::roundToInt (getTextWidth (maker.make (24.0f), "ORB"));

        ASSERT_GT (textWidth, 20);
        EXPECT_GT (UiTest::countInk (image, { 0, 8, textWidth, 24 }, juce::Colours::black), 60);
        EXPECT_EQ (UiTest::countInk (image, { textWidth + 4, 0, 200 - textWidth - 4, 40 }, juce::Colours::black), 0);
    }
}

TEST (Typefaces, TheFourCutsDrawDifferently)
{
    const auto regular = getTextWidth (makeRegularFont (20.0f), "Montserrat Jost");
    const auto bold = getTextWidth (makeBoldFont (20.0f), "Montserrat Jost");
    const auto jost = getTextWidth (makeJostFont (20.0f), "Montserrat Jost");
    const auto light = getTextWidth (makeLightFont (20.0f), "Montserrat Jost");

    // Bold runs wider than the medium cut, light narrower, and Jost differs.
    EXPECT_GT (bold, regular);
    EXPECT_LT (light, regular);
    EXPECT_NE (jost, regular);

    // Bold strokes put more ink on the same text than the medium cut.
    const auto regularInk = UiTest::countInk (drawText ("ORB", makeRegularFont (24.0f)), juce::Colours::black, 128);
    // Uses the same threshold for both counts, so only the stroke weight differs.
    const auto boldInk = UiTest::countInk (drawText ("ORB", makeBoldFont (24.0f)), juce::Colours::black, 128);
    EXPECT_GT (boldInk, regularInk);
}

TEST (Typefaces, SharedCalloutLookAndFeelLivesWhileHeld)
{
    auto first = TransparentCalloutLookAndFeel::getSharedInstance();
    auto second = TransparentCalloutLookAndFeel::getSharedInstance();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first.get(), second.get());

    // The instance expires once both holders let go, so getSharedInstance keeps no owning
    // reference of its own.
    std::weak_ptr<TransparentCalloutLookAndFeel> watcher = first;
    first.reset();
    second.reset();
    EXPECT_TRUE (watcher.expired());

    // A later call builds a new instance, which must still map Jost to the embedded typeface.
    auto fresh = TransparentCalloutLookAndFeel::getSharedInstance();
    EXPECT_NE (fresh, nullptr);
    EXPECT_EQ (fresh->getTypefaceForFont (makeEmbeddedFont ("Jost", 12.0f, juce::Font::plain, nullptr)).get(), getJostTypeface().get());
}

TEST (Typefaces, CalloutLookAndFeelDrawsNoFrameAndNoBorder)
{
    auto lnf = TransparentCalloutLookAndFeel::getSharedInstance();
    juce::Component parent, content;
    parent.setSize (300, 300);
    content.setSize (100, 60);
    // A CallOutBox needs content and a parent to be constructed.
    juce::CallOutBox box (content, { 0, 0, 10, 10 }, &parent);

    EXPECT_EQ (lnf->getCallOutBoxBorderSize (box), 0);

    juce::Path outline;
    outline.addRectangle (0.0f, 0.0f, 50.0f, 50.0f);
    juce::Image cached;
    // The background is drawn into a 50 × 50 image that must stay fully transparent black.
    const auto image = UiTest::paintInto (50, 50, [&] (juce::Graphics& g) { lnf->drawCallOutBoxBackground (box, g, outline, cached); });
    EXPECT_EQ (UiTest::countInk (image, juce::Colours::transparentBlack, 0), 0);
}

// The look was drawn with these metrics, in pixels: ascents and descents the same
// under every JUCE the project builds with, and widths within a pixel (JUCE 8
// shapes with more of the typefaces' kerning).
TEST (Typefaces, MakersGiveTheLookItsMetrics)
{
    struct Case
    {
        juce::Font font;
        float ascent, descent, width;
    };
    // The expected values are checked to within 0.01 for ascent and descent and 1.2 for width.
    const Case cases[] = {
        { makeRegularFont (16.0f), 12.71f, 3.29f, 149.76f },
        { makeBoldFont (16.0f), 12.71f, 3.29f, 153.40f },
        { makeLightFont (22.0f), 17.47f, 4.53f, 202.01f },
        { makeJostFont (30.0f), 22.21f, 7.79f, 235.12f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.font.getTypefaceName() + " " + c.font.getTypefaceStyle());
        EXPECT_NEAR (c.font.getAscent(), c.ascent, 0.01f);
        EXPECT_NEAR (c.font.getDescent(), c.descent, 0.01f);
        EXPECT_NEAR (getTextWidth (c.font, "lumora  |  ORB 0.00ms"), c.width, 1.2f);
    }
}

// Names come in any script; the typefaces have Latin and Cyrillic. Every other
// character shows as the typeface's empty box (U+25A1), or as nothing in Jost,
// which has no box, and the framework never meets a character without a glyph.
TEST (Typefaces, CharactersTheTypefacesLackShowAsBoxes)
{
    const auto utf8 = [] (const char* text) { return juce::String::fromUTF8 (text); };
    const juce::String lacking[] = {
        utf8 ("\xe6\x97\xa5"),     // CJK
        utf8 ("\xce\xb1"),         // Greek
        utf8 ("\xf0\x9f\x8e\xb8"), // emoji, beyond 16 bits
        utf8 ("\x01"),             // a control character
        utf8 ("\xf4\x8f\xbf\xbd"), // the last character of the last plane
    };
    // Right to left the box may land a fraction of a pixel off: drawing it must
    // cope, and only its width counts. (JUCE 8 shapes an Arabic word into fewer
    // boxes than it has letters.)
    const auto arabic = utf8 ("\xd8\xb9");
    const auto box = utf8 ("\xe2\x96\xa1");

    for (const auto& maker : makers)
    {
        SCOPED_TRACE (maker.name);
        const auto font = maker.make (24.0f);
        // Chooses the branch below, since the Jost typeface has no box glyph.
        const auto isJost = maker.expected() == getJostTypeface();
        // The ink of "A", a box and "B" is the reference each lacking character must reproduce.
        const auto boxedInk = UiTest::countInk (drawText ("A" + box + "B", font), juce::Colours::black);
        // A lone box leaves more than 20 inked pixels in every typeface except Jost, where it
        // leaves nearly none.
        EXPECT_EQ (UiTest::countInk (drawText (box, font), juce::Colours::black) > 20, ! isJost);

        for (const auto& character : lacking)
        {
            // Labels the failure with the first code unit in hex.
            SCOPED_TRACE (juce::String::toHexString ((int) character[0]));
            const auto drawn = drawText ("A" + character + "B", font);
            if (isJost)
                EXPECT_EQ (UiTest::countInk (drawText (character, font), juce::Colours::black), 0);
            else
                EXPECT_EQ (UiTest::countInk (drawn, juce::Colours::black), boxedInk);
            // In every typeface the lacking character must take exactly a box's width.
            EXPECT_EQ (getTextWidth (font, "A" + character + "B"), getTextWidth (font, "A" + box + "B"));
        }
        // Drawn only to show that drawing copes with right-to-left text; the image is not checked.
        drawText ("A" + arabic + "B", font);
        EXPECT_EQ (getTextWidth (font, "A" + arabic + "B"), getTextWidth (font, "A" + box + "B"));
    }
}
