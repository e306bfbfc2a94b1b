#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Runs calls that must return, and ends the test program with a message when one
// of them takes longer than its limit: a reader that loops for ever then fails
// its test instead of freezing the test run. The default limit is far beyond what
// any single load takes, even under the sanitizers on a busy machine.
class HangWatchdog
{
public:
    explicit HangWatchdog (std::chrono::milliseconds limitToUse = std::chrono::seconds (30))
        : limit (limitToUse), thread ([this] { watch(); })
    {
    }

    ~HangWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    template <typename Call>
    void run (const std::string& description, Call&& call)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            current = description;
            ++started;
        }
        changed.notify_all();

        call();

        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = started;
        }
        changed.notify_all();
    }

private:
    const std::chrono::milliseconds limit;
    std::mutex mutex;
    std::condition_variable changed;
    std::string current;
    unsigned long started = 0, finished = 0;
    bool stopping = false;
    std::thread thread;

    void watch()
    {
        std::unique_lock<std::mutex> lock (mutex);

        for (;;)
        {
            changed.wait (lock, [this] { return stopping || started != finished; });
            if (stopping)
                return;

            const auto call = started;
            if (! changed.wait_for (lock, limit, [this, call] { return stopping || finished >= call; }))
            {
                std::fprintf (stderr, "HANG: %s did not return within %lld ms\n", current.c_str(),
                              (long long) limit.count());
                std::fflush (stderr);
                std::_Exit (EXIT_FAILURE);
            }
        }
    }
};
