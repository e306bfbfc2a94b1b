/*
 * Checks OrbAudioProcessor's basic contract through its public members: which bus layouts it
 * accepts, the identity and defaults of a new instance, how state-change notifications reach a
 * ChangeListener, and how the timer clears hostPlaying once blocks stop arriving. The notification
 * and timer tests only see results after the JUCE message loop has been pumped, either by
 * runMessageLoop or inside OrbTest::waitUntil, because the processor's notifications and timer
 * both run there.
 */
#include <gtest/gtest.h>

#include "OrbAudioProcessor.h"
#include "ProcessorClock.h"
#include "WaitUntil.h"

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout with exactly one input and one output bus, the shape that the layout cases below
// are probed with.
juce::AudioProcessor::BusesLayout layout (Set in, Set out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}

// Counts delivered callbacks, so a test sees how many change messages arrived rather than how many
// notifications were sent.
struct CountingListener : juce::ChangeListener
{
    int messages = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
};

// Pumps the message loop for ms milliseconds, 50 by default; asynchronous change messages are
// delivered only while it runs.
void runMessageLoop (int ms = 50) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
} // namespace

TEST (ProcessorCore, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    struct Case
    {
        Set in, out;
        bool supported;
    };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), false },
    };

    OrbAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in.getDescription() + " -> " + c.out.getDescription());
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout (c.in, c.out)), c.supported);
    }

    // A layout with no input bus must be refused, even though its stereo output alone matches an
    // accepted case.
    juce::AudioProcessor::BusesLayout outputOnly;
    outputOnly.outputBuses.add (Set::stereo());
    EXPECT_FALSE (processor.checkBusesLayoutSupported (outputOnly));
}

TEST (ProcessorCore, FreshProcessorAnswersItsIdentityAndStartsOnSlotA)
{
    OrbAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "ORB");
    EXPECT_TRUE (processor.isStateA);
    juce::String a, b;
    processor.getSlotPresetNames (a, b);
    EXPECT_EQ (a, "Factory/Default");
    EXPECT_EQ (b, "Factory/Default");
    EXPECT_EQ (processor.inputMeterPosition.load(), 0.0f);
    EXPECT_EQ (processor.outputMeterPosition.load(), 0.0f);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (0), "Default");
}

TEST (ProcessorCore, NotificationsBeforeTheLoopRunsCoalesceIntoOneMessage)
{
    OrbAudioProcessor processor;
    runMessageLoop(); // let start-up notifications through first
    CountingListener listener;
    processor.addChangeListener (&listener);

    // Two notifications sent before the loop runs arrive as one message; a third, sent after that
    // delivery, brings a second one.
    processor.notifyStateChanged();
    processor.notifyStateChanged();
    runMessageLoop();
    EXPECT_EQ (listener.messages, 1);

    processor.notifyStateChanged();
    runMessageLoop();
    EXPECT_EQ (listener.messages, 2);

    processor.removeChangeListener (&listener);
}

TEST (ProcessorCore, NoChangeMessageAfterDestruction)
{
    CountingListener listener;
    {
        OrbAudioProcessor processor;
        runMessageLoop();
        processor.addChangeListener (&listener);
        // This notification is still pending when the processor is destroyed, and running the loop
        // afterwards must deliver nothing to the listener.
        processor.notifyStateChanged();
    }
    runMessageLoop();
    EXPECT_EQ (listener.messages, 0);
}

// The timer runs on the processor's clock, held here; a pending dirty check,
// which every tick does, shows that a tick has run.
TEST (ProcessorCore, HostPlayingTurnsFalseAfterBlocksStop)
{
    OrbAudioProcessor processor;
    ScopedFakeProcessorClock clock;
    const auto tick = [&processor]
    {
        processor.slotDirtyCheckPending = true;
        return OrbTest::waitUntil ([&processor] { return ! processor.slotDirtyCheckPending; });
    };

    // Marks the processor as playing, with its last block at the current clock time; moving the
    // clock without calling processBlock lets a timer tick judge the gap.
    processor.hostPlaying = true;
    processor.lastProcessSeconds = clock.now();
    clock.set (1000.1875);
    ASSERT_TRUE (tick());
    EXPECT_TRUE (processor.hostPlaying.load());

    // The first gap left hostPlaying set and this larger one clears it, so the timer's cut-off
    // lies between the two gaps.
    clock.set (1000.25);
    ASSERT_TRUE (tick());
    EXPECT_FALSE (processor.hostPlaying.load());
}
