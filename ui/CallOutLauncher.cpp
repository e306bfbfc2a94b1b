#include "CallOutLauncher.h"

#include "X11Focus.h"

namespace
{
// Owned by the modal component manager, which deletes it once the box has left its
// modal state. The box and its content go with their parent at once, on the
// message thread: the manager may only get to the owner when the framework shuts
// down, on whatever thread unloads the plug-in.
class CallOutOwner : public juce::ModalComponentManager::Callback,
                     private juce::ComponentListener,
                     private juce::Timer
{
public:
    CallOutOwner (std::unique_ptr<juce::Component> c, juce::Rectangle<int> area, juce::Component& p, bool inHost,
                  bool takeFocus)
        : content (std::move (c)), callout (std::make_unique<juce::CallOutBox> (*content, area, &p)), parent (&p),
          inHostWindow (inHost)
    {
        parent->addComponentListener (this);
        callout->setVisible (true);
        callout->enterModalState (takeFocus, this);
        startTimer (200);
    }

    ~CallOutOwner() override
    {
        if (parent != nullptr)
            parent->removeComponentListener (this);
    }

    void modalStateFinished (int) override {}

    juce::CallOutBox& box() { return *callout; }

private:
    void timerCallback() override
    {
        const bool unwanted = inHostWindow ? ! parent->isShowing() || X11Focus::isHeldByAnotherProcess()
                                           : ! juce::Process::isForegroundProcess();
        if (unwanted)
            callout->dismiss();
    }

    void componentBeingDeleted (juce::Component&) override
    {
        stopTimer();
        parent->removeComponentListener (this);
        parent = nullptr;
        callout.reset();
        content.reset();
    }

    std::unique_ptr<juce::Component> content;
    std::unique_ptr<juce::CallOutBox> callout;
    juce::Component* parent;
    const bool inHostWindow;
};
} // namespace

juce::CallOutBox& launchCallOut (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                                 juce::Component& parent, bool inHostWindow, bool takeKeyboardFocus)
{
    jassert (content != nullptr);
    return (new CallOutOwner (std::move (content), area, parent, inHostWindow, takeKeyboardFocus))->box();
}
