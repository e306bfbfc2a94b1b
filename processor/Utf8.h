#pragma once

#include <cstddef>

namespace Utf8
{
// Whether `size` bytes are UTF-8 as Unicode defines it: each character in its
// shortest form with all its continuation bytes, no encoded surrogates
// (U+D800 to U+DFFF) and nothing above U+10FFFF. A zero byte is a character like
// any other. Reads no byte outside the range. Saved states and preset files pass
// this before the framework sees them, whose own check differs between versions.
bool isWellFormed (const char* bytes, std::size_t size);
} // namespace Utf8
