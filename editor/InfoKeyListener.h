#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OrbAudioProcessorEditor;

// Turns the shortcut keys into editor commands while the processor's shortcut
// flag is on and no text field has the focus; while a dialog is open, hands the
// keys that reach the editor to the dialog instead (EditorCommands.cpp).
class InfoKeyListener : public juce::KeyListener
{
public:
    explicit InfoKeyListener (OrbAudioProcessorEditor& editor);

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

private:
    // The editor command of a shortcut key, or 0 for a key that is not one.
    static int commandForKey (const juce::KeyPress& key);

    juce::Component::SafePointer<OrbAudioProcessorEditor> editor;
};
