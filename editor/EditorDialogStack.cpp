#include "OrbAudioProcessorEditor.h"

#include <algorithm>

namespace
{
bool isOnMessageThread()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->isThisTheMessageThread();
}

// Only a component on screen can take the keyboard focus; JUCE asserts otherwise.
void grabFocusIfShowing (juce::Component& component)
{
    if (component.isShowing())
        component.grabKeyboardFocus();
}

// Where a dialog's keys belong: its text field when it has one, else the dialog.
juce::Component& focusTargetOf (juce::Component& dialog)
{
    for (auto* child : dialog.getChildren())
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (child))
            return *field;

        if (auto& inner = focusTargetOf (*child); &inner != child)
            return inner;
    }

    return dialog;
}
} // namespace

void OrbAudioProcessorEditor::pushEmbeddedDialog (std::unique_ptr<juce::Component> host)
{
    if (host == nullptr || ! isOnMessageThread())
        return;

    host->setVisible (true);
    addChildComponent (*host, -1);
    embeddedDialogs.push_back (std::move (host));
    updateEmbeddedDialogTop();
}

void OrbAudioProcessorEditor::removeEmbeddedDialog (juce::Component* host)
{
    if (host == nullptr || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    if (! isOnMessageThread())
    {
        juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<OrbAudioProcessorEditor> (this),
                                          dialog = juce::Component::SafePointer<juce::Component> (host)]
        {
            if (editor != nullptr && dialog != nullptr)
                editor->removeEmbeddedDialog (dialog.getComponent());
        });
        return;
    }

    const auto found = std::find_if (embeddedDialogs.begin(), embeddedDialogs.end(),
                                     [host] (const auto& dialog) { return dialog.get() == host; });
    if (found == embeddedDialogs.end())
        return;

    removeChildComponent (host);
    embeddedDialogs.erase (found);
    updateEmbeddedDialogTop();
}

void OrbAudioProcessorEditor::updateEmbeddedDialogTop()
{
    embeddedDialogCount = (int) embeddedDialogs.size();
    topEmbeddedDialog = embeddedDialogs.empty() ? nullptr : embeddedDialogs.back().get();

    bringTopDialogToFront();
    focusTopDialog();

    // A dialog closed by a key may leave the editor with no use for keys.
    if (hostKeyboardFocus != nullptr && embeddedDialogs.empty())
        hostKeyboardFocus->watch();
}

void OrbAudioProcessorEditor::bringTopDialogToFront()
{
    auto* top = topEmbeddedDialog.getComponent();
    if (embeddedDialogCount <= 0 || top == nullptr)
        return;

    // Without the focus: toFront (true) would take it from a text field inside.
    top->setBounds (getLocalBounds());
    top->toFront (false);
    keepFocusInTopDialog();
}

void OrbAudioProcessorEditor::keepFocusInTopDialog()
{
    auto* top = topEmbeddedDialog.getComponent();
    if (isClosing || embeddedDialogCount <= 0 || top == nullptr)
        return;

    if (hasKeyboardFocus (true) && ! top->hasKeyboardFocus (true))
        focusTopDialog();
}

void OrbAudioProcessorEditor::focusTopDialog()
{
    if (! mayTakeKeyboardFocus())
        return;

    if (auto* top = topEmbeddedDialog.getComponent())
        grabFocusIfShowing (focusTargetOf (*top));
}

void OrbAudioProcessorEditor::focusGained (FocusChangeType)
{
    // In a host's window the framework hands the focus back to whatever had it
    // before the window last lost it, often this editor, also while a dialog that
    // opened in between is on top.
    keepFocusInTopDialog();
}

bool OrbAudioProcessorEditor::passKeyToTopDialog (const juce::KeyPress& key)
{
    auto* top = topEmbeddedDialog.getComponent();
    if (embeddedDialogCount <= 0 || top == nullptr || top->hasKeyboardFocus (true))
        return false;

    focusTopDialog();

    // Straight to the field (or the host), even when the window could not give it
    // the focus: a key typed into an open dialog is never lost.
    auto& target = focusTargetOf (*top);
    return target.keyPressed (key) || (&target != top && top->keyPressed (key));
}
