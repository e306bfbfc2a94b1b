/*
 * Checks the built VST3 bundle through JUCE's hosting: its description, parameter names, groups
 * and texts, and the bus layouts it accepts. It also reads its program list straight from the VST3
 * unit interface, processes audio, checks the files an instance leaves, round-trips the state and
 * tests the limiter's ceiling. Every test loads its own instance through HostSupport::load and
 * stops at a null instance.
 */
#include "HostSupport.h"
#include "TestEnvironment.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

using namespace HostSupport;

TEST (Vst3Host, BundleHoldsExactlyOneDistortionPluginNamedOrb)
{
    // The test stops here, printing the path, when the bundle is not a directory, before any scan.
    ASSERT_TRUE (bundle().isDirectory()) << bundle().getFullPathName();
    const auto found = scan();
    ASSERT_EQ (found.size(), 1);
    const auto& d = *found[0];
    EXPECT_EQ (d.name, "ORB");
    EXPECT_EQ (d.version, "1.2.3");
    EXPECT_EQ (d.manufacturerName, "lumora");
    EXPECT_EQ (d.category, "Fx|Distortion");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    EXPECT_FALSE (d.isInstrument);
}

TEST (Vst3Host, ShowsFourteenGroupedParametersBesideTheHostBypass)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    const juce::StringArray names { "Bypass", "Input", "Output", "ORB Drive", "ORB Frequency", "ORB Amount",
                                    "Limiter Mode", "Channel Mode (ignored in mono)", "HPF", "LPF",
                                    "Filters Placement", "Phase Flip", "Delay (ms)", "Global Mix" };
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), 15); // the fourteen, then the wrapper's own bypass
    // The loop covers indexes 0 to 13 only; index 14 is checked by identity against
    // getBypassParameter below.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (parameters[i]->getName (100), names[i]);
    EXPECT_NE (plugin->getBypassParameter(), nullptr);
    EXPECT_EQ (plugin->getBypassParameter(), parameters[14]);

    juce::StringArray groupNames;
    // getSubgroups (false) lists only the top-level groups in tree order, so nested groups take no
    // part in the comparison.
    for (auto* group : plugin->getParameterTree().getSubgroups (false))
        groupNames.add (group->getName());
    EXPECT_EQ (groupNames, (juce::StringArray { "General", "Pedal", "Advanced" }));

    struct Text
    {
        const char* name;
        float normalised;
        const char* text;
    };
    const Text texts[] = {
        { "ORB Drive", 0.5f, "18.0 dB" },       { "ORB Frequency", 0.5f, "1.00 kHz" }, { "ORB Amount", 0.5f, "50 %" },
        { "Limiter Mode", 1.0f, "Aggro" },      { "Channel Mode (ignored in mono)", 1.0f, "Dual Mono" },
        { "Filters Placement", 0.0f, "Pre Pedal" },
    };
    for (const auto& t : texts)
    {
        SCOPED_TRACE (t.name);
        auto* p = findParameter (*plugin, t.name);
        ASSERT_NE (p, nullptr);
        // getText converts a normalised value to display text without setting the parameter, so
        // the rows do not affect each other.
        EXPECT_EQ (p->getText (t.normalised, 100), t.text);
    }
}

TEST (Vst3Host, AcceptsMonoAndStereoOnly)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    using Set = juce::AudioChannelSet;
    // Only matching mono/mono and stereo/stereo pass; mixed widths and 5.1 must be refused.
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
}

// The names a VST3 host reads from the plug-in's program list.
juce::StringArray unitProgramNames (juce::AudioPluginInstance& plugin)
{
    // The visitor pulls the raw IComponent out of JUCE's VST3 instance. It stays null for any
    // other format, and the function then returns an empty list.
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    plugin.getExtensions (visitor);

    juce::StringArray names;
    Steinberg::Vst::IUnitInfo* units = nullptr;
    // A successful queryInterface hands back a counted reference to units, which the release at
    // the end gives back.
    if (visitor.component == nullptr
        || visitor.component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units) != Steinberg::kResultOk)
        return names;

    for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info {};
        // A list whose info cannot be read is skipped, and the walk goes on with the next one.
        if (units->getProgramListInfo (list, info) != Steinberg::kResultOk)
            continue;
        for (Steinberg::int32 i = 0; i < info.programCount; ++i)
        {
            // The name is zero-filled, so an unread name comes out empty. String128 holds UTF-16,
            // hence the CharPointer_UTF16 conversion.
            Steinberg::Vst::String128 name {};
            units->getProgramName (info.id, i, name);
            names.add (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) name)));
        }
    }
    units->release();
    return names;
}

TEST (Vst3Host, ProcessesABlockAndNamesItsProgram)
{
    auto plugin = load (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (unitProgramNames (*plugin), (juce::StringArray { "Default" }));

    plugin->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    for (int i = 0; i < 256; ++i)
        buffer.setSample (0, i, std::sin ((float) i * 0.05f) * 0.5f), buffer.setSample (1, i, 0.25f);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
    plugin->releaseResources();
}

TEST (Vst3Host, InstanceInstallsThePresetLibraryAndWritesNothingElse)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    // The instance is destroyed before the check, so the folders are inspected after its whole
    // life, creation and teardown both.
    plugin.reset();

    const auto library = OrbTest::presetsFolder();
    EXPECT_EQ (library.getChildFile ("Factory").getNumberOfChildFiles (juce::File::findFiles, "*.lum"), 14);
    EXPECT_TRUE (library.getChildFile ("User").isDirectory());

    // The scan of the test's home folder is recursive, and isAChildOf accepts any depth below the
    // library, so a stray file anywhere fails with its path.
    for (const auto& file : OrbTest::homeFolder().findChildFiles (juce::File::findFiles, true))
        EXPECT_TRUE (file.isAChildOf (library)) << file.getFullPathName();
}

TEST (Vst3Host, StateRoundTripsThroughTheHostInterface)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    struct Setting
    {
        const char* name;
        float normalised;
    };
    const Setting settings[] = {
        { "Input", 0.8f },        { "ORB Drive", 0.25f },   { "ORB Frequency", 0.7f }, { "Limiter Mode", 1.0f },
        { "HPF", 0.3f },          { "Phase Flip", 1.0f },   { "Delay (ms)", 0.5f },    { "Global Mix", 0.4f },
    };
    for (const auto& s : settings)
    {
        auto* p = findParameter (*plugin, s.name);
        ASSERT_NE (p, nullptr) << s.name;
        // Each value goes through setValueNotifyingHost, as an edit from a host would.
        p->setValueNotifyingHost (s.normalised);
    }

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    // An empty state would make the fresh instance's comparison meaningless, so the test stops
    // here.
    ASSERT_GT (saved.getSize(), 0u);

    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());

    // The host keeps the value it sent; the plug-in snaps it to the parameter's steps.
    for (const auto& s : settings)
    {
        SCOPED_TRACE (s.name);
        const auto* before = findParameter (*plugin, s.name);
        const auto* after = findParameter (*fresh, s.name);
        // Both sides are the instances' current values, not s.normalised, within 1e-5 and with
        // identical display text.
        EXPECT_NEAR (after->getValue(), before->getValue(), 1.0e-5f);
        EXPECT_EQ (after->getCurrentValueAsText(), before->getCurrentValueAsText());
    }

    // Hosts compare a state read back right after setting it with what they set.
    juce::MemoryBlock again;
    fresh->getStateInformation (again);
    // The comparison is byte for byte between the state read back and the state that was loaded.
    EXPECT_EQ (again, saved);
}

TEST (Vst3Host, LimiterKeepsALoudSineUnderTheCeiling)
{
    auto plugin = load (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    auto* limiter = findParameter (*plugin, "Limiter Mode");
    auto* output = findParameter (*plugin, "Output");
    ASSERT_NE (limiter, nullptr);
    ASSERT_NE (output, nullptr);

    plugin->prepareToPlay (48000.0, 256);
    limiter->setValueNotifyingHost (0.5f); // "Safe"
    output->setValueNotifyingHost (1.0f);  // +30 dB

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    float peak = 0.0f;
    for (int block = 0; block < 100; ++block)
    {
        for (int i = 0; i < 256; ++i)
        {
            // The phase counts samples across blocks (block * 256 + i), so the sine runs on
            // unbroken from block to block. The right channel runs at 1.5 times 220 Hz, which is
            // 330 Hz.
            const auto phase = (float) (block * 256 + i) * 2.0f * juce::MathConstants<float>::pi * 220.0f / 48000.0f;
            // The input peaks at 4 on the left and 2 on the right, well above full scale even
            // before the Output gain.
            buffer.setSample (0, i, 4.0f * std::sin (phase));
            buffer.setSample (1, i, 2.0f * std::sin (phase * 1.5f));
        }
        plugin->processBlock (buffer, midi);

        // The limiter and the gain fade in over their ramps; from then on nothing passes the ceiling.
        if (block >= 10)
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                {
                    const auto sample = buffer.getSample (c, i);
                    ASSERT_TRUE (std::isfinite (sample));
                    // Every later sample must stay at or under the fixed ceiling, and peak records
                    // the largest one seen.
                    ASSERT_LE (std::abs (sample), 0.99965465f) << "block " << block;
                    peak = std::max (peak, std::abs (sample));
                }
    }
    // A peak above 0.99 shows the signal really reaches the ceiling, so the bound above is not met
    // just because the output is quiet.
    EXPECT_GT (peak, 0.99f);
    plugin->releaseResources();
}
