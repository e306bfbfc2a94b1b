#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace LumDialog
{
// What a modal dialog needs from the component it is shown in: a stack of dialog
// hosts that covers the component. The editor implements it; it must be a
// juce::Component, of which every host becomes a child.
class EmbeddedDialogStack
{
public:
    virtual ~EmbeddedDialogStack() = default;

    // Takes the host, shows it over everything with the keyboard focus (when on
    // screen: JUCE asserts on a focus grab off screen) and makes it the top dialog.
    // Called on the message thread only.
    virtual void pushEmbeddedDialog (std::unique_ptr<juce::Component> host) = 0;

    // Detaches and destroys the host wherever it stands in the stack (from another
    // thread: later, on the message thread); the new top dialog gets the focus.
    virtual void removeEmbeddedDialog (juce::Component* host) = 0;

    // Lays the top dialog over the whole component, brings it to the front and
    // gives it the keyboard focus.
    virtual void updateEmbeddedDialogTop() = 0;
};
} // namespace LumDialog
