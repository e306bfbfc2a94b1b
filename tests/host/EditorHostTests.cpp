#include "HostSupport.h"
#include "TestWindow.h"
#include "ThreadNames.h"

using namespace HostSupport;

namespace
{
void processBlock (juce::AudioPluginInstance& plugin, int blockSize)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, 0.5f * std::sin (0.05f * (float) i));
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

// Opens the plug-in's editor in a window as a host does and closes it again.
class HostedEditor
{
public:
    explicit HostedEditor (juce::AudioPluginInstance& p) : plugin (p), editor (p.createEditorIfNeeded())
    {
        if (editor != nullptr)
        {
            window.addAndMakeVisible (*editor);
            UiTest::runMessageLoop (200);
        }
    }

    ~HostedEditor()
    {
        if (editor != nullptr)
        {
            window.removeChildComponent (editor.get());
            plugin.editorBeingDeleted (editor.get());
        }
    }

    juce::AudioPluginInstance& plugin;
    TestWindow window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace

TEST (Vst3HostEditor, OpensItsOwnWindowFollowsHostChangesAndReopens)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    ASSERT_TRUE (plugin->hasEditor());

    struct Change
    {
        const char* name;
        float normalised;
    };
    const Change changes[] { { "ORB Drive", 0.25f }, { "Input", 0.75f }, { "Bypass", 1.0f }, { "Limiter Mode", 1.0f },
                             { "Filters Placement", 1.0f }, { "Phase Flip", 1.0f }, { "Global Mix", 0.4f } };

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        HostedEditor hosted (*plugin);
        ASSERT_NE (hosted.editor, nullptr);
        EXPECT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (hosted.editor.get()), nullptr);
        EXPECT_EQ (hosted.editor->getWidth(), 512);
        EXPECT_EQ (hosted.editor->getHeight(), 528);
        EXPECT_TRUE (hosted.editor->isShowing());

        // Automation from the host while the editor shows: the editor's refresh must
        // follow it, never write its own older values back.
        for (const auto& change : changes)
        {
            auto* parameter = findParameter (*plugin, change.name);
            ASSERT_NE (parameter, nullptr) << change.name;
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (round == 0 ? change.normalised : 0.0f);
            parameter->endChangeGesture();
            processBlock (*plugin, 512);
            UiTest::runMessageLoop (50);
        }

        UiTest::runMessageLoop (200);
        for (const auto& change : changes)
            EXPECT_NEAR (findParameter (*plugin, change.name)->getValue(), round == 0 ? change.normalised : 0.0f, 0.01f)
                << change.name;
    }

    plugin->releaseResources();
}

TEST (Vst3HostEditor, AStateRestoredWhileTheEditorShowsKeepsItsParameters)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    findParameter (*plugin, "ORB Drive")->setValueNotifyingHost (0.8f);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    findParameter (*plugin, "ORB Drive")->setValueNotifyingHost (0.1f);

    HostedEditor hosted (*plugin);
    ASSERT_NE (hosted.editor, nullptr);
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    UiTest::runMessageLoop (300);
    EXPECT_NEAR (findParameter (*plugin, "ORB Drive")->getValue(), 0.8f, 0.001f);

    plugin->releaseResources();
}

// The last instance released right after its window closed, as a host does when a
// track or a project goes with the window open: the plug-in starts no thread there
// only to stop it again (such a thread takes the framework's message-thread role,
// and the framework then shuts down off it, its own updates still pending). A later
// instance starts the framework afresh and opens its window again.
TEST (Vst3HostEditor, TheLastInstanceGoesWithoutStartingAThreadAndALaterOneOpensAgain)
{
    const std::string messageThread = "Plugin Message Thread";
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        ASSERT_GT (ThreadNames::countContaining (messageThread), 0) << "the plug-in's threads go unseen";
        {
            HostedEditor hosted (*plugin);
            ASSERT_NE (hosted.editor, nullptr);
            EXPECT_TRUE (hosted.editor->isShowing());
        }

        const auto before = ThreadNames::countContaining (messageThread);
        plugin.reset();
        UiTest::runMessageLoop (100);
        EXPECT_EQ (ThreadNames::countContaining (messageThread) - before, 0) << "threads the last release started";
    }
}
