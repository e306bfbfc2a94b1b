#pragma once

#include <string>

// The names threads of this process give themselves, the loaded plug-in's among
// them: the program stands in for the C library's naming call (a thread started
// and stopped again inside one host call leaves no other trace).
namespace ThreadNames
{
// How many threads so far named themselves with a name containing `text`.
int countContaining (const std::string& text);
} // namespace ThreadNames
