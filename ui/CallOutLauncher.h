#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Opens a call-out box that owns its content and deletes itself when dismissed, as
// juce::CallOutBox::launchAsynchronously does, with the same look, modality and
// closing by a click outside. The framework's box also closes itself whenever its
// process seems to be in the background; inside a host's window (inHostWindow) the
// host's own windows often hold the keyboard focus, so there it closes itself only
// when its parent no longer shows or a window of another process takes the focus.
// Without takeKeyboardFocus the box opens without moving the keyboard focus (its
// keys then come from its owner).
juce::CallOutBox& launchCallOut (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                                 juce::Component& parent, bool inHostWindow, bool takeKeyboardFocus = true);
