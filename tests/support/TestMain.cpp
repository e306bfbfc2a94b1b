#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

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
    // Tests must never touch the real user folder.
    const TemporaryHome home ("orb-test-home");
    int result = 0;
    {
        ::testing::InitGoogleTest (&argc, argv);
        juce::ScopedJuceInitialiser_GUI juce;
        FailingLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        result = RUN_ALL_TESTS();
        juce::Logger::setCurrentLogger (nullptr);
    }
    return result;
}
