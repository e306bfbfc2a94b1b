#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Points HOME (or another folder variable) at a fresh temporary folder for this
// object's life and removes the folder afterwards. Made before anything asks JUCE
// for a user directory, it keeps the real user folder untouched.
class TemporaryHome
{
public:
    explicit TemporaryHome (const char* prefix, const char* variable = "HOME")
        : path ((std::filesystem::temp_directory_path() / (std::string (prefix) + "-XXXXXX")).string())
    {
        if (mkdtemp (path.data()) == nullptr)
            std::abort();
        setenv (variable, path.c_str(), 1);
    }

    ~TemporaryHome() { std::filesystem::remove_all (path); }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

private:
    std::string path;
};
