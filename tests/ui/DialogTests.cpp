/*
 * Exercises the dialog functions showModal, showConfirm and showPresetNameDialog against a
 * DialogOwner that stacks the hosts they push. Each fixture builds a fresh 512×528 owner, opens
 * dialogs through small helpers and records every delivered result, then reaches the pushed hosts
 * and their content through dynamic_cast. Button clicks are checked to deliver within the click,
 * and Escape/Return to deliver only once the message loop runs, exactly once per dialog. Other
 * tests check content destruction when dialogs are refused, when the owner goes away, or when
 * finish is called from another thread, and the pixel layout of the confirm and preset-name
 * contents. The last two tests check the dialog look-and-feel and text measuring on their own.
 */
#include "DialogOwner.h"
#include "UiTestSupport.h"

#include "ConfirmDialog.h"
#include "DialogParts.h"
#include "FontMakers.h"
#include "PresetNameDialog.h"

#include <thread>

namespace
{
using namespace LumDialog;

// A content that reports its destruction.
class TrackedContent : public LumModalContent
{
public:
    // The flag pointer may be null, in which case destruction goes unreported; returnAccepted is
    // what acceptsReturnKey hands back to the host.
    TrackedContent (bool* destroyedFlag, bool returnAccepted = true) : destroyed (destroyedFlag), acceptsReturn (returnAccepted)
    {
        setSize (200, 100);
    }

    ~TrackedContent() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    bool acceptsReturnKey() override { return acceptsReturn; }

    bool* destroyed;
    bool acceptsReturn;
};

class DialogTest : public ::testing::Test
{
protected:
    // Held in a unique_ptr so a test can reset it and close the owner while dialogs are still open
    // or results are pending.
    std::unique_ptr<DialogOwner> owner = std::make_unique<DialogOwner>();
    std::vector<int> results;
    // Filled by openTracked's hook, so a test can end the dialog itself, twice or from another
    // thread.
    FinishFunction storedFinish;

    // Index 0 is the bottom of the owner's stack; out-of-range indices and hosts of another type
    // give nullptr.
    EmbeddedDialogHost* host (size_t index = 0) { return dynamic_cast<EmbeddedDialogHost*> (owner->getDialog (index)); }
    EmbeddedDialogHost* topHost() { return dynamic_cast<EmbeddedDialogHost*> (owner->getTopDialog()); }

    // Tolerates a null host so chained lookups fail an assertion rather than crash.
    template <typename Content>
    Content* contentOf (EmbeddedDialogHost* h) { return h != nullptr ? dynamic_cast<Content*> (h->getContent()) : nullptr; }

    // The lower-case confirm text "overwrite" is later expected as "OVERWRITE" on the button.
    void openConfirm (const juce::String& cancelText = "Cancel")
    {
        showConfirm (owner.get(), "Overwrite", "Replace the preset?", "overwrite", cancelText,
                     [this] (int result) { results.push_back (result); });
    }

    // A tracked content whose finish function the test keeps.
    void openTracked (bool* destroyed, bool acceptsReturn = true)
    {
        showModal (owner.get(), std::make_unique<TrackedContent> (destroyed, acceptsReturn),
                   [this] (LumModalContent*, juce::Component*, FinishFunction finish) { storedFinish = std::move (finish); },
                   [this] (LumModalContent*, int result) { results.push_back (result); });
    }

    // Clicks at (5, 5), which lies inside every button these tests press.
    static void press (juce::Component& target) { UiTest::click (target, 5.0f, 5.0f); }
};
} // namespace

// Three refused calls: no owner, no content, and a call from a worker thread; in the owner-less
// and worker-thread cases the content must already be destroyed when the call returns, and no
// callback may be queued either.
TEST_F (DialogTest, ShowModalDropsTheContentWithoutAnOwnerOrOffTheMessageThread)
{
    bool destroyed = false;
    int calls = 0;
    const auto hook = [&] (LumModalContent*, juce::Component*, FinishFunction) { ++calls; };
    const auto result = [&] (LumModalContent*, int) { ++calls; };

    showModal (nullptr, std::make_unique<TrackedContent> (&destroyed), hook, result);
    EXPECT_TRUE (destroyed);

    showModal (owner.get(), nullptr, hook, result);

    destroyed = false;
    auto content = std::make_unique<TrackedContent> (&destroyed);
    // content is captured by reference and moved inside the worker, so the unique_ptr is given up
    // on that thread.
    std::thread ([&] { showModal (owner.get(), std::move (content), hook, result); }).join();
    EXPECT_TRUE (destroyed);

    UiTest::runMessageLoop();
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (owner->getDialogCount(), 0);
}

// The confirm content is 480×180, so it is centred at ((512−480)/2, (528−180)/2) = (16, 174).
TEST_F (DialogTest, HostCoversTheOwnerAndCentresTheContent)
{
    openConfirm();
    ASSERT_EQ (owner->getDialogCount(), 1);
    EXPECT_EQ (topHost()->getBounds(), owner->getLocalBounds());
    EXPECT_EQ (topHost()->getContent()->getBounds(), juce::Rectangle<int> (16, 174, 480, 180));
    EXPECT_TRUE (topHost()->getWantsKeyboardFocus());
    EXPECT_FALSE (topHost()->getMouseClickGrabsKeyboardFocus());

    struct Sized : LumModalContent
    {
        explicit Sized (int w, int h) { setSize (w, h); }
    };
    // A non-positive width or height is replaced by 480 or 384, e.g. a 100×−5 content becomes
    // 100×384 at x = (512−100)/2 = 206; an oversized 600×600 one keeps its size and gets negative
    // offsets (−44, −36).
    const std::pair<juce::Rectangle<int>, juce::Rectangle<int>> cases[] = {
        { { 0, 0, 0, 0 }, { 16, 72, 480, 384 } },
        { { 0, 0, 600, 600 }, { -44, -36, 600, 600 } },
        { { 0, 0, 100, -5 }, { 206, 72, 100, 384 } },
    };

    for (const auto& [size, expected] : cases)
    {
        // Empty hook and result functions are accepted; each iteration stacks a new host, so
        // topHost is always the latest.
        showModal (owner.get(), std::make_unique<Sized> (size.getWidth(), size.getHeight()), {}, {});
        EXPECT_EQ (topHost()->getContent()->getBounds(), expected);
    }
}

// Pixel (4, 4) lies outside the content, so only the host's overlay covers the white background
// there, halving it to about 0x7F.
TEST_F (DialogTest, HostDimsEverythingBelowIt)
{
    openConfirm();
    const auto image = UiTest::paintComponent (*topHost(), juce::Colours::white);
    EXPECT_TRUE (UiTest::pixelNear (image, 4, 4, juce::Colour (0xFF7F7F7F), 1));
}

// A click finishes synchronously: result, removal of the host and destruction of the content all
// happen before press returns.
TEST_F (DialogTest, ConfirmButtonDeliversOneResultWithinTheClick)
{
    openConfirm();
    auto* content = contentOf<ConfirmContent> (topHost());
    ASSERT_NE (content, nullptr);

    // The SafePointer turns null when the content is deleted, so destruction is observed without a
    // dangling pointer.
    juce::Component::SafePointer<juce::Component> watch (content);
    press (content->confirmButton);

    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_EQ (owner->getDialogCount(), 0);
    EXPECT_EQ (watch, nullptr);

    UiTest::runMessageLoop();
    EXPECT_EQ (results.size(), 1u);
}

TEST_F (DialogTest, CancelButtonDeliversZero)
{
    openConfirm();
    press (contentOf<ConfirmContent> (topHost())->cancelButton);
    EXPECT_EQ (results, std::vector<int> { 0 });
    EXPECT_EQ (owner->getDialogCount(), 0);
}

// Keys are consumed at once but their result is posted; a second press before the loop runs still
// yields a single result.
TEST_F (DialogTest, EscapeAndReturnArePostedThenDeliveredOnce)
{
    const std::pair<int, int> keys[] = { { juce::KeyPress::escapeKey, 0 }, { juce::KeyPress::returnKey, 1 } };

    for (const auto& [key, expected] : keys)
    {
        results.clear();
        openConfirm();
        EXPECT_TRUE (topHost()->keyPressed (juce::KeyPress (key)));
        EXPECT_TRUE (topHost()->keyPressed (juce::KeyPress (key)));
        EXPECT_TRUE (results.empty()); // never inside the key handling
        EXPECT_EQ (owner->getDialogCount(), 1);

        UiTest::runMessageLoop();
        EXPECT_EQ (results, std::vector<int> { expected });
        EXPECT_EQ (owner->getDialogCount(), 0);
    }
}

// The click finishes the dialog first, so the already-queued Escape later finds nothing to close
// and adds no 0.
TEST_F (DialogTest, ClickBeforeAPostedEscapeWins)
{
    openConfirm();
    topHost()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    press (contentOf<ConfirmContent> (topHost())->confirmButton);
    EXPECT_EQ (results, std::vector<int> { 1 });

    UiTest::runMessageLoop();
    EXPECT_EQ (results, std::vector<int> { 1 });
}

// After the first call the dialog is finished and its content destroyed; the second call is
// ignored.
TEST_F (DialogTest, SecondFinishCallDoesNothing)
{
    bool destroyed = false;
    openTracked (&destroyed);
    ASSERT_TRUE (storedFinish);

    storedFinish (1);
    storedFinish (0);
    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_TRUE (destroyed);
}

// Returning false leaves a plain Return for the owner; with Ctrl held it is consumed and confirms
// with 1.
TEST_F (DialogTest, ReturnNeedsCtrlWhenTheContentRefusesIt)
{
    bool destroyed = false;
    openTracked (&destroyed, false);

    EXPECT_FALSE (topHost()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (topHost()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0)));
    UiTest::runMessageLoop();
    EXPECT_EQ (results, std::vector<int> { 1 });
}

// Unconsumed keys fall through to DialogOwner::keyPressed, which records them.
TEST_F (DialogTest, OtherKeysAreNotConsumedAndDoNothing)
{
    openConfirm();
    auto* h = topHost();
    EXPECT_FALSE (h->keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (h->keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));

    UiTest::runMessageLoop();
    EXPECT_TRUE (results.empty());
    EXPECT_EQ (owner->getDialogCount(), 1);
}

// Both contents must die with the owner, and neither a stored finish nor the queued Escape may
// deliver afterwards, whichever thread calls it.
TEST_F (DialogTest, OwnerClosedWithOpenDialogsDeliversNothing)
{
    bool first = false, second = false;
    openTracked (&first);
    // Copied because the second openTracked overwrites storedFinish.
    auto finishOfFirst = storedFinish;
    openTracked (&second);
    topHost()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); // a close already on its way

    owner.reset();
    EXPECT_TRUE (first);
    EXPECT_TRUE (second);

    finishOfFirst (1);
    std::thread ([&] { storedFinish (1); }).join();
    UiTest::runMessageLoop();
    EXPECT_TRUE (results.empty());
}

// The owner, and with it the host, is destroyed inside the result callback during the click;
// running the loop afterwards drains anything still posted.
TEST_F (DialogTest, ResultCallbackMayCloseTheOwner)
{
    showConfirm (owner.get(), "Delete", "Delete the preset?", "Delete", "Cancel", [this] (int result)
    {
        results.push_back (result);
        owner.reset();
    });

    press (contentOf<ConfirmContent> (topHost())->confirmButton);
    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_EQ (owner, nullptr);
    UiTest::runMessageLoop();
}

// Inside the callback the first host is still stacked, hence a count of 2; it is removed once the
// callback returns, leaving the notice on top.
TEST_F (DialogTest, ResultCallbackMayOpenTheNextDialog)
{
    showConfirm (owner.get(), "Save", "Overwrite?", "Yes", "No", [this] (int result)
    {
        results.push_back (result);
        showConfirm (owner.get(), "Saved", "Done.", {}, {}, [this] (int next) { results.push_back (10 + next); });
        EXPECT_EQ (owner->getDialogCount(), 2);
    });

    auto* first = topHost();
    press (contentOf<ConfirmContent> (first)->confirmButton);
    ASSERT_EQ (owner->getDialogCount(), 1);
    auto* notice = contentOf<ConfirmContent> (topHost());
    ASSERT_NE (notice, nullptr);
    EXPECT_EQ (notice->titleLabel.getText(), "Saved");

    topHost()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    UiTest::runMessageLoop();
    // The notice's Escape gives 0, recorded as 10 + 0.
    EXPECT_EQ (results, (std::vector<int> { 1, 10 }));
    EXPECT_EQ (owner->getDialogCount(), 0);
}

// The worker's finish only posts; the result callback runs later on the message thread, and the
// content is destroyed by then.
TEST_F (DialogTest, FinishFromAnotherThreadIsDeliveredOnTheMessageThread)
{
    bool destroyed = false;
    bool onMessageThread = false;
    showModal (owner.get(), std::make_unique<TrackedContent> (&destroyed),
               [this] (LumModalContent*, juce::Component*, FinishFunction finish) { storedFinish = std::move (finish); },
               [&] (LumModalContent*, int result)
               {
                   onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                   results.push_back (result);
               });

    std::thread ([this] { storedFinish (0); }).join();
    EXPECT_TRUE (results.empty());
    UiTest::runMessageLoop();
    EXPECT_EQ (results, std::vector<int> { 0 });
    EXPECT_TRUE (onMessageThread);
    EXPECT_TRUE (destroyed);
}

// tick is driven repeatedly while the dialog is open; waitUntil polls until three ticks have
// arrived.
TEST_F (DialogTest, ContentIsTickedWhileOpen)
{
    struct Ticking : LumModalContent
    {
        int ticks = 0;
        void tick (juce::uint32) override { ++ticks; }
    };
    auto content = std::make_unique<Ticking>();
    auto* ticking = content.get();
    showModal (owner.get(), std::move (content), {}, {});
    EXPECT_TRUE (UiTest::waitUntil ([ticking] { return ticking->ticks >= 3; }));
}

// The title takes the rest of the 456-wide row after the measured prefix; the two 128-wide buttons
// with a 20 gap span 276, centred at (480−276)/2 = 102 and 250.
TEST_F (DialogTest, ConfirmDialogLayout)
{
    openConfirm();
    auto* content = contentOf<ConfirmContent> (topHost());
    ASSERT_NE (content, nullptr);

    const auto prefixWidth = measureTextWidth ("lumora  |", makeBoldFont (16.0f));
    EXPECT_EQ (content->prefixLabel.getText(), "lumora  |");
    EXPECT_EQ (content->prefixLabel.getBounds(), juce::Rectangle<int> (12, 6, prefixWidth, 28));
    EXPECT_EQ (content->titleLabel.getBounds(), juce::Rectangle<int> (12 + prefixWidth, 6, 456 - prefixWidth, 28));
    EXPECT_EQ (content->messageLabel.getBounds(), juce::Rectangle<int> (14, 46, 452, 68));
    EXPECT_EQ (content->confirmButton.getBounds(), juce::Rectangle<int> (102, 136, 128, 32));
    EXPECT_EQ (content->cancelButton.getBounds(), juce::Rectangle<int> (250, 136, 128, 32));
    EXPECT_EQ (content->confirmButton.getButtonText(), "OVERWRITE");
    EXPECT_EQ (content->cancelButton.getButtonText(), "CANCEL");
    EXPECT_TRUE (content->confirmButton.filled && content->confirmButton.roleColouring && content->confirmButton.lightText);
    EXPECT_FALSE (content->confirmButton.drawOutline);
    EXPECT_EQ (&topHost()->getLookAndFeel(), &content->lookAndFeel);
}

// Empty button texts give a single "OK" button centred at (480−128)/2 = 176, and Escape still
// delivers 0.
TEST_F (DialogTest, NoticeHasOneCentredOkButtonAndEscapeStillCancels)
{
    showConfirm (owner.get(), "Error", "Could not save.", {}, {}, [this] (int result) { results.push_back (result); });
    auto* content = contentOf<ConfirmContent> (topHost());
    EXPECT_EQ (content->confirmButton.getButtonText(), "OK");
    EXPECT_FALSE (content->cancelButton.isVisible());
    EXPECT_EQ (content->confirmButton.getBounds(), juce::Rectangle<int> (176, 136, 128, 32));

    topHost()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    UiTest::runMessageLoop();
    EXPECT_EQ (results, std::vector<int> { 0 });
}

// A too-long title is cut at x = 468 instead of pushing the prefix; at width 20 the rows clamp to
// zero width instead of going negative.
TEST_F (DialogTest, LongTitleStaysRightOfThePrefix)
{
    showConfirm (owner.get(), juce::String::repeatedString ("Very long title ", 20), "m", "ok", "no", {});
    auto* content = contentOf<ConfirmContent> (topHost());
    EXPECT_EQ (content->titleLabel.getRight(), 468);
    EXPECT_EQ (content->titleLabel.getX(), content->prefixLabel.getRight());

    content->setSize (20, 180);
    EXPECT_EQ (content->prefixLabel.getWidth(), 0);
    EXPECT_EQ (content->titleLabel.getWidth(), 0);
}

namespace
{
// Adds the typed text, recorded next to each result.
class PresetNameTest : public DialogTest
{
protected:
    std::vector<std::pair<int, juce::String>> answers;

    PresetNameContent* open (const juce::String& initialText)
    {
        showPresetNameDialog (owner.get(), "Save Preset", "Name your preset", initialText,
                              [this] (int result, juce::String text) { answers.push_back ({ result, text }); });
        return contentOf<PresetNameContent> (topHost());
    }
};
} // namespace

// The 480×192 content sits at y = (528−192)/2 = 168; "My Preset" has 9 characters, so the whole
// text is selected and typing replaces it.
TEST_F (PresetNameTest, LayoutAndInitialSelection)
{
    auto* content = open ("My Preset");
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (16, 168, 480, 192));
    EXPECT_EQ (content->promptLabel.getBounds(), juce::Rectangle<int> (12, 74, 456, 16));
    EXPECT_EQ (content->textEditor.getBounds(), juce::Rectangle<int> (24, 96, 432, 32));
    EXPECT_EQ (content->confirmButton.getBounds(), juce::Rectangle<int> (102, 148, 128, 32));
    EXPECT_EQ (content->cancelButton.getBounds(), juce::Rectangle<int> (250, 148, 128, 32));
    EXPECT_FLOAT_EQ (content->promptLabel.getFont().getHeight(), 15.0f);
    EXPECT_EQ (content->textEditor.getHighlightedRegion(), juce::Range<int> (0, 9));
    EXPECT_FALSE (content->textEditor.isMultiLine());

    content->textEditor.insertTextAtCaret ("Lead");
    EXPECT_EQ (content->textEditor.getText(), "Lead");
}

TEST_F (PresetNameTest, EmptyInitialTextSelectsNothing)
{
    auto* content = open ({});
    EXPECT_TRUE (content->textEditor.getHighlightedRegion().isEmpty());
}

// Cancel also passes on the edited text, with result 0.
TEST_F (PresetNameTest, ButtonsDeliverTheCurrentTextWithTheirResult)
{
    for (const auto& [cancel, result] : { std::pair { false, 1 }, { true, 0 } })
    {
        answers.clear();
        auto* content = open ("Old");
        content->textEditor.setText ("New Name");
        press (cancel ? content->cancelButton : content->confirmButton);
        ASSERT_EQ (answers.size(), 1u);
        EXPECT_EQ (answers[0], std::make_pair (result, juce::String ("New Name")));
        EXPECT_EQ (owner->getDialogCount(), 0);
    }
}

// Escape is consumed by the field without cancelling; Return is consumed, posted, and delivers one
// answer despite two presses.
TEST_F (PresetNameTest, ReturnInTheFieldConfirmsOnceAndEscapeStaysInTheField)
{
    auto* content = open ("Bass");
    EXPECT_TRUE (content->textEditor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    UiTest::runMessageLoop();
    EXPECT_TRUE (answers.empty());

    EXPECT_TRUE (content->textEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (content->textEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (answers.empty());
    UiTest::runMessageLoop();
    EXPECT_EQ (answers, (std::vector<std::pair<int, juce::String>> { { 1, "Bass" } }));
}

// Each name is inserted over the selected "Default", so the field must hold it unchanged while the
// field and content bounds stay fixed.
TEST_F (PresetNameTest, AnyTypedNameIsPassedOnAsTypedAndKeepsTheLayout)
{
    const juce::String names[] = {
        juce::String::repeatedString ("Long name ", 300),
        juce::String::fromUTF8 ("Tab\there\x01 bell\x07 del\x7f"),
        juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xd0\x91\xd0\xb0\xd1\x81 \xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"),
        juce::String::fromUTF8 ("\xf0\x9f\x8e\xb8 Riff \xe2\x80\x8f\xe2\x80\x8e"),
        "  spaces and dots...  ",
    };

    for (const auto& name : names)
    {
        answers.clear();
        auto* content = open ("Default");
        const auto fieldBounds = content->textEditor.getBounds();

        content->textEditor.insertTextAtCaret (name);
        EXPECT_EQ (content->textEditor.getText(), name);
        EXPECT_EQ (content->textEditor.getBounds(), fieldBounds);
        EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (16, 168, 480, 192));
        UiTest::paintComponent (*topHost()); // painting must cope too

        press (content->confirmButton);
        ASSERT_EQ (answers.size(), 1u);
        EXPECT_EQ (answers[0].second, name);
    }
}

// Each line break is replaced by a space ("\r\n" by two), and the text height staying below the
// field height shows one line.
TEST_F (PresetNameTest, PastedLineBreaksStayOnOneLine)
{
    auto* content = open ({});
    content->textEditor.insertTextAtCaret ("One\r\nTwo\nThree");
    EXPECT_EQ (content->textEditor.getText(), "One  Two Three");
    EXPECT_LT (content->textEditor.getTextHeight(), content->textEditor.getHeight()); // one line
}

// The fill keeps the field colour even at y = 1 because no outline is drawn without focus, and the
// rounded corner leaves (0, 0) transparent.
TEST (DialogLookAndFeel, RoundedFieldWithOutlineOnlyWhileFocused)
{
    LumDialog::LookAndFeel lnf;
    EXPECT_EQ (lnf.findColour (juce::ResizableWindow::backgroundColourId).getARGB(), 0xFF4C4C4Cu);

    juce::TextEditor field;
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFF2D2D2D));
    const auto image = UiTest::paintInto (100, 32, [&] (juce::Graphics& g)
    {
        lnf.fillTextEditorBackground (g, 100, 32, field);
        lnf.drawTextEditorOutline (g, 100, 32, field);
    });

    EXPECT_TRUE (UiTest::pixelNear (image, 50, 16, juce::Colour (0xFF2D2D2D)));
    EXPECT_TRUE (UiTest::pixelNear (image, 50, 1, juce::Colour (0xFF2D2D2D)));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}

// An empty string measures 0; the prefix's fractional width is rounded up to a whole 61.
TEST (DialogParts, MeasuresTextOnOneLine)
{
    const auto font = makeBoldFont (16.0f);
    EXPECT_EQ (measureTextWidth ({}, font), 0);
    const auto prefix = measureTextWidth ("lumora  |", font);
    EXPECT_EQ (prefix, 61); // rounded up
    EXPECT_GT (measureTextWidth ("lumora  |  lumora", font), prefix);
}
