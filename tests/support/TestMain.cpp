#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "OnScreenStart.h"
#include "TemporaryHome.h"

namespace
{
// Turns a JUCE assertion into a failure of the running test.
class FailingLogger : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        if (message.contains ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};
} // namespace

int main (int argc, char** argv)
{
    // Tests must never touch the real user folder. A desktop session also has a
    // runtime folder outside HOME: without one, the gsettings that JUCE runs to
    // find the display scale would leave dconf's flag file in HOME.
    const TemporaryHome home ("orb-test-home");
    const TemporaryHome runtime ("orb-test-runtime", "XDG_RUNTIME_DIR");
    int result = 0;
    {
        ::testing::InitGoogleTest (&argc, argv);
#if ORB_ON_SCREEN_TESTS
        OrbTest::installOnScreenStart();
#endif
        juce::ScopedJuceInitialiser_GUI juce;
        FailingLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        result = RUN_ALL_TESTS();
        juce::Logger::setCurrentLogger (nullptr);
    }
    return result;
}
