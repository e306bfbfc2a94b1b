/*
 * Checks how ManualLinks finds a program's "-Manual.html" file and builds the addresses behind
 * MANUAL and WEBSITE. The fixture builds small file trees under a temporary folder, so each lookup
 * runs against real files. findManual looks for the manual beside a standalone program, or in the
 * Resources folder of a VST3 bundle. manualAddress turns the manual into a file URL with an
 * optional section fragment. websiteAddress prefers a configured address and otherwise falls back
 * to the manual's about section. openInBrowser goes through a launcher that a test can replace for
 * its scope.
 */
#include <gtest/gtest.h>

#include "ManualLinks.h"

// Where MANUAL and WEBSITE lead, resolved from a module file; no browser is started.

namespace
{
class ManualLinksTest : public ::testing::Test
{
protected:
    // TemporaryFile only picks an unused path and creates nothing; root uses that path as the
    // folder that make fills.
    juce::TemporaryFile folderName;
    juce::File root = folderName.getFile();

    // make creates nested folders under root, so the whole tree is removed, not just one file.
    void TearDown() override { root.deleteRecursively(); }

    juce::File make (const juce::String& relativePath)
    {
        auto file = root.getChildFile (relativePath);
        // File::create also creates any missing parent folders, so a deep relative path such as a
        // bundle's Contents folder needs no separate setup.
        EXPECT_TRUE (file.create().wasOk());
        return file;
    }
};
} // namespace

TEST_F (ManualLinksTest, FindsTheManualBesideAProgramOrInItsBundlesResources)
{
    const auto program = make ("Standalone/ORB");
    const auto beside = make ("Standalone/ORB-Manual.html");
    EXPECT_EQ (ManualLinks::findManual (program), beside);

    const auto module = make ("My Plugins/ORB.vst3/Contents/x86_64-linux/ORB.so");
    // The bundle's Resources folder holds no manual yet, so the lookup gives the default File, not
    // the module itself.
    EXPECT_EQ (ManualLinks::findManual (module), juce::File());
    const auto inBundle = make ("My Plugins/ORB.vst3/Contents/Resources/ORB-Manual.html");
    // From Contents/x86_64-linux the lookup reaches the sibling Contents/Resources folder.
    EXPECT_EQ (ManualLinks::findManual (module), inBundle);

    // The space in "My Plugins" must come out as %20 for the address to be a valid file URL.
    EXPECT_EQ (ManualLinks::manualAddress (module), "file://" + root.getFullPathName()
                                                        + "/My%20Plugins/ORB.vst3/Contents/Resources/ORB-Manual.html");
    EXPECT_EQ (ManualLinks::manualAddress (module, "about"), ManualLinks::manualAddress (module) + "#about");
}

TEST_F (ManualLinksTest, WebsiteIsTheConfiguredAddressElseTheManualsAboutSection)
{
    const auto program = make ("ORB");
    // With no manual on disk and no configured address, the result is empty, and openInBrowser
    // then starts nothing.
    EXPECT_EQ (ManualLinks::websiteAddress ({}, program), juce::String());

    make ("ORB-Manual.html");
    const auto manual = "file://" + root.getFullPathName() + "/ORB-Manual.html";
    EXPECT_EQ (ManualLinks::websiteAddress ({}, program), manual + "#about");
    // An address of blanks counts as none configured.
    EXPECT_EQ (ManualLinks::websiteAddress ("  ", program), manual + "#about");
    EXPECT_EQ (ManualLinks::websiteAddress (" https://example.org/orb ", program), "https://example.org/orb");

    // The build gives no web site unless one is configured.
    EXPECT_STREQ (ManualLinks::configuredWebsite, "");
}

TEST (ManualLinks, EmptyAddressesStartNothing)
{
    juce::StringArray opened;
    // Each address handed to the browser is recorded instead of opening a real browser.
    const ManualLinks::ScopedBrowserLauncher launcher ([&opened] (const juce::String& address) { opened.add (address); });

    ManualLinks::openInBrowser ({});
    ManualLinks::openInBrowser ("file:///x/ORB-Manual.html");
    EXPECT_EQ (opened.joinIntoString ("|"), "file:///x/ORB-Manual.html");
}

TEST (ManualLinks, TheBuildPutsTheManualWhereBothProgramsLook)
{
    // Both paths come from the build, so this test reads the manual files that are really
    // installed.
    for (const auto* path : { ORB_VST3_MODULE, ORB_STANDALONE_PROGRAM })
    {
        const juce::File module (path);
        SCOPED_TRACE (path);
        ASSERT_TRUE (module.existsAsFile());

        const auto manual = ManualLinks::findManual (module);
        ASSERT_TRUE (manual.existsAsFile());
        const auto text = manual.loadFileAsString();
        // This is the anchor that websiteAddress's "#about" fallback jumps to.
        EXPECT_TRUE (text.contains ("<h2 id=\"about\">About</h2>"));
        EXPECT_TRUE (text.contains ("ORB version 1.2.3"));
        for (const auto* shortcut : { "<kbd>I</kbd>", "<kbd>A</kbd>", "<kbd>B</kbd>", "<kbd>C</kbd>", "<kbd>P</kbd>" })
            EXPECT_TRUE (text.contains (shortcut)) << shortcut;
    }
}
