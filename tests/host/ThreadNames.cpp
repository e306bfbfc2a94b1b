#include "ThreadNames.h"

#include <dlfcn.h>
#include <pthread.h>

#include <mutex>
#include <vector>

namespace
{
std::mutex& namesLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& names()
{
    static std::vector<std::string> all;
    return all;
}
} // namespace

int ThreadNames::countContaining (const std::string& text)
{
    const std::lock_guard<std::mutex> guard (namesLock());
    int count = 0;
    for (const auto& name : names())
        count += name.find (text) != std::string::npos ? 1 : 0;
    return count;
}

// Exported from the program (see its CMake target), so the plug-in's calls land
// here first; the next definition (a sanitizer's, else the C library's) does the work.
extern "C" int pthread_setname_np (pthread_t thread, const char* name) noexcept
{
    using Real = int (*) (pthread_t, const char*);
    static const auto real = reinterpret_cast<Real> (dlsym (RTLD_NEXT, "pthread_setname_np"));

    if (name != nullptr)
    {
        const std::lock_guard<std::mutex> guard (namesLock());
        names().emplace_back (name);
    }
    return real != nullptr ? real (thread, name) : 0;
}
