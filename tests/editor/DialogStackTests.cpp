/*
 * Exercises the editor's embedded dialog stack. pushEmbeddedDialog takes ownership of a host,
 * places it frontmost over the editor's whole bounds, and updates embeddedDialogCount and
 * topEmbeddedDialog. removeEmbeddedDialog destroys the host it is given and returns the front to
 * the newest dialog left. FakeDialogHost sets a fixture flag in its destructor, which is how the
 * tests see the editor delete it. Calls from other threads are covered too: such a push is
 * dropped, and such a removal waits for the message loop.
 */
#include "EditorFixture.h"

#include "ConfirmDialog.h"

#include <thread>

namespace
{
// A stand-in dialog host that reports its own destruction.
class FakeDialogHost : public juce::Component
{
public:
    // The flag is held by reference. It outlives the host because both flags are fixture members.
    explicit FakeDialogHost (bool& destroyedFlag) : destroyed (destroyedFlag) {}
    ~FakeDialogHost() override { destroyed = true; }

private:
    bool& destroyed;
};
} // namespace

class EditorDialogStack : public EditorFixture
{
protected:
    juce::Component* push (bool& destroyed)
    {
        auto host = std::make_unique<FakeDialogHost> (destroyed);
        auto* raw = host.get();
        // Ownership moves into the editor. The raw pointer is kept only for comparisons and for
        // later removal.
        editor->pushEmbeddedDialog (std::move (host));
        return raw;
    }

    bool isFrontAndFull (juce::Component* dialog) const
    {
        // Frontmost means the last child index, and full means exactly the editor's local bounds.
        return editor->getChildComponent (editor->getNumChildComponents() - 1) == dialog
               && dialog->getBounds() == editor->getLocalBounds();
    }

    bool firstDestroyed = false, secondDestroyed = false;
};

TEST_F (EditorDialogStack, ANewDialogCoversTheWholeEditorOnTop)
{
    auto* first = push (firstDestroyed);
    auto* second = push (secondDestroyed);

    EXPECT_EQ (editor->embeddedDialogCount, 2);
    EXPECT_EQ (editor->topEmbeddedDialog.getComponent(), second);
    EXPECT_TRUE (isFrontAndFull (second));
    EXPECT_EQ (first->getParentComponent(), editor.get());
    EXPECT_TRUE (second->isVisible());
}

TEST_F (EditorDialogStack, RemovingTheTopHandsTheFrontBackToTheOneBelow)
{
    auto* first = push (firstDestroyed);
    auto* second = push (secondDestroyed);
    // Shrinking the lower dialog shows that removing the top one lays the new top out to full size
    // again.
    first->setBounds (10, 10, 20, 20);

    editor->removeEmbeddedDialog (second);
    EXPECT_TRUE (secondDestroyed);
    EXPECT_EQ (editor->embeddedDialogCount, 1);
    EXPECT_EQ (editor->topEmbeddedDialog.getComponent(), first);
    EXPECT_TRUE (isFrontAndFull (first));
}

TEST_F (EditorDialogStack, RemovingTheOlderDialogLeavesTheNewerOnTop)
{
    auto* first = push (firstDestroyed);
    auto* second = push (secondDestroyed);

    editor->removeEmbeddedDialog (first);
    EXPECT_TRUE (firstDestroyed);
    EXPECT_FALSE (secondDestroyed);
    EXPECT_EQ (editor->embeddedDialogCount, 1);
    EXPECT_EQ (editor->topEmbeddedDialog.getComponent(), second);
    EXPECT_TRUE (isFrontAndFull (second));
}

TEST_F (EditorDialogStack, RemovingTheOnlyDialogEmptiesTheStack)
{
    auto* only = push (firstDestroyed);
    editor->removeEmbeddedDialog (only);
    EXPECT_EQ (editor->embeddedDialogCount, 0);
    EXPECT_EQ (editor->topEmbeddedDialog.getComponent(), nullptr);
    EXPECT_TRUE (editor->embeddedDialogs.empty());

}

TEST_F (EditorDialogStack, RemovingADialogTwiceOrOneNeverPushedChangesNothing)
{
    auto* first = push (firstDestroyed);
    auto* second = push (secondDestroyed);
    editor->removeEmbeddedDialog (first);
    // Odd bounds on the remaining dialog; they stay unchanged only if none of the removals below
    // re-lays it out.
    second->setBounds (0, 0, 10, 10);

    editor->removeEmbeddedDialog (first);
    juce::Component stranger;
    editor->removeEmbeddedDialog (&stranger);
    editor->removeEmbeddedDialog (nullptr);
    EXPECT_EQ (editor->embeddedDialogCount, 1);
    EXPECT_EQ (editor->topEmbeddedDialog.getComponent(), second);
    EXPECT_EQ (second->getBounds(), juce::Rectangle<int> (0, 0, 10, 10)); // not even re-laid out
}

TEST_F (EditorDialogStack, PushingNothingOrFromAnotherThreadLeavesTheStackAlone)
{
    editor->pushEmbeddedDialog (nullptr);
    EXPECT_EQ (editor->embeddedDialogCount, 0);

    // A push from a worker thread destroys the host instead of adding it, so the flag is set and
    // the count stays 0.
    std::thread ([this] { push (firstDestroyed); }).join();
    EXPECT_TRUE (firstDestroyed);
    EXPECT_EQ (editor->embeddedDialogCount, 0);
    EXPECT_TRUE (editor->embeddedDialogs.empty());
}

TEST_F (EditorDialogStack, ARemovalFromAnotherThreadHappensOnTheMessageThread)
{
    auto* dialog = push (firstDestroyed);
    std::thread ([this, dialog] { editor->removeEmbeddedDialog (dialog); }).join();
    // A removal from another thread has not taken effect yet when the thread returns; it waits for
    // the message loop.
    EXPECT_FALSE (firstDestroyed);
    EXPECT_EQ (editor->embeddedDialogCount, 1);

    runMessageLoop (50);
    EXPECT_TRUE (firstDestroyed);
    EXPECT_EQ (editor->embeddedDialogCount, 0);
}

TEST_F (EditorDialogStack, ARemovalPostedBeforeTheEditorClosesDoesNothing)
{
    auto* dialog = push (firstDestroyed);
    std::thread ([this, dialog] { editor->removeEmbeddedDialog (dialog); }).join();
    // Closing the editor destroys the dialog, and the removal still queued must do nothing when
    // the loop runs it.
    closeEditor();
    EXPECT_TRUE (firstDestroyed);
    runMessageLoop (50);
}

TEST_F (EditorDialogStack, TheZOrderPassKeepsTheTopDialogOverFlashesAndTheTopBar)
{
    auto* dialog = push (firstDestroyed);
    dialog->setBounds (0, 0, 10, 10);
    editor->buttonFlash.toFront (false);
    editor->slotAButton.toFront (false);

    // The z-order pass must raise the dialog above the flash and top-bar buttons that were just
    // brought forward, and restore its full size.
    editor->updateZOrder();
    EXPECT_TRUE (isFrontAndFull (dialog));
}

TEST_F (EditorDialogStack, AConfirmDialogAnswersOnceAndLeavesTheStack)
{
    std::vector<int> results;
    LumDialog::showConfirm (editor.get(), "Delete Preset", "Sure?", "Delete", "Cancel",
                            [&results] (int result) { results.push_back (result); });
    ASSERT_EQ (editor->embeddedDialogCount, 1);

    auto* host = dynamic_cast<LumDialog::EmbeddedDialogHost*> (editor->topEmbeddedDialog.getComponent());
    ASSERT_NE (host, nullptr);
    host->close (1);
    // The second close is ignored, so the callback sees only the first result.
    host->close (0);
    runMessageLoop (50);

    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_EQ (editor->embeddedDialogCount, 0);
}
