#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Where the MANUAL and WEBSITE buttons lead. The manual is an HTML page that the
// build puts beside the standalone program and into the VST3 bundle's Resources
// folder; it is found from the file of the running module, never from a guess.
namespace ManualLinks
{
// The manual's file name in both places.
inline constexpr const char* manualFileName = "ORB-Manual.html";

// The web site's address given to the build (ORB_WEBSITE_URL); empty when ORB has none.
extern const char* const configuredWebsite;

// The file of the code that runs: the standalone program, or the plug-in's .so
// inside its bundle.
juce::File getModuleFile();

// The manual that belongs to this module file: beside it, or in the bundle's
// Resources folder (<bundle>/Contents/<arch>/ORB.so -> <bundle>/Contents/Resources);
// a non-existent file when neither is there.
juce::File findManual (const juce::File& moduleFile);

// The manual's file:// address, with an optional #anchor; empty without a manual.
juce::String manualAddress (const juce::File& moduleFile, const juce::String& anchor = {});

// The configured web site, or while there is none the manual's About section.
juce::String websiteAddress (const juce::String& configuredUrl, const juce::File& moduleFile);

// Opens an address in the default browser; an empty address or a failed start does nothing.
void openInBrowser (const juce::String& address);

// Replaces the browser start while it exists (tests record the addresses instead).
class ScopedBrowserLauncher
{
public:
    explicit ScopedBrowserLauncher (std::function<void (const juce::String&)> launcher);
    ~ScopedBrowserLauncher();

private:
    std::function<void (const juce::String&)> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedBrowserLauncher)
};
} // namespace ManualLinks
