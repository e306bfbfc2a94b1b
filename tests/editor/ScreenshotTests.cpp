#include "EditorFixture.h"

#include "ConfirmDialog.h"

// Pictures of the editor in its main states, written into the build folder for a
// person to look at; each also checks what must be visible in it.
namespace
{
juce::Image snapshot (OrbAudioProcessorEditor& editor, const juce::String& name)
{
    auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    const auto file = juce::File (ORB_EDITOR_SCREENSHOT_DIR).getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk()) << file.getFullPathName();
    juce::PNGImageFormat().writeImageToStream (image, out);
    return image;
}

float brightness (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt (x, y).getPerceivedBrightness();
    return (float) (sum / (double) (area.getWidth() * area.getHeight()));
}
} // namespace

using EditorScreenshot = SteppedEditorFixture;

TEST_F (EditorScreenshot, DefaultState)
{
    const auto image = snapshot (*editor, "editor-default");
    EXPECT_GT (brightness (image, { 0, 64, 512, 464 }), 0.05f);
}

TEST_F (EditorScreenshot, BypassedDimsThePedalButNotTheTopBar)
{
    const auto before = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    set (ParameterIds::bypassOn, 1.0f);
    step (400);
    const auto image = snapshot (*editor, "editor-bypassed");

    // The dimmer holds at alpha 0.72 over everything below the top bar.
    const juce::Rectangle<int> pedal { 120, 100, 280, 300 };
    EXPECT_NEAR (brightness (image, pedal) / brightness (before, pedal), 0.28f, 0.05f);
    const juce::Rectangle<int> topBar { 0, 0, 512, 64 };
    EXPECT_NEAR (brightness (image, topBar), brightness (before, topBar), 0.01f);
}

TEST_F (EditorScreenshot, DialogOpen)
{
    LumDialog::showConfirm (editor.get(), "Delete Preset", "Are you sure you want to permanently delete\n\"User/Lead\"?",
                            "Delete", "Cancel", nullptr);
    step (400);
    ASSERT_EQ (editor->embeddedDialogCount, 1);
    snapshot (*editor, "editor-dialog");
}

TEST_F (EditorScreenshot, PanelsOpen)
{
    editor->toggleInfoPanel();
    editor->setSettingsPanelVisible (true);
    step (400);
    snapshot (*editor, "editor-panels");
}

TEST_F (EditorScreenshot, MetersMoveWithAudio)
{
    const auto before = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    for (int i = 0; i < 20; ++i)
    {
        processBlock (0.5f);
        step (32);
    }
    const auto image = snapshot (*editor, "editor-meters");

    EXPECT_GT (editor->inputMeter.displayedLevel, 0.1f);
    EXPECT_GT (editor->outputMeter.displayedLevel, 0.1f);
    const auto meterArea = editor->inputMeter.getBounds();
    EXPECT_GT (brightness (image, meterArea), brightness (before, meterArea) + 0.05f);
}

TEST_F (EditorScreenshot, LargerBoundsLeaveTheFixedLayoutAsItIs)
{
    const auto fixed = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    // What a window manager's resize of the standalone window, or a host, would do.
    editor->setSize (700, 700);
    step (16);
    const auto image = snapshot (*editor, "editor-larger-bounds");

    // The picture stays where the controls are: the fixed layout, pixel for pixel
    // (within the rounding of the picture's scaled edge).
    int differing = 0;
    for (int y = 0; y < fixed.getHeight(); ++y)
        for (int x = 0; x < fixed.getWidth(); ++x)
            differing += UiTest::colourNear (image.getPixelAt (x, y), fixed.getPixelAt (x, y)) ? 0 : 1;
    EXPECT_EQ (differing, 0);
}
