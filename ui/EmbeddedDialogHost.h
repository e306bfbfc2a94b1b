#pragma once

#include "EmbeddedDialogStack.h"
#include "LumModalContent.h"

#include <functional>
#include <memory>

namespace LumDialog
{
// Ends a dialog with a result (1 confirm, 0 cancel). Every copy shares one done
// flag, so only the first call of any copy, from any thread, counts.
using FinishFunction = std::function<void (int result)>;

// Wires a fresh dialog: its content, its host and its finish function.
using ContentCreatedHook = std::function<void (LumModalContent* content, juce::Component* host, FinishFunction finish)>;

// Receives the result while the content still exists, on the message thread.
using ResultCallback = std::function<void (LumModalContent* content, int result)>;

// The half-transparent layer over the whole owner: owns one content, keeps it
// centred, swallows every click outside it, keeps Tab among its own controls and
// turns Escape and Return into results.
class EmbeddedDialogHost : public juce::Component,
                           private juce::Timer
{
public:
    EmbeddedDialogHost (std::unique_ptr<LumModalContent> content, FinishFunction onFinish);
    ~EmbeddedDialogHost() override;

    // Posts the finish function with the result, even on the message thread, so the
    // host is never destroyed inside its own key handling.
    void close (int result);

    LumModalContent* getContent() const { return content.get(); }

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    FinishFunction onFinish;

private:
    void timerCallback() override;

    std::unique_ptr<LumModalContent> content;
};

// Shows the content as a modal dialog over the stack's component and returns at
// once. The hook (may be empty) wires the content after the host is shown; the
// result callback (may be empty) runs once with the first result, after which the
// host is removed and destroyed. Without a stack component, a content, a message
// manager or off the message thread the content is dropped and nothing is called.
void showModal (EmbeddedDialogStack* stack, std::unique_ptr<LumModalContent> content,
                ContentCreatedHook onContentCreated, ResultCallback onResult);
} // namespace LumDialog
