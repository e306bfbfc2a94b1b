#include "EditorFixture.h"
#include "GestureCounter.h"
#include "RealPointer.h"

#include "ConfirmDialog.h"
#include "ExactCompare.h"
#include "LumStateMenu.h"
#include "ManualLinks.h"

#include <algorithm>
#include <limits>

// The editor in a real window on the virtual display: keys through the window's
// own key handling, real clicks, panel fades on the framework's animator.

namespace
{
using Key = juce::KeyPress;
using Mods = juce::ModifierKeys;

Key letter (char c, int mods = 0) { return Key (c, Mods (mods), (juce::juce_wchar) c); }

// The panel and call-out fades run on the framework's animators, on the real clock:
// a busy machine ends them late.
bool fadesHaveEnded (const OrbAudioProcessorEditor& editor)
{
    return ! editor.animator.isAnimating() && ! juce::Desktop::getInstance().getAnimator().isAnimating();
}

class ControlsOnScreen : public EditorFixture
{
protected:
    ControlsOnScreen()
    {
        showInWindow();
        editor->grabKeyboardFocus();
    }

    // Sends a key as the window's peer would; true when something in the editor used it
    // (an unused key travels on to the window, which records it).
    bool press (const Key& key)
    {
        const auto seenBefore = window->keysSeen.size();
        window->typeKey (key);
        return window->keysSeen.size() == seenBefore;
    }

    float value (const char* id) { return param (id).getValue(); }

    bool slotIs (int slot) const
    {
        return editor->currentSlot == slot && editor->slotAButton.active == (slot == 0)
               && editor->slotBButton.active == (slot == 1) && processor->isStateA == (slot == 0);
    }

    // Twice a 200 ms fade, and longer while one still runs.
    void letFadesEnd()
    {
        UiTest::runMessageLoop (400);
        ASSERT_TRUE (UiTest::waitUntil ([this] { return fadesHaveEnded (*editor); }));
    }

    void rightClick (juce::Component& target)
    {
        const auto centre = window->getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        window->press (centre, Mods::rightButtonModifier);
        window->release (centre);
    }

    LumStateMenu* openStateMenu() const
    {
        auto* box = dynamic_cast<juce::CallOutBox*> (editor->stateMenuCallout.getComponent());
        return box != nullptr ? dynamic_cast<LumStateMenu*> (box->getChildComponent (0)) : nullptr;
    }

    void clickInMenu (BarButton& (*pick) (LumStateMenu&))
    {
        auto* menu = openStateMenu();
        ASSERT_NE (menu, nullptr);
        window->clickOn (pick (*menu));
        EXPECT_TRUE (UiTest::waitUntil ([this] { return editor->stateMenuCallout == nullptr; }));
    }
};
} // namespace

//==============================================================================
TEST_F (ControlsOnScreen, ShortcutKeysRunTheirCommands)
{
    ASSERT_TRUE (editor->hasKeyboardFocus (false));

    EXPECT_TRUE (press (letter ('a')));
    EXPECT_TRUE (slotIs (1));
    EXPECT_TRUE (press (letter ('A', Mods::shiftModifier)));
    EXPECT_TRUE (slotIs (0));

    EXPECT_TRUE (press (letter ('b')));
    EXPECT_FLOAT_EQ (value (ParameterIds::bypassOn), 1.0f);
    EXPECT_TRUE (press (letter ('B', Mods::shiftModifier)));
    EXPECT_FLOAT_EQ (value (ParameterIds::bypassOn), 0.0f);

    EXPECT_TRUE (press (letter ('i')));
    EXPECT_TRUE (editor->settingsPanel.isVisible());
    EXPECT_EQ (editor->settingsToggleButton.getButtonText(), "-");
    EXPECT_TRUE (press (letter ('I', Mods::shiftModifier)));
    EXPECT_FALSE (editor->settingsPanel.isVisible());
    EXPECT_EQ (editor->settingsToggleButton.getButtonText(), "+");

    set (ParameterIds::orbDriveDb, 30.0f);
    EXPECT_TRUE (press (letter ('c')));
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (422, 15, 34, 34));
    editor->buttonClicked (&editor->slotBButton);
    EXPECT_FLOAT_EQ (get (ParameterIds::orbDriveDb), 30.0f);

    EXPECT_TRUE (press (letter ('p')));
    EXPECT_TRUE (press (letter ('P', Mods::shiftModifier)));

    EXPECT_TRUE (press (Key (Key::rightKey, Mods::shiftModifier, 0)));
    EXPECT_EQ (editor->buttonFlash.getBounds(), editor->nextPresetButton.getBounds());
    EXPECT_TRUE (press (Key (Key::leftKey, Mods::shiftModifier, 0)));
    EXPECT_EQ (editor->buttonFlash.getBounds(), editor->previousPresetButton.getBounds());
}

TEST_F (ControlsOnScreen, OtherKeysAndPlainArrowsGoOnUnused)
{
    for (const auto& key : { letter ('x'), letter ('1'), Key (Key::rightKey), Key (Key::leftKey), Key (Key::upKey, Mods::shiftModifier, 0) })
    {
        SCOPED_TRACE (key.getTextDescription());
        EXPECT_FALSE (press (key));
    }
    EXPECT_TRUE (slotIs (0));
    EXPECT_FALSE (editor->buttonFlash.isVisible());
}

TEST_F (ControlsOnScreen, NoShortcutActsWhileTheyAreSwitchedOff)
{
    editor->buttonClicked (&editor->shortcutsButton);
    ASSERT_FALSE (processor->uiShortcutsEnabled);

    for (const char c : { 'a', 'b', 'c', 'i', 'p' })
        EXPECT_FALSE (press (letter (c))) << c;
    EXPECT_FALSE (press (Key (Key::rightKey, Mods::shiftModifier, 0)));

    EXPECT_TRUE (slotIs (0));
    EXPECT_FLOAT_EQ (value (ParameterIds::bypassOn), 0.0f);
    EXPECT_FALSE (editor->settingsPanel.isVisible());

    editor->buttonClicked (&editor->shortcutsButton);
    EXPECT_TRUE (press (letter ('a')));
    EXPECT_TRUE (slotIs (1));
}

TEST_F (ControlsOnScreen, NoShortcutActsFromAFocusedTextField)
{
    juce::TextEditor field;
    editor->addAndMakeVisible (field);
    field.setBounds (10, 100, 100, 24);
    field.grabKeyboardFocus();
    ASSERT_TRUE (field.hasKeyboardFocus (false));

    press (letter ('a'));
    EXPECT_EQ (field.getText(), "a");
    EXPECT_TRUE (slotIs (0));

    // A read-only field passes every key on: they reach the editor but must do nothing.
    field.setReadOnly (true);
    for (const char c : { 'a', 'b', 'i' })
        EXPECT_FALSE (press (letter (c))) << c;
    EXPECT_FLOAT_EQ (value (ParameterIds::bypassOn), 0.0f);
    EXPECT_FALSE (editor->settingsPanel.isVisible());
    EXPECT_TRUE (slotIs (0));

    editor->removeChildComponent (&field);
}

TEST_F (ControlsOnScreen, NoShortcutActsWhileADialogIsOpen)
{
    set (ParameterIds::orbDriveDb, 30.0f);
    std::vector<int> answers;
    LumDialog::showConfirm (editor.get(), "Delete Preset?", "Delete it?", "Delete", "Cancel",
                            [&answers] (int result) { answers.push_back (result); });
    ASSERT_EQ (editor->embeddedDialogCount, 1);

    for (const char c : { 'a', 'b', 'c', 'i', 'p' })
        press (letter (c));
    press (Key (Key::rightKey, Mods::shiftModifier, 0));

    EXPECT_TRUE (slotIs (0));
    EXPECT_FLOAT_EQ (value (ParameterIds::bypassOn), 0.0f);
    EXPECT_FALSE (editor->settingsPanel.isVisible());
    EXPECT_FALSE (editor->buttonFlash.isVisible());
    EXPECT_TRUE (answers.empty());

    // Escape answers the dialog; then the keys work again.
    press (Key (Key::escapeKey));
    ASSERT_TRUE (UiTest::waitUntil ([this] { return editor->embeddedDialogCount == 0; }));
    EXPECT_EQ (answers, std::vector<int> { 0 });
    editor->grabKeyboardFocus();
    EXPECT_TRUE (press (letter ('a')));
    EXPECT_TRUE (slotIs (1));
}

TEST_F (ControlsOnScreen, BypassKeyAndLimiterClicksAreOneGestureEach)
{
    GestureCounter bypass (param (ParameterIds::bypassOn));
    press (letter ('b'));
    EXPECT_EQ (bypass.begins, 1);
    EXPECT_EQ (bypass.ends, 1);

    press (letter ('i'));
    letFadesEnd();
    GestureCounter limiter (param (ParameterIds::limiterButton));
    for (const char* text : { "SAFE", "AGGRO", "OFF" })
    {
        window->clickOn (editor->limiterModeButton);
        EXPECT_EQ (editor->limiterModeButton.getButtonText(), text);
    }
    EXPECT_EQ (limiter.begins, 3);
    EXPECT_EQ (limiter.ends, 3);
    EXPECT_FLOAT_EQ (get (ParameterIds::limiterButton), 0.0f);
}

//==============================================================================
TEST_F (ControlsOnScreen, HitboxOpensAndClosesTheInfoPanelOncePerClick)
{
    for (const bool open : { true, false, true })
    {
        window->clickOn (editor->panelToggleHitbox);
        UiTest::runMessageLoop (50); // lets a posted outside close run, if one was (wrongly) posted
        EXPECT_EQ (editor->infoPanel.isVisible(), open);
        EXPECT_EQ (editor->globalMouseCloserRegistered, open);
    }
}

TEST_F (ControlsOnScreen, ClickOnAControlClosesTheInfoPanelAndOperatesTheControl)
{
    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    ASSERT_TRUE (editor->infoPanel.isShowing());

    // Inside the panel it stays open.
    window->clickAt (window->getLocalPoint (&editor->infoPanel, juce::Point<int> (20, 20)).toFloat());
    UiTest::runMessageLoop (50);
    EXPECT_TRUE (editor->infoPanel.isVisible());

    window->clickOn (editor->bypassButton);
    EXPECT_TRUE (UiTest::waitUntil ([this] { return ! editor->infoPanel.isVisible(); }));
    EXPECT_FLOAT_EQ (value (ParameterIds::bypassOn), 1.0f);
    EXPECT_FALSE (editor->globalMouseCloserRegistered);
}

TEST_F (ControlsOnScreen, OutsideClicksLeaveTheInfoPanelOpenWhileADialogIsOpen)
{
    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    LumDialog::showConfirm (editor.get(), "Delete Preset?", "Delete it?", "Delete", "Cancel", {});

    window->clickAt ({ 300.0f, 500.0f });
    UiTest::runMessageLoop (50);
    EXPECT_TRUE (editor->infoPanel.isVisible());
    EXPECT_FALSE (editor->isClickOutsideInfoPanel ({ 300, 500 }));
}

TEST_F (ControlsOnScreen, FastPanelTogglesEndInTheStateTheButtonShows)
{
    // Open, close, open inside one fade: the closing fade must not hide the reopened panel.
    for (int clicks = 1; clicks <= 3; ++clicks)
    {
        SCOPED_TRACE (clicks);
        for (int i = 0; i < clicks; ++i)
            window->clickOn (editor->settingsToggleButton);
        letFadesEnd();

        const bool open = clicks % 2 == 1;
        EXPECT_EQ (editor->settingsPanel.isVisible(), open);
        if (open)
        {
            EXPECT_FLOAT_EQ (editor->settingsPanel.getAlpha(), 1.0f);
        }
        EXPECT_EQ (editor->settingsToggleButton.getToggleState(), open);
        EXPECT_EQ (editor->settingsToggleButton.getButtonText(), open ? "-" : "+");

        if (open)
            window->clickOn (editor->settingsToggleButton);
        letFadesEnd();
    }

    // The same by the shortcut and for the information panel's hitbox.
    press (letter ('i'));
    press (letter ('i'));
    press (letter ('i'));
    letFadesEnd();
    EXPECT_TRUE (editor->settingsPanel.isVisible());
    EXPECT_EQ (editor->settingsToggleButton.getButtonText(), "-");

    for (int i = 0; i < 3; ++i)
        window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    EXPECT_TRUE (editor->infoPanel.isVisible());
    EXPECT_FLOAT_EQ (editor->infoPanel.getAlpha(), 1.0f);
}

namespace
{
// One change of a fade's progress, bracketed by two readings of the framework's
// millisecond counter taken just before and just after the message-loop step in
// which the fade made it.
struct FadeStep
{
    float progress;
    juce::uint32 before, after;
};

// Starts a fade and records every change of its progress (0 to 1) until it ends.
// The panel fades run on the framework's animator, which reads that same counter
// itself; `started` brackets the moment it took its start time.
std::vector<FadeStep> recordFade (const std::function<void()>& start, const std::function<float()>& progress,
                                  juce::Range<juce::uint32>& started)
{
    const auto now = [] { return juce::Time::getMillisecondCounter(); };
    const auto first = now();
    start();
    started = { first, now() };

    std::vector<FadeStep> steps;
    auto last = progress();
    while (last < 1.0f && now() - started.getStart() < 3000)
    {
        const auto before = now();
        UiTest::runMessageLoop (1);
        const auto after = now();
        if (const auto p = progress(); ! isExactly (p, last))
        {
            steps.push_back ({ p, before, after });
            last = p;
        }
    }
    return steps;
}
} // namespace

TEST_F (ControlsOnScreen, PanelFadesTake200Milliseconds)
{
    const auto toggleSettings = [this] { editor->handleCommandMessage (OrbAudioProcessorEditor::toggleSettingsCommand); };

    // Opened once and closed, so that the next opening fades in from nothing.
    for (int i = 0; i < 2; ++i)
    {
        toggleSettings();
        window->clickOn (editor->panelToggleHitbox);
        letFadesEnd();
    }
    ASSERT_FALSE (editor->settingsPanel.isVisible());
    ASSERT_FALSE (editor->infoPanel.isVisible());

    // The fade-out is drawn by a snapshot that the animator lays over the hidden
    // panel and removes at the end.
    juce::Component::SafePointer<juce::Component> snapshot;
    const auto findSnapshot = [this, &snapshot] (juce::Component& panel)
    {
        for (auto* child : editor->getChildren())
            if (child != &panel && child->getBounds() == panel.getBounds())
                snapshot = child;
    };

    struct Fade
    {
        const char* name;
        std::function<void()> start;
        std::function<float()> progress;
        // What the steps tell of the fade's length: at most, at least.
        float longest = std::numeric_limits<float>::max();
        float shortest = 0.0f;

        bool told() const { return longest < 400.0f && shortest > 40.0f; }
    };

    Fade fades[] {
        { "settings panel in", toggleSettings, [this] { return editor->settingsPanel.getAlpha(); } },
        { "settings panel out",
          [&] {
              toggleSettings();
              findSnapshot (editor->settingsPanel);
          },
          [&snapshot] { return snapshot != nullptr ? 1.0f - snapshot->getAlpha() : 1.0f; } },
        { "information panel in", [this] { window->clickOn (editor->panelToggleHitbox); },
          [this] { return editor->infoPanel.getAlpha(); } },
    };

    // A fade that a busy machine runs in one or two steps tells little of its
    // length; the fades run again until their steps together tell 200 ms from 40
    // or 400 (each step must fit 200 ms in every run).
    const auto allTold = [&fades] { return std::all_of (std::begin (fades), std::end (fades), [] (const Fade& f) { return f.told(); }); };
    for (int run = 0; run < 10 && ! allTold(); ++run)
    {
        for (auto& fade : fades)
        {
            SCOPED_TRACE (fade.name);
            snapshot = nullptr;
            juce::Range<juce::uint32> started;
            const auto steps = recordFade (fade.start, fade.progress, started);
            ASSERT_FALSE (steps.empty());
            ASSERT_FLOAT_EQ (steps.back().progress, 1.0f);

            // A linear fade over 200 ms: progress × 200 is the time since its start,
            // to within the readings around it (the alpha is kept in 1/255 steps).
            for (const auto& step : steps)
            {
                const auto earliest = (float) (step.before - started.getEnd()) - 1.0f;
                const auto latest = (float) (step.after - started.getStart()) + 1.0f;

                if (step.progress < 1.0f)
                {
                    EXPECT_GE (step.progress * 200.0f, earliest);
                    EXPECT_LE (step.progress * 200.0f, latest);
                    fade.longest = juce::jmin (fade.longest, latest / step.progress);
                    fade.shortest = juce::jmax (fade.shortest, earliest / step.progress);
                }
                else
                {
                    EXPECT_GE (latest, 200.0f) << "ended early";
                }
            }
        }

        // The information panel closes for the next run.
        window->clickOn (editor->panelToggleHitbox);
        letFadesEnd();
    }

    for (const auto& fade : fades)
    {
        EXPECT_LT (fade.longest, 400.0f) << fade.name;
        EXPECT_GT (fade.shortest, 40.0f) << fade.name;
    }
}

TEST_F (ControlsOnScreen, ManualAndWebsiteButtonsOpenTheManualBesideTheModule)
{
    juce::StringArray opened;
    const ManualLinks::ScopedBrowserLauncher launcher ([&opened] (const juce::String& address) { opened.add (address); });

    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();

    // Without a manual beside the module, both buttons do nothing.
    const auto manual = ManualLinks::getModuleFile().getSiblingFile ("ORB-Manual.html");
    ASSERT_FALSE (manual.exists());
    window->clickOn (editor->manualButton);
    window->clickOn (editor->websiteButton);
    EXPECT_TRUE (opened.isEmpty());

    ASSERT_TRUE (manual.replaceWithText ("<html></html>"));
    window->clickOn (editor->manualButton);
    window->clickOn (editor->websiteButton);
    manual.deleteFile();

    const auto address = "file://" + manual.getFullPathName();
    ASSERT_EQ (opened.size(), 2);
    EXPECT_EQ (opened[0], address);
    EXPECT_EQ (opened[1], juce::String (ManualLinks::configuredWebsite).isEmpty() ? address + "#about"
                                                                                : juce::String (ManualLinks::configuredWebsite));
    EXPECT_TRUE (editor->infoPanel.isVisible());
}

//==============================================================================
namespace
{
// The editor in a window on the toolkit's fake clock: hover eases move only when
// the test advances the clock (the buttons' own timers then catch up).
class HoverOnScreen : public SteppedEditorFixture
{
protected:
    HoverOnScreen() { showInWindow(); }

    void pointAt (juce::Component& target)
    {
        UiTest::restPointerAt (*window, window->getLocalPoint (&target, target.getLocalBounds().getCentre()));
    }

    // Lets an ease run out on the fake clock (a full one takes 150 ms).
    void finishEase (BarButton& button, juce::uint32 milliseconds = 150)
    {
        clock.advance (milliseconds);
        ASSERT_TRUE (UiTest::waitUntil ([&button] { return ! button.isHoverEasing(); }));
    }

    // The fill beside the text, away from the rounded corners.
    static juce::Colour fillOf (BarButton& button)
    {
        return UiTest::paintComponent (button).getPixelAt (6, button.getHeight() / 2);
    }

    void letFadesEnd()
    {
        ASSERT_TRUE (UiTest::waitUntil ([this] { return fadesHaveEnded (*editor); }));
    }
};

const juce::Colour filledBase { 0xFF2D2D2D };
} // namespace

TEST_F (HoverOnScreen, AButtonLeftMidEaseByAClosingClickIsPlainWhenItsPanelReopens)
{
    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    pointAt (editor->websiteButton);
    finishEase (editor->websiteButton);
    ASSERT_TRUE (UiTest::colourNear (fillOf (editor->websiteButton), juce::Colour (0xFFD368AC)));

    // The click on the logo leaves the button (its ease back starts) and closes the panel.
    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    ASSERT_FALSE (editor->infoPanel.isVisible());
    finishEase (editor->websiteButton, 300);

    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    ASSERT_TRUE (editor->infoPanel.isShowing());
    EXPECT_FLOAT_EQ (editor->websiteButton.getHover(), 0.0f);
    EXPECT_TRUE (UiTest::colourNear (fillOf (editor->websiteButton), filledBase));
}

TEST_F (HoverOnScreen, AButtonUnderThePointerWhenItsPanelClosesIsPlainWhenItReopens)
{
    window->clickOn (editor->settingsToggleButton);
    letFadesEnd();

    // The shortcut closes the panel with the pointer still on the button, at the end
    // of its ease or in the middle of it.
    for (const juce::uint32 easedMs : { 150u, 60u })
    {
        SCOPED_TRACE (easedMs);
        window->mouseMoveTo ({ 5.0f, 500.0f });
        pointAt (editor->polarityButton);
        clock.advance (easedMs);
        const auto reached = (float) easedMs / 150.0f;
        ASSERT_TRUE (UiTest::waitUntil ([this, reached] { return editor->polarityButton.getHover() >= reached; }));
        if (easedMs == 150u)
        {
            ASSERT_TRUE (UiTest::colourNear (fillOf (editor->polarityButton), juce::Colour (0xFF4C4C4C)));
        }

        editor->handleCommandMessage (OrbAudioProcessorEditor::toggleSettingsCommand);
        letFadesEnd();
        ASSERT_FALSE (editor->settingsPanel.isVisible());
        finishEase (editor->polarityButton, 300);

        editor->handleCommandMessage (OrbAudioProcessorEditor::toggleSettingsCommand);
        letFadesEnd();
        ASSERT_TRUE (editor->settingsPanel.isShowing());
        EXPECT_FLOAT_EQ (editor->polarityButton.getHover(), 0.0f);
        EXPECT_TRUE (UiTest::colourNear (fillOf (editor->polarityButton), filledBase));
        // (The pointer is still there, so the button may start its ease in anew.)
    }
}

//==============================================================================
TEST_F (ControlsOnScreen, StateMenuCopiesOneSlotAndPastesIntoTheOther)
{
    set (ParameterIds::orbDriveDb, 30.0f);

    rightClick (editor->slotAButton);
    ASSERT_TRUE (UiTest::waitUntil ([this] { return openStateMenu() != nullptr; }));
    auto* menu = openStateMenu();
    EXPECT_EQ (menu->getWidth(), 160);
    EXPECT_EQ (menu->getHeight(), 128);
    EXPECT_EQ (menu->copyToOtherButton.getButtonText(), "Copy A to B");
    EXPECT_FALSE (menu->pasteButton.isEnabled());
    EXPECT_EQ (editor->stateMenuCallout->getParentComponent(), editor.get());

    clickInMenu ([] (LumStateMenu& m) -> BarButton& { return m.copyButton; });
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (382, 15, 34, 34));
    EXPECT_FLOAT_EQ (editor->buttonFlash.targetAlpha, 0.3f);

    rightClick (editor->slotBButton);
    ASSERT_TRUE (UiTest::waitUntil ([this] { return openStateMenu() != nullptr; }));
    EXPECT_EQ (openStateMenu()->copyToOtherButton.getButtonText(), "Copy B to A");
    EXPECT_TRUE (openStateMenu()->pasteButton.isEnabled());

    clickInMenu ([] (LumStateMenu& m) -> BarButton& { return m.pasteButton; });
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (422, 15, 34, 34));
    EXPECT_FLOAT_EQ (editor->buttonFlash.targetAlpha, 0.35f);

    set (ParameterIds::orbDriveDb, 3.0f);
    editor->buttonClicked (&editor->slotBButton);
    EXPECT_FLOAT_EQ (get (ParameterIds::orbDriveDb), 30.0f);
}

TEST_F (ControlsOnScreen, StateMenuResetAndCopyToOther)
{
    set (ParameterIds::orbDriveDb, 30.0f);

    rightClick (editor->slotAButton);
    ASSERT_TRUE (UiTest::waitUntil ([this] { return openStateMenu() != nullptr; }));
    clickInMenu ([] (LumStateMenu& m) -> BarButton& { return m.copyToOtherButton; });
    EXPECT_EQ (editor->buttonFlash.overlayColour.getARGB(), 0xFFB84444u);
    EXPECT_EQ (editor->buttonFlash.getBounds(), juce::Rectangle<int> (422, 15, 34, 34));

    rightClick (editor->slotAButton);
    ASSERT_TRUE (UiTest::waitUntil ([this] { return openStateMenu() != nullptr; }));
    clickInMenu ([] (LumStateMenu& m) -> BarButton& { return m.resetButton; });
    EXPECT_FLOAT_EQ (get (ParameterIds::orbDriveDb), 18.0f);
    EXPECT_EQ (editor->buttonFlash.overlayColour.getARGB(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ (editor->buttonFlash.targetAlpha, 0.3f);

    editor->buttonClicked (&editor->slotBButton);
    EXPECT_FLOAT_EQ (get (ParameterIds::orbDriveDb), 30.0f);
}

TEST_F (ControlsOnScreen, OpeningAStateMenuClosesTheOneBefore)
{
    editor->showStateMenu (0, editor->slotAButton);
    juce::Component::SafePointer<juce::Component> first (editor->stateMenuCallout);
    ASSERT_NE (first, nullptr);

    editor->showStateMenu (1, editor->slotBButton);
    EXPECT_TRUE (UiTest::waitUntil ([&first] { return first == nullptr; }));
    EXPECT_NE (editor->stateMenuCallout, nullptr);
    EXPECT_EQ (openStateMenu()->copyToOtherButton.getButtonText(), "Copy B to A");

    editor->closeStateMenu();
    EXPECT_EQ (editor->stateMenuCallout, nullptr);
}

TEST_F (ControlsOnScreen, MarksFollowAHostStateRestoreWithTheEditorOpen)
{
    editor->buttonClicked (&editor->slotBButton);
    juce::MemoryBlock savedWithB;
    processor->getStateInformation (savedWithB);
    editor->buttonClicked (&editor->slotAButton);
    ASSERT_TRUE (slotIs (0));

    processor->setStateInformation (savedWithB.getData(), (int) savedWithB.getSize());
    EXPECT_TRUE (UiTest::waitUntil ([this] { return slotIs (1); }));

    // And the shortcut then switches from the restored slot.
    press (letter ('a'));
    EXPECT_TRUE (slotIs (0));
}

TEST_F (ControlsOnScreen, ClosingTheEditorClosesItsStateMenu)
{
    editor->showStateMenu (0, editor->slotAButton);
    juce::Component::SafePointer<juce::Component> box (editor->stateMenuCallout);
    ASSERT_NE (box, nullptr);

    closeEditor();
    EXPECT_TRUE (UiTest::waitUntil ([&box] { return box == nullptr; }));
}

TEST_F (ControlsOnScreen, AnOutsideCloseStillPendingWhenTheEditorClosesDoesNothing)
{
    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    window->clickOn (editor->bypassButton); // posts the close
    closeEditor();
    UiTest::runMessageLoop (50);
    EXPECT_EQ (editor, nullptr);
}

// The desktop-wide listener that closes the information panel lives in the
// editor: a host destroying the editor with the panel open must leave no listener
// behind, or the next click anywhere calls into freed memory (which the sanitizer
// run reports).
TEST_F (ControlsOnScreen, AClickAfterTheEditorClosedWithTheInfoPanelOpenReachesNothingFreed)
{
    window->clickOn (editor->panelToggleHitbox);
    letFadesEnd();
    ASSERT_TRUE (editor->globalMouseCloserRegistered);

    // Destroyed while its window stays on screen, as a host may do.
    window->removeChildComponent (editor.get());
    processor->editorBeingDeleted (editor.get());
    editor.reset();

    window->clickAt ({ 300.0f, 500.0f });
    UiTest::runMessageLoop (50);
    EXPECT_EQ (editor, nullptr);
}
