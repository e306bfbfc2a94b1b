#include "EmbeddedDialogHost.h"

#include "MillisecondClock.h"

#include <atomic>

namespace LumDialog
{
namespace
{
constexpr int tickIntervalMs = 16;
constexpr int defaultContentWidth = 480;
constexpr int defaultContentHeight = 384;

bool isOnMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm != nullptr && mm->isThisTheMessageThread();
}

// What a result needs to reach its dialog: weak references to the owner and the
// host, and the content, used only while the host that owns it is alive.
struct ResultState
{
    juce::Component::SafePointer<juce::Component> owner;
    juce::Component::SafePointer<juce::Component> host;
    LumModalContent* content = nullptr;
    ResultCallback onResult;
};

void deliverResult (const ResultState& state, int result)
{
    auto* stack = dynamic_cast<EmbeddedDialogStack*> (state.owner.getComponent());

    if (stack == nullptr || state.host == nullptr)
        return;

    if (state.onResult && state.content != nullptr)
        state.onResult (state.content, result);

    // The callback may have closed the owner, and with it this dialog.
    if (state.owner == nullptr || state.host == nullptr)
        return;

    stack->removeEmbeddedDialog (state.host.getComponent());
}

FinishFunction makeFinishFunction (std::shared_ptr<const ResultState> state)
{
    auto done = std::make_shared<std::atomic<bool>>(false);

    return [done, state] (int result)
    {
        // On the message thread the delivery destroys the dialog, and with it the
        // button or handler whose storage holds this very function: from here on
        // only these local references are used.
        const auto keepState = state;

        if (done->exchange (true))
            return;

        if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
            return;

        if (isOnMessageThread())
            deliverResult (*keepState, result);
        else
            juce::MessageManager::callAsync ([keepState, result] { deliverResult (*keepState, result); });
    };
}
} // namespace

EmbeddedDialogHost::EmbeddedDialogHost (std::unique_ptr<LumModalContent> contentToOwn, FinishFunction finish)
    : onFinish (std::move (finish)), content (std::move (contentToOwn))
{
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setMouseClickGrabsKeyboardFocus (false);

    if (content != nullptr)
        addAndMakeVisible (*content);

    // Tab moves the focus among the dialog's own controls and never out of it.
    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    startTimer (tickIntervalMs);
}

EmbeddedDialogHost::~EmbeddedDialogHost()
{
    stopTimer();

    // The installed look-and-feel belongs to the content, which goes next.
    setLookAndFeel (nullptr);

    onFinish = nullptr;
    content.reset();
}

void EmbeddedDialogHost::close (int result)
{
    auto finish = onFinish;

    if (finish && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        juce::MessageManager::callAsync ([finish, result] { finish (result); });
}

void EmbeddedDialogHost::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x80000000));
}

bool EmbeddedDialogHost::keyPressed (const juce::KeyPress& key)
{
    // The framework moves the focus on from a control inside; from the host itself
    // it would leave the dialog, so the host moves it to its first or last control.
    if (key.getKeyCode() == juce::KeyPress::tabKey && hasKeyboardFocus (false))
    {
        if (auto traverser = createKeyboardFocusTraverser())
            if (const auto controls = traverser->getAllComponents (this); ! controls.empty())
                (key.getModifiers().isShiftDown() ? controls.back() : controls.front())->grabKeyboardFocus();

        return true;
    }

    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        close (0);
        return true;
    }

    if (key.getKeyCode() == juce::KeyPress::returnKey && content != nullptr
        && (content->acceptsReturnKey() || key.getModifiers().isCtrlDown()))
    {
        close (1);
        return true;
    }

    return false;
}

void EmbeddedDialogHost::resized()
{
    if (content == nullptr)
        return;

    const auto w = content->getWidth() > 0 ? content->getWidth() : defaultContentWidth;
    const auto h = content->getHeight() > 0 ? content->getHeight() : defaultContentHeight;
    content->setBounds ((getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
}

void EmbeddedDialogHost::timerCallback()
{
    if (content != nullptr)
        content->tick (getMillisecondClock());
}

void showModal (EmbeddedDialogStack* stack, std::unique_ptr<LumModalContent> content,
                ContentCreatedHook onContentCreated, ResultCallback onResult)
{
    auto* owner = dynamic_cast<juce::Component*> (stack);
    jassert (stack == nullptr || owner != nullptr); // the stack must be a component

    if (owner == nullptr || content == nullptr || ! isOnMessageThread())
        return;

    auto* contentPointer = content.get();
    auto host = std::make_unique<EmbeddedDialogHost> (std::move (content), FinishFunction {});

    auto state = std::make_shared<ResultState>();
    state->owner = owner;
    state->host = host.get();
    state->content = contentPointer;
    state->onResult = std::move (onResult);

    const auto finish = makeFinishFunction (std::move (state));
    host->onFinish = finish;

    juce::Component::SafePointer<juce::Component> shownHost (host.get());
    stack->pushEmbeddedDialog (std::move (host));

    if (onContentCreated && shownHost != nullptr)
        onContentCreated (contentPointer, shownHost.getComponent(), finish);
}
} // namespace LumDialog
