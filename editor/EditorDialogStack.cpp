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
} // namespace

void OrbAudioProcessorEditor::pushEmbeddedDialog (std::unique_ptr<juce::Component> host)
{
    if (host == nullptr || ! isOnMessageThread())
        return;

    host->setVisible (true);
    addChildComponent (*host, -1);
    host->setBounds (getLocalBounds());
    host->toFront (true);
    grabFocusIfShowing (*host);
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

    if (auto* top = topEmbeddedDialog.getComponent())
    {
        top->setBounds (getLocalBounds());
        top->toFront (true);
        grabFocusIfShowing (*top);
    }
}
