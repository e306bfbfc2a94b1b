#include "TestWindow.h"

#include "CallOutLauncher.h"

// A host may unload the plug-in right after closing its editor, before the message
// loop runs again: the box and its content must not wait for the modal manager.
TEST (CallOutLauncherOnScreen, TheBoxAndItsContentGoWithTheirParentBeforeTheLoopRunsAgain)
{
    struct Case
    {
        const char* what;
        bool inHostWindow;
    };
    const Case cases[] { { "in a window of its own", false }, { "in a host's window", true } };

    TestWindow window;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // The box takes the keyboard focus, so its parent shows, as the editor does.
        auto parent = std::make_unique<juce::Component>();
        window.addAndMakeVisible (*parent);
        parent->setBounds (window.getLocalBounds());

        auto content = std::make_unique<juce::Component>();
        content->setSize (120, 40);
        const juce::Component::SafePointer<juce::Component> watchedContent (content.get());
        const juce::Component::SafePointer<juce::Component> box (
            &launchCallOut (std::move (content), { 100, 10, 200, 1 }, *parent, c.inHostWindow));
        ASSERT_TRUE (box != nullptr && box->isShowing());

        parent.reset();

        EXPECT_TRUE (watchedContent == nullptr) << "the content waits";
        EXPECT_TRUE (box == nullptr) << "the box waits";
    }
}
