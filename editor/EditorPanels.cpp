#include "OrbAudioProcessorEditor.h"

#include "MillisecondClock.h"

// The information and settings panels and the click-outside closer.

namespace
{
constexpr int panelFadeMs = 200;
} // namespace

OrbAudioProcessorEditor::LumoraGlobalMouseCloser::LumoraGlobalMouseCloser (OrbAudioProcessorEditor& owner)
    : editor (&owner)
{
}

void OrbAudioProcessorEditor::LumoraGlobalMouseCloser::mouseDown (const juce::MouseEvent& event)
{
    auto* owner = dynamic_cast<OrbAudioProcessorEditor*> (editor.get());
    if (owner == nullptr)
        return;

    const auto now = getMillisecondClock();
    const auto position = event.getScreenPosition();

    // The editor's own mouseDown may have seen this very press already.
    if (now == owner->lastOutsideClickMs && position == owner->lastOutsideClickPosition)
        return;

    if (! owner->isClickOutsideInfoPanel (position))
        return;

    owner->lastOutsideClickMs = now;
    owner->lastOutsideClickPosition = position;

    // Closed later, so the press still reaches whatever it was aimed at first.
    juce::MessageManager::callAsync ([target = editor]
    {
        if (auto* self = dynamic_cast<OrbAudioProcessorEditor*> (target.get()); self != nullptr && self->infoPanel.isVisible())
            self->toggleInfoPanel();
    });
}

//==============================================================================
void OrbAudioProcessorEditor::toggleInfoPanel()
{
    const bool show = ! infoPanel.isVisible();
    fadePanel (infoPanel, show);
    setGlobalMouseCloserRegistered (show);
    updateZOrder();
}

void OrbAudioProcessorEditor::setSettingsPanelVisible (bool show)
{
    settingsToggleButton.setButtonText (show ? "-" : "+");

    // The panel's buttons show the current parameters from their first frame.
    if (show)
        refreshFromParameters();

    fadePanel (settingsPanel, show);
    updateZOrder();
}

void OrbAudioProcessorEditor::fadePanel (juce::Component& panel, bool show)
{
    if (show)
    {
        // A fade-out still running would hide the panel when it ends: it goes first.
        animator.cancelAnimation (&panel, false);
        panel.setVisible (true);
        animator.fadeIn (&panel, panelFadeMs);
    }
    else if (panel.isShowing())
    {
        // A snapshot fades while the panel itself is hidden at once.
        animator.fadeOut (&panel, panelFadeMs);
    }
    else
    {
        animator.cancelAnimation (&panel, false);
        panel.setVisible (false);
    }
}

bool OrbAudioProcessorEditor::isClickOutsideInfoPanel (juce::Point<int> screenPosition) const
{
    if (! infoPanel.isVisible() || embeddedDialogCount > 0)
        return false;

    return ! infoPanel.getScreenBounds().contains (screenPosition)
           && ! panelToggleHitbox.getScreenBounds().contains (screenPosition);
}

void OrbAudioProcessorEditor::setGlobalMouseCloserRegistered (bool registered)
{
    if (registered && ! globalMouseCloserRegistered)
    {
        juce::Desktop::getInstance().addGlobalMouseListener (&globalMouseCloser);
        globalMouseCloserRegistered = true;
    }
    else if (! registered && globalMouseCloserRegistered)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&globalMouseCloser);
        globalMouseCloserRegistered = false;
    }
}
