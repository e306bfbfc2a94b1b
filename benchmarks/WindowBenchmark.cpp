// Cost of the plug-in's window on the host's message thread, where the editor's
// timer, refresh and painting run. A small VST3 host (JUCE's own hosting) loads
// the built bundle, opens its editor in a window, runs one scenario and prints the
// message thread's CPU time over the measured seconds as a share of one core, read
// from /proc like `top` does. Run it on a display with a window manager; see
// window-benchmark.sh beside it.

#include "PluginBundle.h"
#include "RealInput.h"
#include "TemporaryHome.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int settleMs = 2000;

// User plus system time of a thread (or, with tid 0, of the whole process) in
// seconds: fields 14 and 15 of its stat line, counted after the command name.
double cpuSeconds (int tid)
{
    const auto path = tid == 0 ? std::string ("/proc/self/stat") : "/proc/self/task/" + std::to_string (tid) + "/stat";
    std::ifstream file (path);
    std::string line;
    std::getline (file, line);

    const auto afterName = line.rfind (')');
    if (afterName == std::string::npos)
        return 0.0;

    std::istringstream fields (line.substr (afterName + 2));
    std::string field;
    unsigned long long userTicks = 0, systemTicks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
    {
        if (index == 14)
            userTicks = std::stoull (field);
        else if (index == 15)
            systemTicks = std::stoull (field);
    }

    return (double) (userTicks + systemTicks) / (double) sysconf (_SC_CLK_TCK);
}

// Times the thread has gone to sleep and been woken again (its voluntary
// context switches): each wake-up costs the scheduler's time on top of the work.
long long wakeUps (int tid)
{
    std::ifstream file ("/proc/self/task/" + std::to_string (tid) + "/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline (file, line);)
        if (line.rfind (key, 0) == 0)
            return std::stoll (line.substr (key.size()));

    return 0;
}

// The host's audio thread: blocks at the real-time pace, a 220 Hz tone whose level
// sweeps between -40 and -3 dBFS twice a second, so both meters keep moving.
class AudioThread : public juce::Thread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& p) : juce::Thread ("host audio"), plugin (p) {}

    void run() override
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto blockTime = std::chrono::microseconds ((long long) (1.0e6 * blockSize / sampleRate));
        auto deadline = std::chrono::steady_clock::now();
        long long sample = 0;

        while (! threadShouldExit())
        {
            for (int i = 0; i < blockSize; ++i, ++sample)
            {
                const auto t = (double) sample / sampleRate;
                const auto decibels = -21.5 - 18.5 * std::cos (2.0 * juce::MathConstants<double>::pi * 0.5 * t);
                const auto value = (float) (juce::Decibels::decibelsToGain (decibels)
                                            * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t));
                buffer.setSample (0, i, value);
                buffer.setSample (1, i, value);
            }

            plugin.processBlock (buffer, midi);
            deadline += blockTime;
            std::this_thread::sleep_until (deadline);
        }
    }

private:
    juce::AudioPluginInstance& plugin;
};

// A top-level host window around the plug-in's editor (or, for the baseline, an
// empty component of the editor's size).
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::Component& content) : editor (content)
    {
        setName ("ORB window benchmark");
        addAndMakeVisible (editor);
        setSize (editor.getWidth(), editor.getHeight());
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
        toFront (false);
    }

    ~HostWindow() override
    {
        removeChildComponent (&editor);
        removeFromDesktop();
    }

private:
    juce::Component& editor;
};

struct Step
{
    int delayMs;
    std::function<void()> action;
};

// Runs the steps one after another, each after its delay, on a dispatch loop that
// waits for events as a host's does (runDispatchLoopUntil would poll every
// millisecond and cost the thread more than the editor does), then returns.
void runSteps (const std::vector<Step>& steps)
{
    std::function<void (size_t)> next = [&] (size_t index)
    {
        if (index == steps.size())
        {
            juce::MessageManager::getInstance()->stopDispatchLoop();
            return;
        }

        juce::Timer::callAfterDelay (steps[index].delayMs, [&, index]
        {
            steps[index].action();
            next (index + 1);
        });
    };

    next (0);
    juce::MessageManager::getInstance()->runDispatchLoop();
}

struct Scenario
{
    const char* name;
    bool editorOpen;
    bool audio;
    bool bypassed;
    bool settingsPanelOpen;
};

constexpr Scenario scenarios[] {
    { "host", false, false, false, false }, // the host's own window alone: the floor
    { "idle", true, false, false, false },
    { "meters", true, true, false, false },
    { "bypassed", true, true, true, false },
    { "panel", true, true, false, true },
};

int usage()
{
    std::fprintf (stderr, "usage: orb_window_benchmark host|idle|meters|bypassed|panel [seconds]\n");
    return 2;
}

int run (const Scenario& scenario, int seconds)
{
    juce::String error;
    auto plugin = PluginBundle::load (sampleRate, blockSize, error);
    if (plugin == nullptr)
    {
        std::fprintf (stderr, "cannot load %s: %s\n", PluginBundle::bundle().getFullPathName().toRawUTF8(), error.toRawUTF8());
        return 1;
    }

    plugin->prepareToPlay (sampleRate, blockSize);

    if (scenario.bypassed)
    {
        // The plug-in's own bypass (listed first), not the framework's host bypass.
        auto* bypass = PluginBundle::findParameter (*plugin, "Bypass");
        bypass->beginChangeGesture();
        bypass->setValueNotifyingHost (1.0f);
        bypass->endChangeGesture();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor (scenario.editorOpen ? plugin->createEditorIfNeeded() : nullptr);
    if (scenario.editorOpen && editor == nullptr)
    {
        std::fprintf (stderr, "the plug-in opened no editor\n");
        return 1;
    }

    juce::Component emptyContent;
    emptyContent.setSize (512, 528);

    int status = 0;
    {
        HostWindow window (editor != nullptr ? static_cast<juce::Component&> (*editor) : emptyContent);
        AudioThread audio (*plugin);
        const auto messageThread = (int) getpid();
        double threadBefore = 0.0, processBefore = 0.0;
        long long wakeUpsBefore = 0;
        auto start = std::chrono::steady_clock::now();

        // The "+" button at the top right opens the settings panel; the pointer then
        // leaves the window so that no hover animates while measuring.
        const auto openPanel = [&]
        {
            const auto plus = window.localPointToGlobal (juce::Point<int> (479, 32));
            if (! scenario.settingsPanelOpen)
                return;

            if (RealInput::isAvailable())
                RealInput::click (plus.x, plus.y);
            else
                status = 1;
        };
        const auto leaveWindow = [&]
        {
            RealInput::moveTo (window.getScreenX() + window.getWidth() + 100, window.getScreenY() + window.getHeight() + 100);
            if (scenario.audio)
                audio.startThread (juce::Thread::Priority::highest);
        };
        const auto startMeasuring = [&]
        {
            threadBefore = cpuSeconds (messageThread);
            processBefore = cpuSeconds (0);
            wakeUpsBefore = wakeUps (messageThread);
            start = std::chrono::steady_clock::now();
        };
        const auto report = [&]
        {
            const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
            const auto threadShare = 100.0 * (cpuSeconds (messageThread) - threadBefore) / elapsed;
            const auto processShare = 100.0 * (cpuSeconds (0) - processBefore) / elapsed;
            const auto wakeUpRate = (double) (wakeUps (messageThread) - wakeUpsBefore) / elapsed;
            std::printf ("%-9s message thread %5.2f %% of one core   (%.0f wake-ups/s; whole process %5.2f %%; %.1f s)\n",
                         scenario.name, threadShare, wakeUpRate, processShare, elapsed);
            std::fflush (stdout);
        };

        runSteps ({ { settleMs, openPanel }, { 500, leaveWindow }, { settleMs, startMeasuring }, { seconds * 1000, report } });
        audio.stopThread (2000);
        if (editor != nullptr)
            plugin->editorBeingDeleted (editor.get());
    }

    editor.reset();
    plugin->releaseResources();
    return status;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return usage();

    const auto seconds = argc == 3 ? std::atoi (argv[2]) : 20;
    if (seconds <= 0)
        return usage();

    for (const auto& scenario : scenarios)
        if (std::strcmp (argv[1], scenario.name) == 0)
        {
            // The plug-in's preset library goes to a temporary folder, never the user's.
            const TemporaryHome home ("orb-window-benchmark-home");
            const TemporaryHome runtime ("orb-window-benchmark-runtime", "XDG_RUNTIME_DIR");
            const juce::ScopedJuceInitialiser_GUI juce;
            return run (scenario, seconds);
        }

    return usage();
}
