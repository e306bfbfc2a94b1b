#include "CallOutLauncher.h"

#include "X11Focus.h"

namespace
{
// Owned by the modal component manager, which deletes it (and the box with it)
// once the box has left its modal state.
class CallOutOwner : public juce::ModalComponentManager::Callback, private juce::Timer
{
public:
    CallOutOwner (std::unique_ptr<juce::Component> c, juce::Rectangle<int> area, juce::Component& p, bool inHost)
        : content (std::move (c)), callout (*content, area, &p), parent (&p), inHostWindow (inHost)
    {
        callout.setVisible (true);
        callout.enterModalState (true, this);
        startTimer (200);
    }

    void modalStateFinished (int) override {}

    juce::CallOutBox& box() { return callout; }

private:
    void timerCallback() override
    {
        const bool unwanted = inHostWindow ? parent == nullptr || ! parent->isShowing() || X11Focus::isHeldByAnotherProcess()
                                           : ! juce::Process::isForegroundProcess();
        if (unwanted)
            callout.dismiss();
    }

    std::unique_ptr<juce::Component> content;
    juce::CallOutBox callout;
    juce::Component::SafePointer<juce::Component> parent;
    const bool inHostWindow;
};
} // namespace

juce::CallOutBox& launchCallOut (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                                 juce::Component& parent, bool inHostWindow)
{
    jassert (content != nullptr);
    return (new CallOutOwner (std::move (content), area, parent, inHostWindow))->box();
}
