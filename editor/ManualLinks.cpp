/*
 * Finds the HTML manual beside the running module or in its bundle's Resources folder, and turns
 * it into a file address with an optional anchor. Addresses are opened through a replaceable
 * launcher, which is a function-local static. ScopedBrowserLauncher swaps that launcher for its
 * own lifetime and restores the previous one when destroyed.
 */
#include "ManualLinks.h"

#ifndef ORB_WEBSITE_URL
 // An empty default makes websiteAddress fall back to the manual's About section.
 #define ORB_WEBSITE_URL ""
#endif

namespace ManualLinks
{
const char* const configuredWebsite = ORB_WEBSITE_URL;

namespace
{
std::function<void (const juce::String&)>& launcher()
{
    // The default launcher opens the address in the system's default browser.
    static std::function<void (const juce::String&)> instance = [] (const juce::String& address)
    { juce::URL (address).launchInDefaultBrowser(); };
    return instance;
}
} // namespace

juce::File getModuleFile()
{
    // JUCE is compiled into this module, so on Linux this names the plug-in's .so
    // in a host and the program in the standalone.
    return juce::File::getSpecialLocation (juce::File::currentApplicationFile);
}

juce::File findManual (const juce::File& moduleFile)
{
    const auto beside = moduleFile.getSiblingFile (manualFileName);
    if (beside.existsAsFile())
        return beside;

    // For example, <bundle>/Contents/<arch>/ORB.so gives the parent <bundle>/Contents/<arch>,
    // whose sibling Resources folder holds the manual.
    const auto inBundle = moduleFile.getParentDirectory().getSiblingFile ("Resources").getChildFile (manualFileName);
    if (inBundle.existsAsFile())
        return inBundle;

    return {};
}

juce::String manualAddress (const juce::File& moduleFile, const juce::String& anchor)
{
    const auto manual = findManual (moduleFile);
    if (manual == juce::File())
        return {};

    // toString(false) gives the file address without any URL parameters.
    auto address = juce::URL (manual).toString (false);
    if (anchor.isNotEmpty())
        address << "#" << anchor;
    return address;
}

juce::String websiteAddress (const juce::String& configuredUrl, const juce::File& moduleFile)
{
    const auto trimmed = configuredUrl.trim();
    return trimmed.isNotEmpty() ? trimmed : manualAddress (moduleFile, "about");
}

void openInBrowser (const juce::String& address)
{
    // An empty address, or an empty launcher function, does nothing.
    if (address.isNotEmpty() && launcher())
        launcher() (address);
}

ScopedBrowserLauncher::ScopedBrowserLauncher (std::function<void (const juce::String&)> replacement)
    : previous (std::move (launcher()))
{
    launcher() = std::move (replacement);
}

ScopedBrowserLauncher::~ScopedBrowserLauncher() { launcher() = std::move (previous); }
} // namespace ManualLinks
