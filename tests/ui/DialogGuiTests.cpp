/*
 * Runs the dialog stack on screen: confirm and preset-name dialogs opened over a DialogOwner that
 * fills a TestWindow, plus the preset list in a callout box. Keys and clicks go through the window
 * as real input, and each dialog's callback appends a string to answers, so joined() shows both
 * the order and the count of answers. Closes are posted, so tests wait on the dialog count or run
 * the loop before they check the answers.
 */
#include "DialogOwner.h"
#include "TestWindow.h"

#include "ConfirmDialog.h"
#include "PresetCalloutContent.h"
#include "PresetNameDialog.h"
#include "TransparentCalloutLookAndFeel.h"

namespace
{
using namespace LumDialog;

std::vector<PresetCalloutRow> presetRows()
{
    // Row 2 is the "User/Pad" preset the callout test clicks; the save row at 4 is one of the
    // hover targets.
    return { { PresetCalloutRow::category, "User", "USER", false, false },
             { PresetCalloutRow::preset, "User/Lead", "Lead", true, false },
             { PresetCalloutRow::preset, "User/Pad", "Pad", false, false },
             { PresetCalloutRow::separator, {}, {}, false, false },
             { PresetCalloutRow::saveRow, {}, {}, false, false },
             { PresetCalloutRow::deleteRow, {}, {}, false, false } };
}

class DialogOnScreen : public ::testing::Test
{
protected:
    TestWindow window;
    DialogOwner owner;
    std::vector<juce::String> answers;

    void SetUp() override
    {
        window.addAndMakeVisible (owner);
        owner.setBounds (window.getLocalBounds());
        // The owner holds the focus before any dialog opens, so keys a dialog leaves unused come
        // back to it.
        owner.grabKeyboardFocus();
    }

    // Null when no dialog is open or the top one is not an embedded host; topContent then gives
    // null too.
    EmbeddedDialogHost* topHost() { return dynamic_cast<EmbeddedDialogHost*> (owner.getTopDialog()); }

    template <typename Content>
    Content* topContent() { return topHost() != nullptr ? dynamic_cast<Content*> (topHost()->getContent()) : nullptr; }

    void openConfirm (const juce::String& name)
    {
        // Records "name result": 1 for the confirm answer, 0 for the cancel answer.
        showConfirm (&owner, name, "Message", "Yes", "No", [this, name] (int result) { answers.push_back (name + " " + juce::String (result)); });
    }

    void openNameDialog (const juce::String& initial)
    {
        showPresetNameDialog (&owner, "Save Preset", "Name your preset", initial,
                              [this] (int result, juce::String text) { answers.push_back (juce::String (result) + " " + text); });
    }

    void type (const juce::String& text)
    {
        // Each character goes as a key press whose text is that character, as typing gives.
        for (auto c : text)
            window.typeKey (juce::KeyPress (c, 0, c));
    }

    juce::String joined() const
    {
        juce::StringArray all;
        for (const auto& a : answers)
            all.add (a);
        return all.joinIntoString (",");
    }
};
} // namespace

TEST_F (DialogOnScreen, StackedDialogsCloseInOrderAndTheTopOneKeepsTheFocus)
{
    openConfirm ("first");
    auto* first = topHost();
    ASSERT_TRUE (first->hasKeyboardFocus (true));

    openConfirm ("second");
    auto* second = topHost();
    EXPECT_EQ (owner.getDialogCount(), 2);
    EXPECT_NE (first, second);
    EXPECT_TRUE (second->hasKeyboardFocus (true));
    // The newer dialog is the owner's last child, so it paints on top.
    EXPECT_EQ (owner.getIndexOfChildComponent (second), owner.getNumChildComponents() - 1);

    // Return goes to the top dialog only.
    window.typeKey (juce::KeyPress (juce::KeyPress::returnKey));
    // Closing is posted, so the answer arrives only once the loop runs.
    UiTest::waitUntil ([this] { return owner.getDialogCount() == 1; });
    EXPECT_EQ (joined(), "second 1");
    EXPECT_EQ (topHost(), first);
    EXPECT_TRUE (first->hasKeyboardFocus (true));

    window.typeKey (juce::KeyPress (juce::KeyPress::escapeKey));
    UiTest::waitUntil ([this] { return owner.getDialogCount() == 0; });
    EXPECT_EQ (joined(), "second 1,first 0");
    // keysSeen stays empty, so neither Return nor Escape was passed on to the owner.
    EXPECT_TRUE (owner.keysSeen.isEmpty()); // the dialogs kept Return and Escape
}

TEST_F (DialogOnScreen, RealClicksAnswerOnceAndTheDimmedAreaTakesNothing)
{
    openConfirm ("only");
    // A click on the dimmed area around the dialog neither answers nor moves the focus away.
    window.clickAt ({ 5.0f, 5.0f });
    UiTest::runMessageLoop (50);
    EXPECT_TRUE (answers.empty());
    EXPECT_TRUE (topHost()->hasKeyboardFocus (true));

    auto* content = topContent<ConfirmContent>();
    const auto confirmCentre = window.getLocalPoint (&content->confirmButton, content->confirmButton.getLocalBounds().getCentre()).toFloat();
    window.clickAt (confirmCentre);
    window.clickAt (confirmCentre); // a quick second click finds the dialog gone
    UiTest::runMessageLoop (50);
    EXPECT_EQ (joined(), "only 1");
    EXPECT_EQ (owner.getDialogCount(), 0);
}

TEST_F (DialogOnScreen, KeysThatTheDialogDoesNotUseReachTheOwner)
{
    openConfirm ("keys");
    window.typeKey (juce::KeyPress ('x', 0, 'x'));
    ASSERT_EQ (owner.keysSeen.size(), 1);
    EXPECT_EQ (owner.keysSeen[0].getKeyCode(), 'x');
}

TEST_F (DialogOnScreen, PresetNameFieldHasTheFocusAndTypingReplacesTheName)
{
    openNameDialog ("Default");
    auto* content = topContent<PresetNameContent>();
    ASSERT_NE (content, nullptr);
    EXPECT_TRUE (content->textEditor.hasKeyboardFocus (false));
    // The initial name is selected whole, characters 0 to 7 of "Default", so the first typed key
    // replaces it.
    EXPECT_EQ (content->textEditor.getHighlightedRegion(), juce::Range<int> (0, 7));

    type ("Lead");
    EXPECT_EQ (content->textEditor.getText(), "Lead");
    UiTest::runMessageLoop (50);
    // Still "Lead" after the loop, so nothing later puts the initial name back.
    EXPECT_EQ (content->textEditor.getText(), "Lead");

    // Escape stays in the field; a click on the dimmed area leaves the focus there.
    window.typeKey (juce::KeyPress (juce::KeyPress::escapeKey));
    window.clickAt ({ 5.0f, 5.0f });
    UiTest::runMessageLoop (50);
    EXPECT_TRUE (answers.empty());
    EXPECT_TRUE (content->textEditor.hasKeyboardFocus (false));

    window.typeKey (juce::KeyPress (juce::KeyPress::returnKey));
    // Two Returns give a single answer: the second finds the dialog already closing.
    window.typeKey (juce::KeyPress (juce::KeyPress::returnKey));
    UiTest::waitUntil ([this] { return owner.getDialogCount() == 0; });
    UiTest::runMessageLoop (50);
    EXPECT_EQ (joined(), "1 Lead");
}

TEST_F (DialogOnScreen, AfterTabTheHostAnswersReturnAndEscape)
{
    for (const auto& [key, expected] : { std::pair { juce::KeyPress::returnKey, "1 Bass" }, { juce::KeyPress::escapeKey, "0 Bass" } })
    {
        answers.clear();
        openNameDialog ("Bass");
        auto* content = topContent<PresetNameContent>();
        window.typeKey (juce::KeyPress (juce::KeyPress::tabKey));
        // Tab moves the focus from the field to the host, which then answers Return with 1 and
        // Escape with 0, keeping the text.
        ASSERT_FALSE (content->textEditor.hasKeyboardFocus (false));
        ASSERT_TRUE (topHost()->hasKeyboardFocus (true));

        window.typeKey (juce::KeyPress (key));
        UiTest::waitUntil ([this] { return owner.getDialogCount() == 0; });
        EXPECT_EQ (joined(), expected);
    }
}

TEST_F (DialogOnScreen, FocusedFieldDrawsItsWhiteOutline)
{
    openNameDialog ("Default");
    auto* content = topContent<PresetNameContent>();
    const auto field = content->textEditor.getBounds();

    auto image = UiTest::paintComponent (*content, juce::Colours::black);
    // Focused, the field's top edge is white; after Tab the row just inside it shows the dark fill
    // instead.
    EXPECT_TRUE (UiTest::pixelNear (image, field.getCentreX(), field.getY(), juce::Colours::white, 30));

    window.typeKey (juce::KeyPress (juce::KeyPress::tabKey));
    image = UiTest::paintComponent (*content, juce::Colours::black);
    EXPECT_TRUE (UiTest::pixelNear (image, field.getCentreX(), field.getY() + 1, juce::Colour (0xFF2D2D2D), 12));
}

TEST_F (DialogOnScreen, OwnerClosedUnderAnOpenDialog)
{
    auto closing = std::make_unique<DialogOwner>();
    window.addAndMakeVisible (*closing);
    closing->setBounds (window.getLocalBounds());
    showConfirm (closing.get(), "t", "m", "ok", "cancel", [this] (int) { answers.push_back ("late"); });
    window.typeKey (juce::KeyPress (juce::KeyPress::escapeKey)); // posted close
    // The owner goes before the posted close runs, so its callback must never be called.
    closing.reset();
    UiTest::runMessageLoop (50);
    EXPECT_TRUE (answers.empty());
}

TEST_F (DialogOnScreen, PresetListInACalloutBoxChoosesAndCloses)
{
    auto content = std::make_unique<PresetCalloutContent> (presetRows(), [this] (const juce::String& key) { answers.push_back (key); },
                                                           nullptr, nullptr, true, nullptr);
    content->setSize (406, content->getHeight());
    auto* list = content.get();

    auto lookAndFeel = TransparentCalloutLookAndFeel::getSharedInstance();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), { 56, 49, 406, 1 }, &owner);
    box.setLookAndFeel (lookAndFeel.get());
    box.setArrowSize (0.0f);
    juce::Component::SafePointer<juce::Component> boxWatch (&box);
    // The list is told the same position the box is moved to, and the loop must leave the box
    // there.
    list->setCalloutPosition ({ 56, 55 });
    box.setTopLeftPosition (56, 55);
    UiTest::runMessageLoop (50);
    EXPECT_EQ (box.getPosition(), juce::Point<int> (56, 55));

    const auto padRow = list->getList().getRowPosition (2, false);
    window.clickAt (window.getLocalPoint (&list->getList(), padRow.getCentre()).toFloat());
    // Choosing a row calls back with its key and closes the box, which deletes itself, so the test
    // waits for the pointer to clear.
    UiTest::waitUntil ([&] { return boxWatch == nullptr; });
    EXPECT_EQ (joined(), "User/Pad");
    EXPECT_EQ (boxWatch, nullptr);
}

TEST_F (DialogOnScreen, PresetListHoverFollowsTheRealMouse)
{
    // The mouse is over the rows, not over the list itself: only the list's
    // listening on its rows tells it where the mouse is.
    PresetCalloutContent content (presetRows(), {}, {}, {}, true, nullptr);
    owner.addAndMakeVisible (content);
    content.setBounds (40, 40, 406, content.getHeight());
    auto& list = content.getList();

    for (const auto row : { 2, 4, 1 })
    {
        // Each move is a real mouse move to a row's centre; the hovered row index must follow it,
        // and be -1 off the list.
        window.mouseMoveTo (window.getLocalPoint (&list, list.getRowPosition (row, true).getCentre()).toFloat());
        EXPECT_EQ (list.getHoveredRow(), row);
    }

    window.mouseMoveTo ({ 5.0f, 5.0f });
    EXPECT_EQ (list.getHoveredRow(), -1);
}
