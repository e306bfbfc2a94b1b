#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OrbAudioProcessorEditor;

// Turns the shortcut keys into editor commands while the processor's shortcut
// flag is on and no text field has the focus (EditorCommands.cpp).
class InfoKeyListener : public juce::KeyListener
{
public:
    explicit InfoKeyListener (OrbAudioProcessorEditor& editor);

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

private:
    juce::Component::SafePointer<OrbAudioProcessorEditor> editor;
};
