#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "BarButton.h"
#include "EditorLookAndFeels.h"
#include "EmbeddedDialogStack.h"
#include "EphemeralOverlay.h"
#include "FixedSizeWindowHints.h"
#include "FontMakers.h"
#include "HostKeyboardFocus.h"
#include "IOVerticalSlider.h"
#include "InfoPanel.h"
#include "InteractiveSlider.h"
#include "LumoraPanelToggleHitboxButton.h"
#include "MsDelayForPhaseControl.h"
#include "OrbAudioProcessor.h"
#include "ParameterIds.h"
#include "PhatLookAndFeel.h"
#include "PrescaledPicture.h"
#include "PresetListEntry.h"
#include "SimpleVUMeter.h"
#include "SmallKnobTextOverlay.h"
#include "ToggleImageButton.h"
#include "TransparentCalloutLookAndFeel.h"

class InfoKeyListener;
class PresetManager;

// The plug-in's window: a fixed 512 x 528 pedal with a preset bar, A/B slots, two
// fading panels, in-window dialogs and keyboard shortcuts. Its work is split by
// concern over the editor/ sources (construction and teardown, refresh, commands,
// panels, slots, preset list, preset save, preset browser, dialog stack).
//
// Members are declared in the order teardown relies on: they die in reverse, so
// the look-and-feel outlives every child and the dialogs go before the controls.
// Children and state are public so the tests can look at them; only the editor's
// own operations change them.
class OrbAudioProcessorEditor : public juce::AudioProcessorEditor,
                                public juce::Button::Listener,
                                public juce::ChangeListener,
                                public juce::AsyncUpdater,
                                public juce::Timer,
                                public juce::ComponentListener,
                                public LumDialog::EmbeddedDialogStack
{
public:
    explicit OrbAudioProcessorEditor (OrbAudioProcessor&);
    ~OrbAudioProcessorEditor() override;

    // Editor command ids, delivered to handleCommandMessage (keyboard shortcuts too).
    enum CommandIds
    {
        toggleSettingsCommand = 65233,
        switchSlotCommand = 65234,
        toggleBypassCommand = 65235,
        copySlotCommand = 65236,
        togglePresetBrowserCommand = 65242,
        nextPresetCommand = 65243,
        previousPresetCommand = 65244
    };

    static constexpr int editorWidth = 512;
    static constexpr int editorHeight = 528;
    static constexpr int presetNameWidth = 176;
    static constexpr int timerIntervalMs = 16;
    static constexpr juce::uint32 slowTickIntervalMs = 33;

    //==============================================================================
    // juce::Component
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void focusGained (FocusChangeType) override;

    // juce::Button::Listener
    void buttonClicked (juce::Button*) override;

    // juce::ChangeListener, juce::AsyncUpdater, juce::Timer
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    // juce::ComponentListener: the call-out boxes the editor opens
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    // LumDialog::EmbeddedDialogStack (EditorDialogStack.cpp)
    void pushEmbeddedDialog (std::unique_ptr<juce::Component> host) override;
    void removeEmbeddedDialog (juce::Component* host) override;
    void updateEmbeddedDialogTop() override;

    // Brings the top dialog, if any, in front of everything over the whole editor,
    // without taking the keyboard focus from a control inside it; a focus elsewhere
    // in the editor moves into it. Every step that brings a child to the front
    // ends with this.
    void bringTopDialogToFront();

    // A key that reached the editor while the focus is outside the open top dialog:
    // the focus moves into the dialog and the key goes to its text field (or, without
    // one, to the dialog). False when no dialog is open or the focus is already in it.
    bool passKeyToTopDialog (const juce::KeyPress& key);

    // Whether the editor sits in a host's window, not the standalone program's own.
    bool isInHostWindow() const;

    // Whether the editor has a use for keys now: a dialog or call-out is open, or
    // the shortcuts are on (EditorCommands.cpp).
    bool wantsKeys() const;

    // A key the host forwarded instead of the window receiving it: to the focused
    // control, then to the editor's own keys. A release answers as its press did
    // (EditorCommands.cpp).
    bool keyFromHost (const juce::KeyPress& key, bool isDown);

    // Where a forwarded key goes first: the focused control, or without one (keys
    // through the view leave the window unfocused) the open call-out's.
    juce::Component* keyTargetFromHost() const;

    // Whether the editor may move the X keyboard focus into its window: not while
    // its keys come through the view.
    bool mayTakeKeyboardFocus() const;

    //==============================================================================
    // Window (OrbAudioProcessorEditor.cpp)
    void updateZOrder();
    bool isTextEditorFocused() const;

    // Refresh and displays (EditorRefresh.cpp)
    void tickAnimations (juce::uint32 nowMs);
    void refreshFromParameters();
    void updateFilterAndPolarityDisplay();
    void updateLimiterDisplay();
    void updateChannelModeDisplay();
    void updatePresetDisplay();
    void updateShortcutsButton();

    // Takes the active slot and both slot mirrors from the processor, which alone
    // decides which slot is active (a restored host state or a refused switch may
    // differ from what the editor last showed). Run by the change reaction and after
    // every slot switch.
    void syncSlotsFromProcessor();
    // The change reaction's work: active slot, mirrors, keys and modified marks
    // from the processor, then the display.
    void takeSlotsFromProcessor();
    // The processor's active slot, with the editor's mirrors first brought up to
    // date when they differ from the processor's slots: a host restore reaches the
    // change reaction only after several asynchronous hops, and an action taken
    // meanwhile must not act on the slot the editor last showed. Every action on
    // the current slot, or on a slot's mirrored key or values, starts here.
    int activeSlotInSync();
    bool slotMirrorsMatchProcessor() const;

    // Buttons, commands and flashes (EditorCommands.cpp)
    void flashButton (juce::Button& button, float alpha);
    void flashSlotButton (int slot);

    // Information and settings panels (EditorPanels.cpp)
    void toggleInfoPanel();
    void setSettingsPanelVisible (bool show);
    bool isClickOutsideInfoPanel (juce::Point<int> screenPosition) const;
    void setGlobalMouseCloserRegistered (bool registered);

    // Preset list and loading (EditorPresetList.cpp)
    void scanPresetList();
    juce::String getFallbackPresetKey();
    void loadPresetByKey (const juce::String& key);
    void stepPreset (int direction);

    // Preset save, overwrite and delete (EditorPresetSave.cpp)
    void promptSavePreset();
    void handleSavePresetName (int result, const juce::String& text);
    void savePresetNamed (const juce::String& name);
    void promptDeletePreset();
    void deletePresetConfirmed (int result, const juce::String& key);

    // A/B slot mirrors, state menu and clipboard (EditorSlots.cpp)
    bool loadSlotMirror (int slot);
    void refreshSlotPresetKey (int slot);
    void syncSlotMirror (int slot);
    void recaptureSlotMirror (int slot);
    void reloadSlot (int slot);
    void showStateMenu (int slot, BarButton& slotButton);
    void closeStateMenu();
    bool copySlotToOther (int slot);
    bool copySlotState (int slot);
    bool pasteSlotState (int slot);
    bool resetSlot (int slot);
    bool isPasteableStateBlob (const juce::MemoryBlock& blob) const;

    // Preset browser call-out (EditorPresetBrowser.cpp)
    PresetGroups groupPresetEntries() const;
    void showPresetBrowser();
    void positionPresetBrowser (int x, int y);
    void closePresetBrowser();
    void togglePresetBrowser();
    bool isPresetBrowserReopenBlocked() const;
    void blockPresetBrowserReopen();
    void releasePresetBarHoverLock();

    //==============================================================================
    // The desktop-wide mouse listener that closes the information panel on a click
    // outside it (EditorPanels.cpp).
    class LumoraGlobalMouseCloser : public juce::MouseListener
    {
    public:
        explicit LumoraGlobalMouseCloser (OrbAudioProcessorEditor& owner);
        void mouseDown (const juce::MouseEvent&) override;

    private:
        juce::WeakReference<juce::Component> editor;
    };

    //==============================================================================
    juce::String slotPresetKeys[2] { "Factory/Default", "Factory/Default" };
    int currentSlot = 0;
    bool slotDirty[2] { false, false };
    float slotValues[2][ParameterIds::numTracked] {};
    bool slotHasValues[2] { false, false };
    juce::RangedAudioParameter* slotParameters[ParameterIds::numTracked] {};
    juce::RangedAudioParameter* bypassParameter = nullptr;
    juce::RangedAudioParameter* filterButtonParameter = nullptr;
    juce::RangedAudioParameter* wetPolarityParameter = nullptr;
    juce::RangedAudioParameter* channelModeParameter = nullptr;
    juce::RangedAudioParameter* limiterButtonParameter = nullptr;
    juce::AudioParameterChoice* limiterChoiceParameter = nullptr;
    bool shownBypassOn = false;
    bool shownFilterButton = false;
    bool shownWetPolarity = false;
    bool shownChannelMode = false;
    int shownLimiterIndex = -1;

    OrbAudioProcessor& processorRef;
    PhatLookAndFeel phatLookAndFeel;
    juce::Image backgroundImage;
    PrescaledPicture background; // backgroundImage as paint draws it
    PresetManager* presetManager = nullptr;
    std::vector<PresetListEntry> presetEntries;
    bool presetEntriesScanned = false;
    std::map<juce::String, bool> presetCategoryExpanded;
    std::atomic<bool> slotRefreshPending { false };
    int lastNumInputChannels = -1;
    int lastNumOutputChannels = -1;
    juce::uint32 lastSlowTickMs = 0;

    std::vector<std::unique_ptr<juce::Component>> embeddedDialogs;
    int embeddedDialogCount = 0;
    juce::Component::SafePointer<juce::Component> topEmbeddedDialog;

    juce::Image ledImage;
    juce::Image toggleImage;
    juce::ImageComponent ledImageComponent;
    InteractiveSlider driveKnob, amountKnob, freqKnob;
    bool transportActive = true;
    IOVerticalSlider inputSlider { "IN" };
    IOVerticalSlider outputSlider { "OUT" };
    SimpleVUMeter inputMeter, outputMeter;
    ToggleImageButton bypassButton { ParameterIds::bypassOn };
    BarButton presetNameButton { "Default", makeRegularFont (17.0f) };
    BarButton previousPresetButton { "<", makeRegularFont (18.0f) };
    BarButton nextPresetButton { ">", makeRegularFont (18.0f) };
    BarButton slotAButton { "A", makeRegularFont (18.0f) };
    BarButton slotBButton { "B", makeRegularFont (18.0f) };
    BarButton settingsToggleButton { "+", makeRegularFont (23.0f) };
    BarButton channelModeButton { "STEREO", makeRegularFont (15.0f) };
    BarButton limiterModeButton { "SAFE", makeRegularFont (15.0f) };
    BarButton polarityButton { "PH 0", makeRegularFont (15.0f) };
    MsDelayForPhaseControl phaseDelayControl;
    BarButton filterPlacementButton { "FILTERS: POST", makeRegularFont (15.0f) };

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    std::unique_ptr<SliderAttachment> driveAttachment, amountAttachment, freqAttachment, inputGainAttachment,
        outputGainAttachment, hpfAttachment, lpfAttachment, mixAttachment;
    std::unique_ptr<ButtonAttachment> bypassAttachment, polarityAttachment, filterAttachment, channelModeAttachment;

    juce::Component::SafePointer<juce::Component> presetCallout;
    juce::Component::SafePointer<juce::Component> stateMenuCallout;
    juce::uint32 presetBrowserReopenTime = 0;
    std::unique_ptr<InfoKeyListener> keyListener;
    std::shared_ptr<TransparentCalloutLookAndFeel> calloutLookAndFeel = TransparentCalloutLookAndFeel::getSharedInstance();
    std::unique_ptr<LumoraHitboxLNF> hitboxLookAndFeel;
    bool isClosing = false;

    InfoPanel infoPanel;
    LumoraPanelToggleHitboxButton panelToggleHitbox { "lumoraPanelToggleHitbox" };
    InfoPanel settingsPanel;
    BarButton manualButton { "MANUAL", makeRegularFont (15.0f) };
    BarButton websiteButton { "WEBSITE", makeRegularFont (15.0f) };
    BarButton shortcutsButton { "SHORTCUTS", makeRegularFont (15.0f) };
    LumoraGlobalMouseCloser globalMouseCloser { *this };
    juce::uint32 lastOutsideClickMs = 0;
    juce::Point<int> lastOutsideClickPosition;
    bool globalMouseCloserRegistered = false;
    InteractiveSlider hpfKnob, mixKnob, lpfKnob;
    SmallKnobTextOverlay hpfTextOverlay, mixTextOverlay, lpfTextOverlay;
    EphemeralOverlay bypassDimmer, presetFlash, buttonFlash;
    bool bypassDimmerShown = false;
    juce::Label versionLabel;
    juce::ComponentAnimator animator;

    // Keeps the standalone program's window at the editor's size.
    FixedSizeWindowHints standaloneWindowHints;

    // In a host's window: where a click leaves the keyboard focus.
    std::unique_ptr<HostKeyboardFocus> hostKeyboardFocus;
    std::vector<int> hostKeysInUse;

private:
    // Construction helpers (OrbAudioProcessorEditor.cpp)
    void setupMainKnob (InteractiveSlider& knob);
    static void setupWhiteKnob (InteractiveSlider& knob);
    void setDoubleClickDefault (InteractiveSlider& knob, const juce::String& parameterId);
    void setupKnobTextOverlay (SmallKnobTextOverlay& overlay, InteractiveSlider& knob, const juce::String& caption,
                               int displayMode);
    void addTopBarButton (BarButton& button, bool clickingTogglesState);
    void cacheParameterPointers();
    void wireSmallKnob (InteractiveSlider& knob, SmallKnobTextOverlay& overlay);
    void prepareForDestruction();
    void endSliderDrags();

    // The keyboard focus of an open dialog (EditorDialogStack.cpp): onto the top
    // dialog's text field, or the dialog itself; back into it when it landed
    // elsewhere in the editor.
    void focusTopDialog();
    void keepFocusInTopDialog();

    // The shown and hidden reaction shared by visibilityChanged and parentHierarchyChanged.
    void handleShowingChanged();

    // The limiter mode index 0..2 from the choice parameter (or the plain one).
    int readLimiterIndex() const;

    // Channel counts of the processor's first input and output bus (0 without one).
    void readMainBusChannels (int& in, int& out) const;

    // Asks the processor for a slot, then marks whichever slot it made active (EditorCommands.cpp).
    void switchToSlot (int slot);

    // Lays the one flash overlay over a button, in the button's shape (EditorCommands.cpp).
    void showFlash (juce::Button& button, juce::Colour colour, float alpha, int pulses);

    // The slot mirror's values and flags from the processor's baseline (EditorSlots.cpp).
    void takeProcessorBaseline (int slot);

    // The top-bar button of slot 0 (A) or 1 (B) (EditorSlots.cpp).
    BarButton& getSlotButton (int slot);

    // Starts a 200 ms panel fade in or out, replacing one still running (EditorPanels.cpp).
    void fadePanel (juce::Component& panel, bool show);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrbAudioProcessorEditor)
};

// Steps a three-way choice parameter (0, 1, 2, 0, ...) inside one change gesture;
// returns the new index (EditorCommands.cpp).
int cycleThreeWayChoice (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
