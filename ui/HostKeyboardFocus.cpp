#include "HostKeyboardFocus.h"

#include "X11Focus.h"

HostKeyboardFocus::HostKeyboardFocus (juce::Component& e, std::function<bool()> wants)
    : editor (e), wantsKeys (std::move (wants))
{
    editor.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

HostKeyboardFocus::~HostKeyboardFocus()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor.removeMouseListener (this);
}

// The listener hears a click after the clicked control did: a dialog or list that
// the click opened already counts.
void HostKeyboardFocus::mouseDown (const juce::MouseEvent&)
{
    throughView = false;
    watch();
}

void HostKeyboardFocus::mouseUp (const juce::MouseEvent&) { watch(); }

void HostKeyboardFocus::keyArrivesThroughView()
{
    // A host that forwards keys while the editor's window holds the focus changes
    // nothing: there the focus is the editor's already.
    auto* peer = editor.getPeer();
    const X11Focus::ScopedServerQueries queries;
    if (peer == nullptr || ! peer->isFocused())
    {
        throughView = true;
        settled = true;
        stopTimer();
    }
}

void HostKeyboardFocus::watch()
{
    if (throughView)
        return;

    ticks = 0;
    settled = false;
    takesLeft = maxTakesPerClick;
    settle();
    if (! settled)
        startTimer (tickMs);
}

// The window losing the focus tells the framework at once: keys typed between the
// host's move and the answer would reach the host, so the answer does not wait for
// the next turn.
void HostKeyboardFocus::globalFocusChanged (juce::Component*)
{
    if (isTimerRunning())
        check();
}

void HostKeyboardFocus::timerCallback()
{
    ++ticks;
    check();
}

void HostKeyboardFocus::check()
{
    if (! settled && ticks < settleTicks)
        settle();

    if (settled || ticks >= settleTicks)
        stopTimer();
}

void HostKeyboardFocus::settle()
{
    auto* peer = editor.getPeer();
    if (peer == nullptr || ! editor.isShowing())
    {
        settled = true;
        return;
    }

    // Runs from a timer as well as from the framework's handling of a click.
    const X11Focus::ScopedServerQueries queries;
    const bool focused = peer->isFocused();
    if (wantsKeys())
    {
        // Taken by the host's own window right after the click, not by a click or
        // a key elsewhere (the pointer would have left, or another program holds it).
        const bool pointerInside = editor.getScreenBounds().contains (juce::Desktop::getMousePosition());
        if (! focused && pointerInside && ! X11Focus::isHeldByAnotherProcess())
        {
            X11Focus::take (*peer);
            settled = --takesLeft == 0;
        }
    }
    else if (focused)
    {
        X11Focus::handToTopLevel (*peer);
        settled = true;
    }
}
