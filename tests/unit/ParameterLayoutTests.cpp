/*
 * Checks the parameter layout a fresh OrbAudioProcessor declares: the fourteen parameters in order
 * with their IDs, names, kinds, groups, ranges, steps and defaults, the three groups and their
 * members, the texts shown for values and the values read back from texts, and the two kinds of
 * frequency range. Each test builds its own processor and reaches parameters either by index
 * through getParameters or by ID through param. The helpers turn a parameter into comparable
 * strings so that one table row describes it.
 */
#include <gtest/gtest.h>

#include "OrbAudioProcessor.h"
#include "ParameterLayout.h"

namespace
{
// Throws instead of returning null, so a mistyped ID ends the test with the ID in the message.
juce::RangedAudioParameter& param (OrbAudioProcessor& p, const char* id)
{
    auto* parameter = p.parameters.getParameter (id);
    if (parameter == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *parameter;
}

// One expected row of the layout table; the first four floats are compared with the
// NormalisableRange and the last with both the default and the current value, all in plain units.
struct Declared
{
    const char* id;
    const char* name;
    const char* kind; // "float", "bool", or "choice:" and the choices joined by "|"
    const char* group;
    float start, end, interval, skew, defaultValue;
};

// Describes a parameter's type as one string, so that a single EXPECT_EQ checks the type and, for
// a choice, every option text in order; a type that is none of the three gives "other", which
// matches no row.
juce::String kindOf (const juce::RangedAudioParameter& p)
{
    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&p))
        return "choice:" + choice->choices.joinIntoString ("|");
    if (dynamic_cast<const juce::AudioParameterBool*> (&p) != nullptr)
        return "bool";
    return dynamic_cast<const juce::AudioParameterFloat*> (&p) != nullptr ? "float" : "other";
}

// Looks only at the tree's direct subgroups and their direct parameters, so a parameter at the top
// level or nested deeper gives an empty ID.
juce::String groupIdOf (OrbAudioProcessor& processor, juce::AudioProcessorParameter* p)
{
    for (const auto* group : processor.getParameterTree().getSubgroups (false))
        if (group->getParameters (false).contains (p))
            return group->getID();
    return {};
}
} // namespace

TEST (ParameterLayout, DeclaresFourteenParametersInOrderWithKindsGroupsRangesStepsAndDefaults)
{
    const Declared expected[] = {
        { "bypassOn", "Bypass", "bool", "general", 0, 1, 1, 1, 0 },
        { "inputGain", "Input", "float", "general", -30, 30, 0.01f, 1, 0 },
        { "outputGain", "Output", "float", "general", -30, 30, 0.01f, 1, 0 },
        { "orbDriveDb", "ORB Drive", "float", "pedal", 0, 36, 0.01f, 1, 18 },
        { "orbFreq", "ORB Frequency", "float", "pedal", 30, 5000, 1, 0.4242341f, 1000 },
        { "orbAmount", "ORB Amount", "float", "pedal", 0, 1, 0.001f, 1, 0.5f },
        { "limiterButton", "Limiter Mode", "choice:Off|Safe|Aggro", "advanced", 0, 2, 1, 1, 0 },
        { "channelMode", "Channel Mode (ignored in mono)", "choice:Stereo|Dual Mono", "advanced", 0, 1, 1, 1, 0 },
        { "hpfHz", "HPF", "float", "advanced", 10, 20000, 0, 1, 10 },
        { "lpfHz", "LPF", "float", "advanced", 10, 20000, 0, 1, 20000 },
        { "filterButton", "Filters Placement", "choice:Pre Pedal|Post Pedal", "advanced", 0, 1, 1, 1, 0 },
        { "wetPolarity", "Phase Flip", "bool", "advanced", 0, 1, 1, 1, 0 },
        { "msDelayForPhase", "Delay (ms)", "float", "advanced", 0, 6, 0.01f, 1, 0 },
        { "globalMix", "Global Mix", "float", "advanced", 0, 100, 0.01f, 1, 100 },
    };

    OrbAudioProcessor processor;
    const auto& all = processor.getParameters();
    ASSERT_EQ (all.size(), 14);

    for (int i = 0; i < 14; ++i)
    {
        SCOPED_TRACE (expected[i].id);
        // getParameters holds plain AudioProcessorParameter pointers, and only ranged ones have an
        // ID and a NormalisableRange; a failed cast ends the test.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
        ASSERT_NE (p, nullptr);
        const auto& range = p->getNormalisableRange();
        EXPECT_EQ (p->getParameterID(), expected[i].id);
        EXPECT_EQ (p->getName (100), expected[i].name);
        EXPECT_EQ (kindOf (*p), expected[i].kind);
        EXPECT_EQ (groupIdOf (processor, p), expected[i].group);
        EXPECT_FLOAT_EQ (range.start, expected[i].start);
        EXPECT_FLOAT_EQ (range.end, expected[i].end);
        EXPECT_FLOAT_EQ (range.interval, expected[i].interval);
        EXPECT_NEAR (range.skew, expected[i].skew, 1e-6f);
        // The default and the current value are both normalised, so each is mapped back to plain
        // units; the second check shows that a new processor starts at its defaults.
        EXPECT_NEAR (p->convertFrom0to1 (p->getDefaultValue()), expected[i].defaultValue, 1e-3f);
        EXPECT_NEAR (p->convertFrom0to1 (p->getValue()), expected[i].defaultValue, 1e-3f);
        EXPECT_EQ (p->getVersionHint(), 0);
    }
}

TEST (ParameterLayout, GroupsAreGeneralPedalAdvancedInOrder)
{
    OrbAudioProcessor processor;
    const auto groups = processor.getParameterTree().getSubgroups (false);
    ASSERT_EQ (groups.size(), 3);

    const std::vector<std::pair<const char*, std::vector<const char*>>> expected {
        { "General", { "bypassOn", "inputGain", "outputGain" } },
        { "Pedal", { "orbDriveDb", "orbFreq", "orbAmount" } },
        { "Advanced", { "limiterButton", "channelMode", "hpfHz", "lpfHz", "filterButton", "wetPolarity",
                        "msDelayForPhase", "globalMix" } },
    };

    for (size_t g = 0; g < expected.size(); ++g)
    {
        EXPECT_EQ (groups[(int) g]->getName(), expected[g].first);
        const auto members = groups[(int) g]->getParameters (false);
        ASSERT_EQ ((size_t) members.size(), expected[g].second.size());
        for (size_t i = 0; i < expected[g].second.size(); ++i)
            EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (members[(int) i])->getParameterID(),
                       expected[g].second[i]);
    }
}

TEST (ParameterLayout, ValueTextsAndTextParsing)
{
    struct Case
    {
        const char* id;
        float value;
        const char* text;
    };
    // Below 1000 a frequency shows as whole hertz and from 1000 as kilohertz with two decimals, so
    // 4999 rounds to 5.00 kHz; the 0 to 1 amount shows as a whole percentage and drive shows one
    // decimal.
    const Case cases[] = {
        { "orbFreq", 999.0f, "999 Hz" },       { "orbFreq", 1000.0f, "1.00 kHz" },
        { "orbFreq", 4970.0f, "4.97 kHz" },    { "orbFreq", 4999.0f, "5.00 kHz" }, { "orbFreq", 30.0f, "30 Hz" },
        { "orbAmount", 0.123f, "12 %" },       { "orbAmount", 0.5f, "50 %" },      { "orbAmount", 1.0f, "100 %" },
        { "orbDriveDb", 18.0f, "18.0 dB" },    { "orbDriveDb", 0.04f, "0.0 dB" },  { "orbDriveDb", 36.0f, "36.0 dB" },
        { "limiterButton", 2.0f, "Aggro" },    { "channelMode", 1.0f, "Dual Mono" },
        { "filterButton", 1.0f, "Post Pedal" },
    };

    OrbAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        auto& p = param (processor, c.id);
        EXPECT_EQ (p.getText (p.convertTo0to1 (c.value), 100), c.text);
    }

    // The text of a value between legal steps truncates rather than rounds.
    EXPECT_EQ (formatFrequencyText (999.6f), "999 Hz");
    // 999.9 stays in the hertz form and is cut to 999 rather than shown as 1000 Hz, while 4999 in
    // the kilohertz form rounds up.
    EXPECT_EQ (formatFrequencyText (999.9f), "999 Hz");
    EXPECT_EQ (formatFrequencyText (4999.0f), "5.00 kHz");

    struct Parse
    {
        const char* id;
        const char* text;
        float value;
    };
    // Read values are clamped to the range, so 99 dB gives 36 and -5 % gives 0, and a percentage
    // is divided by 100; "2.00 kHz" gives 30 Hz like "abc", so it is not read as 2000 Hz, while a
    // bare "2500" is.
    const Parse parses[] = {
        { "orbAmount", "75 %", 0.75f },   { "orbDriveDb", "18.0 dB", 18.0f }, { "orbFreq", "2.00 kHz", 30.0f },
        { "orbFreq", "2500", 2500.0f },   { "orbFreq", "abc", 30.0f },        { "orbDriveDb", "99 dB", 36.0f },
        { "orbAmount", "-5 %", 0.0f },
    };
    for (const auto& c : parses)
    {
        SCOPED_TRACE (juce::String (c.id) + " '" + c.text + "'");
        auto& p = param (processor, c.id);
        EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (c.text)), c.value, 1e-4f);
    }
}

TEST (ParameterLayout, FrequencySkewPutsOneKilohertzAtTheMiddle)
{
    OrbAudioProcessor processor;
    const auto range = param (processor, "orbFreq").getNormalisableRange();
    EXPECT_NEAR (range.skew, 0.4242341f, 1e-6f);
    // With skew s the plain value is start + (end - start) * x^(1/s); at x = 0.5 that is 30 + 4970
    // * 0.5^2.357, about 30 + 4970 * 0.1952 = 1000.2, inside the 0.5 Hz tolerance.
    EXPECT_NEAR (range.convertFrom0to1 (0.5f), 1000.0f, 0.5f);
    EXPECT_FLOAT_EQ (range.interval, 1.0f);
}

TEST (ParameterLayout, CentredFilterRangesAreLinearBelowAndLogarithmicAboveTheCentre)
{
    struct Case
    {
        float centre, normalised, hz;
    };
    // For a centre of 200 Hz the lower half runs linearly from 10, so 0.25 gives 10 + 190 * 0.5 =
    // 105, and the upper half is logarithmic up to 20000, so 0.75 gives 200 * (20000 / 200)^0.5 =
    // 2000.
    const Case cases[] = {
        { 200, 0.0f, 10 },     { 200, 0.25f, 105 },   { 200, 0.5f, 200 },  { 200, 0.75f, 2000 }, { 200, 1.0f, 20000 },
        { 2000, 0.5f, 2000 },  { 2000, 1.0f, 20000 }, { 2000, 0.0f, 10 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.centre) + " @ " + juce::String (c.normalised));
        const auto range = makeCentredFrequencyRange (c.centre);
        EXPECT_NEAR (range.convertFrom0to1 (c.normalised), c.hz, c.hz * 1e-5f);
        EXPECT_NEAR (range.convertTo0to1 (c.hz), c.normalised, 1e-5f);
    }

    const auto lpf = makeCentredFrequencyRange (2000.0f);
    // Values beyond 10 and 20000 clamp to 0 and 1, and with an interval of 0 nothing is snapped,
    // so 123.456 stays as it is.
    EXPECT_FLOAT_EQ (lpf.convertTo0to1 (5.0f), 0.0f);
    EXPECT_FLOAT_EQ (lpf.convertTo0to1 (40000.0f), 1.0f);
    EXPECT_FLOAT_EQ (lpf.snapToLegalValue (123.456f), 123.456f);

    // A centre at or below the start is moved just above it, so the lower half stays defined.
    const auto degenerate = makeCentredFrequencyRange (5.0f);
    EXPECT_TRUE (std::isfinite (degenerate.convertTo0to1 (10.0f)));
    EXPECT_NEAR (degenerate.convertFrom0to1 (0.5f), 10.0001f, 1e-4f);
}
