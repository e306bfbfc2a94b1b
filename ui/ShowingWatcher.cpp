/*
 * Calls the callback whenever a peer or visibility change leaves the watched component not
 * showing, so it can fire more than once; moves are ignored.
 */
#include "ShowingWatcher.h"

ShowingWatcher::ShowingWatcher (juce::Component& toWatch, std::function<void()> onStoppedShowing)
    : juce::ComponentMovementWatcher (&toWatch), watched (toWatch), stoppedShowing (std::move (onStoppedShowing))
{
}

void ShowingWatcher::componentPeerChanged()
{
    if (! watched.isShowing())
        stoppedShowing();
}

void ShowingWatcher::componentVisibilityChanged()
{
    if (! watched.isShowing())
        stoppedShowing();
}
