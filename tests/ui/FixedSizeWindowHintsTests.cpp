// Reaches the framework's display connection to flush what it wrote.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "TestWindow.h"

#include "FixedSizeWindowHints.h"
#include "X11WindowProbe.h"

#include <filesystem>
#include <poll.h>
#include <set>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::set<int> openSockets()
{
    std::set<int> sockets;
    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/fd"))
    {
        const auto fd = std::stoi (entry.path().filename().string());
        struct stat info {};
        if (fstat (fd, &info) == 0 && S_ISSOCK (info.st_mode))
            sockets.insert (fd);
    }
    return sockets;
}

bool isReadable (int fd, int timeoutMs)
{
    pollfd request { fd, POLLIN, 0 };
    return poll (&request, 1, timeoutMs) == 1 && (request.revents & POLLIN) != 0;
}

// A pipe whose read end the run loop watches.
struct WatchedPipe
{
    WatchedPipe (std::function<void()> onReadable) : callback (std::move (onReadable))
    {
        EXPECT_EQ (pipe (ends), 0);
        juce::LinuxEventLoop::registerFdCallback (ends[0], [this] (int)
        {
            char byte = 0;
            EXPECT_EQ (read (ends[0], &byte, 1), 1);
            callback();
        });
    }

    ~WatchedPipe()
    {
        juce::LinuxEventLoop::unregisterFdCallback (ends[0]);
        close (ends[0]);
        close (ends[1]);
    }

    void makeReadable() { EXPECT_EQ (write (ends[1], "x", 1), 1); }

    int ends[2] {};
    std::function<void()> callback;
};
} // namespace

// The run loop collects every ready callback of a round before it calls them: a
// watch deleted by an earlier callback of the round (an editor closing, a window
// held anew) must not be reached by its own callback, already collected. The
// sanitizer run reports any such use of the freed watch.
TEST (FixedSizeWindowHints, AWatchDeletedEarlierInTheRoundOfItsOwnEventsIsNotReached)
{
    TestWindow window (300, 200);
    auto hints = std::make_unique<FixedSizeWindowHints>();
    bool deleted = false;
    // Made first, so its descriptor comes before the watch's and its callback first.
    WatchedPipe deleter ([&] { hints.reset(); deleted = true; });

    const auto socketsBefore = openSockets();
    hints->hold (&window);
    std::vector<int> watchConnections;
    for (const auto fd : openSockets())
        if (socketsBefore.count (fd) == 0)
            watchConnections.push_back (fd);
    ASSERT_EQ (watchConnections.size(), 1u);
    const auto watchConnection = watchConnections.front();
    ASSERT_LT (deleter.ends[0], watchConnection);

    // The watch reads what its first writing caused; then the framework rewrites the
    // window's size hints, which the watch's connection hears about.
    UiTest::runMessageLoop (100);
    ASSERT_FALSE (isReadable (watchConnection, 0));
    window.setSize (320, 200);
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    juce::X11Symbols::getInstance()->xSync (display, False);
    ASSERT_TRUE (isReadable (watchConnection, 5000));

    deleter.makeReadable();
    ASSERT_TRUE (isReadable (deleter.ends[0], 0));
    UiTest::runMessageLoop (50);
    EXPECT_TRUE (deleted);
}

// A program started without $DISPLAY shows its windows where the framework falls
// back on: the watch follows the framework's display, not the environment.
TEST (FixedSizeWindowHints, RestatesTheSizeOnTheFrameworksDisplayWithoutDisplayVariable)
{
    TestWindow window (300, 200);
    const auto handle = (unsigned long) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
    FixedSizeWindowHints hints;
    {
        const std::string displayName = getenv ("DISPLAY");
        unsetenv ("DISPLAY");
        hints.hold (&window);
        setenv ("DISPLAY", displayName.c_str(), 1);
    }

    // The framework rewrites the size hints without limits; the watch restates them.
    window.setSize (320, 200);
    EXPECT_TRUE (UiTest::waitUntil ([handle]
    {
        const auto limits = X11WindowProbe::getSizeLimits (handle);
        return limits && limits->minWidth == 320 && limits->maxWidth == 320 && limits->minHeight == 200
               && limits->maxHeight == 200;
    }));
}
