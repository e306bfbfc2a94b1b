#pragma once

// Plain C++ only: the patched VST3 wrapper includes this before any of its own headers.
#include <cstddef>
#include <cstdint>

// Checks that the framework's VST3 wrapper makes before it trusts the private
// trailer it appends to the plug-in's state: 8 zero bytes, its private data (a
// value tree in the framework's binary form), the data's size as 8 bytes and the
// text "JUCEPrivateData". The wrapper reads neither the size nor the data with
// care, so a damaged project made it read far outside the block or hand the
// processor a wrong size. cmake/Vst3WrapperPatch.cmake makes it ask these first.
namespace Vst3StateTrailer
{
// Whether the trailer that ends the `size` bytes at `state` (already known to end
// with an identifier of `identifierLength` bytes) has room for its 8 zero bytes,
// its private data and its size field. When it has not, the block holds no
// trailer and the processor gets all of it.
bool fits (const void* state, std::uint64_t size, std::size_t identifierLength) noexcept;

// Whether `size` bytes are a value tree that the framework's binary reader takes
// without asserting, reading past them, recursing deeply or allocating for counts
// the bytes cannot hold.
bool isReadablePrivateData (const void* data, std::size_t size) noexcept;
} // namespace Vst3StateTrailer
