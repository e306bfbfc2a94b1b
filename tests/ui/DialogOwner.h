#pragma once

#include "EmbeddedDialogStack.h"

// A plain component that keeps a stack of dialog hosts the way the editor does:
// it owns them, keeps the newest in front with the keyboard focus, and destroys
// every open one, without results, when it goes.
class DialogOwner : public juce::Component,
                    public LumDialog::EmbeddedDialogStack
{
public:
    DialogOwner()
    {
        setSize (512, 528);
        setWantsKeyboardFocus (true);
    }

    ~DialogOwner() override
    {
        for (auto& dialog : dialogs)
            dialog.reset();

        dialogs.clear();
        updateEmbeddedDialogTop();
    }

    void pushEmbeddedDialog (std::unique_ptr<juce::Component> host) override
    {
        if (host == nullptr)
            return;

        auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        if (mm == nullptr || ! mm->isThisTheMessageThread())
            return;

        host->setVisible (true);
        addChildComponent (*host, -1);
        host->setBounds (getLocalBounds());
        host->toFront (true);
        grabFocusIfShowing (*host);
        dialogs.push_back (std::move (host));
        updateEmbeddedDialogTop();
    }

    void removeEmbeddedDialog (juce::Component* host) override
    {
        auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        if (host == nullptr || mm == nullptr)
            return;

        if (! mm->isThisTheMessageThread())
        {
            juce::Component::SafePointer<juce::Component> self (this), dialog (host);
            juce::MessageManager::callAsync ([self, dialog]
            {
                if (auto* owner = dynamic_cast<DialogOwner*> (self.getComponent()); owner != nullptr && dialog != nullptr)
                    owner->removeEmbeddedDialog (dialog.getComponent());
            });
            return;
        }

        const auto found = std::find_if (dialogs.begin(), dialogs.end(), [host] (const auto& d) { return d.get() == host; });
        if (found == dialogs.end())
            return;

        removeChildComponent (host);
        dialogs.erase (found);
        updateEmbeddedDialogTop();
    }

    void updateEmbeddedDialogTop() override
    {
        count = (int) dialogs.size();
        top = dialogs.empty() ? nullptr : dialogs.back().get();

        if (top != nullptr)
        {
            top->setBounds (getLocalBounds());
            top->toFront (true);
            grabFocusIfShowing (*top);
        }
    }

    // Records the keys that the dialogs let through, and lets them go on.
    bool keyPressed (const juce::KeyPress& key) override
    {
        keysSeen.add (key);
        return false;
    }

    int getDialogCount() const { return count; }
    juce::Component* getTopDialog() const { return top.getComponent(); }
    juce::Component* getDialog (size_t index) const { return index < dialogs.size() ? dialogs[index].get() : nullptr; }

    juce::Array<juce::KeyPress> keysSeen;

private:
    // Only a component on screen can take the focus (headless tests have none).
    static void grabFocusIfShowing (juce::Component& c)
    {
        if (c.isShowing())
            c.grabKeyboardFocus();
    }

    std::vector<std::unique_ptr<juce::Component>> dialogs;
    int count = 0;
    juce::Component::SafePointer<juce::Component> top;
};
