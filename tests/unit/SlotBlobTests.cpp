/*
 * Tests the binary XML reader and the slot blob helpers by feeding them text and framed blocks and
 * checking what they accept, refuse or rebuild. The BinaryXml tests cover which XML forms parse,
 * which are refused, and how the framing header is checked. The SlotBlob tests check decoding of
 * base64 slot text, removal of preset properties and the bypass parameter, copying of a parameter
 * child, number filtering when a tree is read, and the reading of baseline text and integer flags.
 * The helpers in the anonymous namespace build the inputs: framed text, deep or wide documents,
 * reference-heavy documents and a sample parameter tree.
 */
#include <gtest/gtest.h>

#include "BinaryXml.h"
#include "SlotBlob.h"
#include "StateTestSupport.h"

using StateTest::wrapXmlText;

namespace
{
// Copies the string's bytes without a terminating zero, so the block is exactly s.size() bytes
// long.
juce::MemoryBlock bytes (const std::string& s) { return { s.data(), s.size() }; }

// Frames the text as the framework's binary XML before parsing, so each case goes through the same
// framing checks as real data.
std::unique_ptr<juce::XmlElement> parseText (const std::string& text)
{
    const auto block = wrapXmlText (text);
    return BinaryXml::parse (block.getData(), block.getSize());
}

// Builds `depth` nested empty elements, e.g. depth 2 gives "<a><a></a></a>"; the tests accept 32
// levels and refuse 33.
std::string nested (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// Builds one root holding `count` empty children; the tests accept 4000 and refuse 4100.
std::string siblings (int count)
{
    std::string text = "<r>";
    for (int i = 0; i < count; ++i)
        text += "<p/>";
    return text + "</r>";
}

// References in an attribute and in text, `count` in all.
std::string references (int count)
{
    // The first count / 2 references go into the attribute and the rest into the text, so 16385
    // gives 8192 in the attribute and 8193 in the text; the tests accept 16384 in all and refuse
    // 16385.
    std::string text = "<a b=\"";
    for (int i = 0; i < count / 2; ++i)
        text += "&amp;";
    text += "\">";
    for (int i = count / 2; i < count; ++i)
        text += "&#65;";
    return text + "</a>";
}

// The tree carries the two preset properties that stripping removes, one property it keeps, and
// "bypassOn" twice so removal of every match can be checked.
juce::ValueTree paramTree()
{
    juce::ValueTree tree ("ORBParamsV1");
    tree.setProperty ("isStateA", 1, nullptr);
    tree.setProperty ("presetName", "User/Warm", nullptr);
    tree.setProperty ("other", "kept", nullptr);
    // Every child is of type PARAM with value 0.25; only the ids differ.
    for (const auto* id : { "inputGain", "bypassOn", "orbAmount", "bypassOn" })
        tree.appendChild (juce::ValueTree ("PARAM").setProperty ("id", id, nullptr).setProperty ("value", 0.25, nullptr), nullptr);
    return tree;
}

// Gives one "type:id" entry per direct child in order, so an expectation checks type, id and order
// at once.
juce::StringArray childIds (const juce::ValueTree& tree)
{
    juce::StringArray ids;
    for (const auto& child : tree)
        ids.add (child.getType().toString() + ":" + child["id"].toString());
    return ids;
}
} // namespace

//==============================================================================
TEST (BinaryXml, ReadsWhatTheFrameworkWrites)
{
    // The attribute mixes characters that need escaping, whitespace that attributes must keep,
    // multi-byte UTF-8 and code points a juce::String holds beyond Unicode.
    juce::XmlElement root ("ORBStateV1");
    root.setAttribute ("key", juce::String (juce::CharPointer_UTF8 ("User/Fuzz & \"quotes\" <tags> 'apos' \t tab \r\n lines "
                                                                    "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb8\xed\xa0\x80"
                                                                    "\xf4\x90\x80\x80\xff\xbf\xbf\xbf"))); // beyond Unicode
    root.setAttribute ("number", 0.123456789);
    root.createNewChildElement ("STATE_A")->addTextElement ("12.abc+.XYZ & <text>");
    root.createNewChildElement ("empty");

    const auto block = StateTest::toBinary (root);
    const auto read = BinaryXml::parse (block.getData(), block.getSize());
    ASSERT_NE (read, nullptr);
    // The false argument makes attribute order count, so the reader must keep attributes in the
    // order they were written.
    EXPECT_TRUE (read->isEquivalentTo (&root, false));
}

TEST (BinaryXml, AcceptsTheXmlFormsTheReaderHandles)
{
    // Comments and processing instructions around the root, single quotes, upper or mixed case
    // entity names and text after the root element are all taken.
    const char* accepted[] = {
        "<a/>",
        "  \r\n\t<a></a>  trailing ignored",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
        "<!-- note --><?pi x?><a <!-- inside --> b = 'single' c=\"&AMP;&lt;&Gt;&quot;&apos;\"/>",
        "<a>&#65;&#x1F3B8;&#x10FFFF;&#xD800;<!-- c --><b x:y-z.1=\"1\"/></a>",
        "<a b=\"&#x110000;&#4194303;\"/>", // code points a juce::String holds beyond Unicode
        "<a></b>",
    };
    for (const auto* text : accepted)
    {
        SCOPED_TRACE (text);
        EXPECT_NE (parseText (text), nullptr);
    }
    // Each limit is tested at its highest accepted size; the refusal test takes the next step up.
    EXPECT_NE (parseText (nested (32)), nullptr);
    EXPECT_NE (parseText (siblings (4000)), nullptr);
    EXPECT_NE (parseText (references (16384)), nullptr);
}

TEST (BinaryXml, RefusesInputTheReaderWouldAssertOnRecurseOnOrExpand)
{
    // Empty input, input with no element, malformed names, quoting and encoding, truncation, DTD
    // and CDATA forms, unknown entities and out-of-range or malformed character references must
    // each give null.
    const std::string refused[] = {
        "",
        "hello",
        "\xef\xbb\xbf<a/>",                                   // byte-order mark
        "<a b=\"\xc3\x28\"/>",                                // invalid UTF-8
        "<a b=\"\xed\xa0\x80\"/>",                            // an encoded surrogate
        "<a b=\"\xc1\xbf\"/>",                                // an overlong form
        "<1a/>",
        "<-a/>",
        "<a 1b=\"x\"/>",
        "<a .b=\"x\"/>",
        "< a/>",
        "<\xc3\xa9/>",                                        // name in another script
        "<a\xc3\xa9=\"x\"/>",
        "<a b=c/>",
        "<a b/>",
        "<a b=\"unterminated/>",
        "<a b=\"x\"",                                         // truncated start tag
        "<a>",
        "<a><!-- unterminated </a>",
        "<?pi unterminated <a/>",
        "<a><?x?>b</a>",                                      // the reader loops on this for ever
        "<a> <!-- c --> <?x?> <!-- d --> &amp;</a>",
        "<a><?x?><b/></a>",                                   // no instruction inside the root at all
        "<a <?x?> b=\"1\"/>",
        "<!DOCTYPE a [<!ENTITY e \"<a>&e;</a>\">]><a>&e;</a>",
        "<a><![CDATA[text]]></a>",
        "<a><!ELEMENT x></a>",
        "<a>&e;</a>",
        "<a>&<b>;</a>",
        "<a b=\"&e;\"/>",
        "<a b=\"&amp\"/>",
        "<a>&#0;</a>",
        "<a>&#;</a>",
        "<a>&#x;</a>",
        "<a>&#x400000;</a>",
        "<a b=\"&#4194304;\"/>",
        "<a>&#x0000000041;</a>",
        "<a>&#1234567890123;</a>",
        "<a>&#12a;</a>",
        "<a base64:v=\"-1.\"/>",
        "<a base64:=\"2000000000.A\"/>",
        nested (33),
        siblings (4100),
        references (16385),
    };
    // Only the first 80 characters go into the trace, since the nested, sibling and reference
    // cases are long.
    for (const auto& text : refused)
    {
        // parseText returns a unique_ptr, so comparing it to nullptr is enough to check refusal.
        SCOPED_TRACE (text.substr (0, 80));
        EXPECT_EQ (parseText (text), nullptr);
    }
}

TEST (BinaryXml, RefusesBrokenFraming)
{
    // The framed "<a/>" is the baseline that each damaged copy below starts from.
    const auto good = wrapXmlText ("<a/>");
    EXPECT_NE (BinaryXml::parse (good.getData(), good.getSize()), nullptr);
    EXPECT_EQ (BinaryXml::parse (nullptr, 100), nullptr);
    // Eight bytes is only the header, with no text after it.
    EXPECT_EQ (BinaryXml::parse (good.getData(), 8), nullptr);

    // The first bytes hold a mark that must match; zeroing byte 0 is enough for refusal.
    auto wrongMark = good;
    wrongMark[0] = 0;
    EXPECT_EQ (BinaryXml::parse (wrongMark.getData(), wrongMark.getSize()), nullptr);

    // The length sits at offset 4; zero, and any length with the top bit set, must each be
    // refused.
    for (const juce::uint32 length : { 0u, 0x80000000u, 0xffffffffu })
    {
        auto block = good;
        std::memcpy (block.begin() + 4, &length, 4);
        EXPECT_EQ (BinaryXml::parse (block.getData(), block.getSize()), nullptr) << length;
    }

    // A length beyond the block reads what is there, as the framework does.
    auto longer = good;
    const juce::uint32 huge = 1000000;
    std::memcpy (longer.begin() + 4, &huge, 4);
    EXPECT_NE (BinaryXml::parse (longer.getData(), longer.getSize()), nullptr);

    // The false argument frames the text without its terminating byte, which the reader still
    // accepts.
    const auto unterminated = wrapXmlText ("<a/>", false);
    EXPECT_NE (BinaryXml::parse (unterminated.getData(), unterminated.getSize()), nullptr);
}

// parse keeps text content but parseTree refuses it, even when it is nested one level down.
TEST (BinaryXml, TreesRefuseTextContent)
{
    for (const char* text : { "<a>text</a>", "<a><b>deeper text</b></a>" })
    {
        const auto block = wrapXmlText (text);
        EXPECT_NE (BinaryXml::parse (block.getData(), block.getSize()), nullptr);
        EXPECT_FALSE (BinaryXml::parseTree (block.getData(), block.getSize()).isValid()) << text;
    }

    // Whitespace-only text between elements does not count as content, so this tree is valid and
    // keeps its one child.
    const auto block = wrapXmlText ("<a x=\"1\">\n  <b/>\n</a>");
    const auto tree = BinaryXml::parseTree (block.getData(), block.getSize());
    EXPECT_TRUE (tree.hasType ("a"));
    EXPECT_EQ (tree.getNumChildren(), 1);
}

//==============================================================================
TEST (SlotBlob, DecodesOnlyWellFormedCountsAndTexts)
{
    // The bytes include values at the top of the byte range, so the base64 round trip covers high
    // bits.
    juce::MemoryBlock fiveBytes ("\x01\x02\xfe\xff\x7f", 5);
    // A zeroed block at the maximum size with one marked byte checks that the largest allowed blob
    // decodes in full.
    juce::MemoryBlock largest (SlotBlob::maxBlobBytes, true);
    largest[12345] = 42;

    // JUCE's encoding is "<byte count>.<characters>", so fiveChars is the part after the dot that
    // the cases rearrange.
    const auto fiveText = fiveBytes.toBase64Encoding();
    const auto fiveChars = fiveText.fromFirstOccurrenceOf (".", false, false);

    struct Case
    {
        juce::String text;
        const juce::MemoryBlock* expected; // null: empty slot
    };
    // Surrounding whitespace and leading zeros in the count are accepted; signs, a zero count, a
    // huge count, a missing dot, too few or too many characters, a count that disagrees with the
    // data, bad characters and text longer than maxTextChars each leave the slot empty.
    const Case cases[] = {
        { fiveText, &fiveBytes },
        { " \n\t" + fiveText + "\r\n ", &fiveBytes },
        { "005." + fiveChars, &fiveBytes },
        { largest.toBase64Encoding(), &largest },
        { "", nullptr },
        { "   ", nullptr },
        { "0.", nullptr },
        { "-1.", nullptr },
        { "-5." + fiveChars, nullptr },
        { "+5." + fiveChars, nullptr },
        { "2000000000.A", nullptr },
        { "99999999999999999999999." + fiveChars, nullptr },
        { "1048577." + juce::String::repeatedString ("A", 1398103), nullptr },
        { "5" + fiveChars, nullptr },
        { "5." + fiveChars.dropLastCharacters (1), nullptr },
        { "5." + fiveChars + "A", nullptr },
        { "4." + fiveChars, nullptr },
        { "5." + fiveChars.replaceSection (2, 1, "#"), nullptr },
        { "5." + fiveChars.replaceSection (2, 1, " "), nullptr },
        { "5x." + fiveChars, nullptr },
        { "1." + juce::String::repeatedString ("A", SlotBlob::maxTextChars), nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 60));
        // Starting from "stale" shows that a refused text clears the output instead of leaving it
        // untouched.
        juce::MemoryBlock out ("stale", 5);
        SlotBlob::decodeSlotBlob (c.text, out);
        if (c.expected == nullptr)
            EXPECT_TRUE (out.isEmpty());
        else
            EXPECT_EQ (out, *c.expected);
    }
}

TEST (SlotBlob, StripsPresetPropertiesAndKeepsParams)
{
    // Stripping works on the binary blob in place, so the result is read back through readTree.
    auto blob = SlotBlob::writeTree (paramTree());
    SlotBlob::stripPresetProperties (blob);

    const auto tree = SlotBlob::readTree (blob);
    EXPECT_FALSE (tree.hasProperty ("isStateA"));
    EXPECT_FALSE (tree.hasProperty ("presetName"));
    EXPECT_EQ (tree["other"].toString(), "kept");
    // Parameter children, including both bypassOn entries, stay in their order because only tree
    // properties are stripped.
    EXPECT_EQ (childIds (tree), (juce::StringArray { "PARAM:inputGain", "PARAM:bypassOn", "PARAM:orbAmount", "PARAM:bypassOn" }));

    juce::MemoryBlock empty;
    SlotBlob::stripPresetProperties (empty);
    EXPECT_TRUE (empty.isEmpty());

    // Bytes that cannot be read, and a tree with text content, are both left byte for byte as they
    // were.
    for (const auto& unreadable : { bytes ("not binary XML at all"), wrapXmlText ("<a>text</a>") })
    {
        auto copy = unreadable;
        SlotBlob::stripPresetProperties (copy);
        EXPECT_EQ (copy, unreadable);
    }
}

// Only direct children whose type is exactly "PARAM" and whose id is exactly "bypassOn" are
// removed, so the lowercase type, the id with a trailing space and the grandchild all stay.
TEST (SlotBlob, StripSlotTreeRemovesEveryDirectBypassParamOnly)
{
    auto tree = paramTree();
    tree.appendChild (juce::ValueTree ("param").setProperty ("id", "bypassOn", nullptr), nullptr);
    tree.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "bypassOn ", nullptr), nullptr);
    tree.getChild (0).appendChild (juce::ValueTree ("PARAM").setProperty ("id", "bypassOn", nullptr), nullptr);

    SlotBlob::stripSlotTree (tree);
    EXPECT_FALSE (tree.hasProperty ("isStateA"));
    EXPECT_FALSE (tree.hasProperty ("presetName"));
    EXPECT_EQ (childIds (tree), (juce::StringArray { "PARAM:inputGain", "PARAM:orbAmount", "param:bypassOn", "PARAM:bypassOn " }));
    EXPECT_EQ (tree.getChild (0).getNumChildren(), 1);
}

// The first bypassOn in `from` gets value 1.0 and its own child, so the copy can be told apart
// from the second match.
TEST (SlotBlob, CopyParamChildReplacesWithADeepCopyOfTheFirstMatch)
{
    auto from = paramTree();
    from.getChild (1).setProperty ("value", 1.0, nullptr);
    from.getChild (1).appendChild (juce::ValueTree ("extra"), nullptr);

    juce::ValueTree to ("ORBParamsV1");
    to.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "bypassOn", nullptr), nullptr);
    to.appendChild (juce::ValueTree ("PARAM").setProperty ("id", "orbAmount", nullptr), nullptr);

    EXPECT_TRUE (SlotBlob::copyParamChild (from, to, "bypassOn"));
    // The old entry is removed from `to` and the copy is appended at the end, which moves bypassOn
    // after orbAmount.
    EXPECT_EQ (childIds (to), (juce::StringArray { "PARAM:orbAmount", "PARAM:bypassOn" }));
    EXPECT_EQ ((double) to.getChild (1)["value"], 1.0);
    EXPECT_EQ (to.getChild (1).getNumChildren(), 1);
    // Changing the source after the copy leaves the target at 1.0, so the copy is deep.
    from.getChild (1).setProperty ("value", 0.0, nullptr);
    EXPECT_EQ ((double) to.getChild (1)["value"], 1.0);

    // With no match in the source, the call returns false but still removes the target's entry.
    EXPECT_FALSE (SlotBlob::copyParamChild (juce::ValueTree ("ORBParamsV1"), to, "bypassOn"));
    EXPECT_EQ (childIds (to), (juce::StringArray { "PARAM:orbAmount" }));
}

TEST (SlotBlob, ReadTreeKeepsOnlyPlainNumbersInFloatRange)
{
    // The values are an exponent too large to read, NaN, two magnitudes beyond float range, a
    // duplicate attribute, non-numeric text and one plain number.
    const auto blob = wrapXmlText ("<ORBParamsV1>"
                                   "<PARAM id=\"inputGain\" value=\"1e99999999999\"/>"
                                   "<PARAM id=\"outputGain\" value=\"nan\"/>"
                                   "<PARAM id=\"orbDriveDb\" value=\"1e300\"/>"
                                   "<PARAM id=\"orbAmount\" value=\"-1e300\"/>"
                                   "<PARAM id=\"orbFreq\" value=\"nan\" value=\"440\"/>"
                                   "<PARAM id=\"hpfHz\" value=\"abc\"/>"
                                   "<PARAM id=\"lpfHz\" value=\"1234.5\"/>"
                                   "</ORBParamsV1>");
    const auto tree = SlotBlob::readTree (blob);
    ASSERT_TRUE (tree.isValid());

    // Unreadable values are gone, so the parameters take their defaults; the
    // others are numbers, which the framework takes without reading text.
    for (int i : { 0, 1, 2, 3, 5 })
        EXPECT_FALSE (tree.getChild (i).hasProperty ("value")) << i;
    // The child with the duplicate attribute keeps 440, and it is stored as a double rather than
    // text.
    EXPECT_TRUE (tree.getChild (4)["value"].isDouble());
    EXPECT_EQ ((double) tree.getChild (4)["value"], 440.0);
    EXPECT_EQ ((double) tree.getChild (6)["value"], 1234.5);

    // A zeroed block one byte over maxBlobBytes gives an invalid tree before any parsing.
    EXPECT_FALSE (SlotBlob::readTree (juce::MemoryBlock (SlotBlob::maxBlobBytes + 1, true)).isValid());
}

//==============================================================================
TEST (SlotBlob, BaselineTextHasNineDecimalsAndReadsBack)
{
    // Unset entries stay zero, which shows in the fourth token of the expected text.
    SlotBlob::Baseline values {};
    values[0] = 0.5f;
    values[1] = 1.0f;
    values[2] = 0.123456789f;
    values[12] = 2.5f;
    const auto text = SlotBlob::formatBaseline (values);
    // 0.123456789f is stored as the nearest float, which prints as 0.123456791 with nine decimals.
    EXPECT_TRUE (text.startsWith ("0.500000000,1.000000000,0.123456791,0.000000000,"));
    EXPECT_TRUE (text.endsWith (",2.500000000"));
    EXPECT_EQ (juce::StringArray::fromTokens (text, ",", "").size(), 13);
    EXPECT_FALSE (text.containsChar (' '));

    // Nine decimals are enough for each float to read back exactly and to format to the same text
    // again.
    EXPECT_EQ (SlotBlob::parseBaseline (text), values);
    EXPECT_EQ (SlotBlob::formatBaseline (SlotBlob::parseBaseline (text)), text);
}

TEST (SlotBlob, BaselineReadingFillsMissingTokensWithZero)
{
    struct Case
    {
        const char* text;
        std::vector<float> expected; // the first values; the rest are 0
    };
    // Missing, empty, unreadable and out-of-range tokens read as 0, tokens past the thirteenth are
    // ignored, and a leading space or an exponent is still read.
    const Case cases[] = {
        { "", {} },
        { "0.1,0.2,0.3,0.4,0.5", { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f } },
        { "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 } },
        { "0.25,,0.75,junk, 0.5,1e-1,-3", { 0.25f, 0, 0.75f, 0, 0.5f, 0.1f, -3 } },
        { "1e99999999999,1e-99999999999,0.5", { 0, 0, 0.5f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto read = SlotBlob::parseBaseline (c.text);
        // read.size() is the full baseline length, so the loop also checks that the entries after
        // the expected ones are zero.
        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ (read[i], i < c.expected.size() ? c.expected[i] : 0.0f) << i;
    }

    // Values no float holds are unreadable: 0, never infinite or NaN.
    EXPECT_EQ (SlotBlob::parseBaseline ("1e39,-1e39,nan,inf,1e4294967297,3.4e38"),
               (SlotBlob::Baseline { 0, 0, 0, 0, 0, 3.4e38f }));

    // A million commas: only the first thirteen tokens are looked at.
    EXPECT_EQ (SlotBlob::parseBaseline (juce::String::repeatedString (",", 1000000)), SlotBlob::Baseline {});
}

TEST (SlotBlob, IntegerFlagsAreOnWhenTheLeadingNumberIsNotZero)
{
    struct Case
    {
        const char* text;
        bool on;
    };
    // Only a leading decimal integer counts, after optional whitespace and one sign; "4294967296"
    // is on, so the number does not wrap to 32 bits, while words, hex and doubled or spaced signs
    // are off.
    const Case cases[] = {
        { "1", true },          { "0", false },        { "", false },          { "  7", true },
        { "\t-3", true },       { "+2", true },        { "00", false },        { "-0", false },
        { "true", false },      { "yes", false },      { "0x1", false },       { " 12abc", true },
        { "-2147483648", true }, { "4294967296", true }, { "- 1", false },     { "--1", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SlotBlob::readIntegerFlag (c.text), c.on) << c.text;
}
