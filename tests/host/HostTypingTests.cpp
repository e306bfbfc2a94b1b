#include "HostSupport.h"
#include "RealInput.h"
#include "TestEnvironment.h"
#include "UiTestSupport.h"

using namespace HostSupport;

namespace
{
// A host's plug-in window: a top-level window that the window manager manages, with
// the plug-in's editor embedded in it as a child X window by JUCE's VST3 hosting.
class HostPluginWindow : public juce::Component
{
public:
    explicit HostPluginWindow (juce::AudioPluginInstance& p) : plugin (p), editor (p.createEditorIfNeeded())
    {
        if (editor == nullptr)
            return;

        setBounds (100, 100, editor->getWidth(), editor->getHeight());
        addAndMakeVisible (*editor);
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
        toFront (true);
        UiTest::waitUntil ([this] { return getPeer() != nullptr && getPeer()->isFocused(); });

        // The plug-in's window is attached and painted, and the window manager done.
        UiTest::runMessageLoop (500);
    }

    ~HostPluginWindow() override
    {
        if (editor != nullptr)
        {
            removeChildComponent (editor.get());
            plugin.editorBeingDeleted (editor.get());
            editor.reset();
        }

        removeFromDesktop();
    }

    // A click at a point of the plug-in's editor, with the real mouse.
    void clickAt (int x, int y)
    {
        const auto origin = editor->getScreenPosition();
        RealInput::click (origin.x + x, origin.y + y);
        UiTest::runMessageLoop (400);
    }

    void moveTo (int x, int y)
    {
        const auto origin = editor->getScreenPosition();
        RealInput::moveTo (origin.x + x, origin.y + y);
        UiTest::runMessageLoop (200);
    }

    juce::AudioPluginInstance& plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// Where things are in the plug-in's 512 x 528 window. The preset browser opens
// under the preset bar at (56, 55) with its 28-pixel rows inset by 4; once its one
// category is folded, its rows are the header, a separator, "Save Preset" and
// "Delete Current Preset". The name dialog's field sits in the middle.
constexpr int presetNameX = 256, presetNameY = 32;
constexpr int browserRowX = 259, categoryRowY = 73, saveRowY = 129;
constexpr int nameFieldX = 256, nameFieldY = 280;
constexpr int emptySpotX = 256, emptySpotY = 470;

// The preset key of slot A in the plug-in's own state, which JUCE's hosting keeps as
// base-64 text inside its XML.
juce::String slotPresetA (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostBlock, component;
    plugin.getStateInformation (hostBlock);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), (int) hostBlock.getSize());
    if (hostXml == nullptr || hostXml->getChildByName ("IComponent") == nullptr)
        return {};

    component.fromBase64Encoding (hostXml->getChildByName ("IComponent")->getAllSubText());
    const auto xml = juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
    return xml != nullptr ? xml->getStringAttribute ("slotPresetA") : juce::String();
}
} // namespace

// A user saves a named preset from a host's window: opens the preset browser (by a
// click on the preset name or with the "p" shortcut), clicks "Save Preset", types a
// name at once or after clicking into the field, and presses Return. Every key is a
// real X key event that the server delivers to the embedded window.
TEST (Vst3HostTyping, APresetNameTypedInTheHostsWindowSavesThePresetUnderThatName)
{
    ASSERT_TRUE (RealInput::isAvailable());

    struct Case
    {
        const char* how;
        bool openWithKey;
        bool clickIntoField;
        const char* name;
    };
    const Case cases[] { { "browser by click, type at once", false, false, "Night Drive 2" },
                         { "browser by the p key, type at once", true, false, "Crunch" },
                         { "browser by click, click into the field", false, true, "Warm Bus" },
                         { "browser by the p key, click into the field", true, true, "Snare Grit 7" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);

        // Every case starts from the factory presets alone, so the browser's rows stay put.
        const auto userFolder = OrbTest::presetsFolder().getChildFile ("User");
        userFolder.deleteRecursively();

        auto plugin = load (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 512);

        {
            HostPluginWindow window (*plugin);
            ASSERT_NE (window.editor, nullptr);

            if (c.openWithKey)
            {
                // As a user does: a click into the plug-in's window, then the key.
                window.clickAt (emptySpotX, emptySpotY);
                RealInput::type ("p");
                UiTest::runMessageLoop (400);
            }
            else
            {
                window.clickAt (presetNameX, presetNameY);
            }

            window.clickAt (browserRowX, categoryRowY);
            window.clickAt (browserRowX, saveRowY);

            if (c.clickIntoField)
            {
                window.clickAt (nameFieldX, nameFieldY);
                RealInput::tapKey ("a", "Control_L");
            }

            RealInput::type (c.name);
            RealInput::tapKey ("Return");

            const auto file = userFolder.getChildFile (juce::String (c.name) + ".lum");
            UiTest::waitUntil ([&file] { return file.existsAsFile(); }, 5000);
            EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
            EXPECT_FALSE (userFolder.getChildFile ("My Preset.lum").existsAsFile());
            EXPECT_EQ (slotPresetA (*plugin), "User/" + juce::String (c.name));
        }

        plugin->releaseResources();
    }
}
