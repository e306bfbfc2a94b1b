/*
 * Hands out one shared look-and-feel held only by its users. A weak pointer finds the live
 * instance, and the spin lock keeps concurrent first calls from creating two.
 */
#include "TransparentCalloutLookAndFeel.h"

std::shared_ptr<TransparentCalloutLookAndFeel> TransparentCalloutLookAndFeel::getSharedInstance()
{
    static juce::SpinLock lock;
    static std::weak_ptr<TransparentCalloutLookAndFeel> instance;

    const juce::SpinLock::ScopedLockType scopedLock (lock);

    if (auto existing = instance.lock())
        return existing;

    auto created = std::make_shared<TransparentCalloutLookAndFeel>();
    instance = created;
    return created;
}

// Empty, so call-out boxes draw no frame.
void TransparentCalloutLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) {}

int TransparentCalloutLookAndFeel::getCallOutBoxBorderSize (const juce::CallOutBox&) { return 0; }
