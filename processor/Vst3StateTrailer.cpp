#include "Vst3StateTrailer.h"

#include "Utf8.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>

namespace
{
constexpr std::uint64_t sizeFieldBytes = 8;

// The wrapper writes one property; a few levels leave room for later versions.
constexpr int maxDepth = 8;

// The framework's markers for the types of a value in its binary form.
enum Marker : std::uint8_t
{
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};

// Walks the bytes the way juce::ValueTree::readFromStream reads them.
class Reader
{
public:
    Reader (const void* data, std::size_t size)
        : p (static_cast<const std::uint8_t*> (data)), end (p + size) {}

    bool tree (int depth)
    {
        std::uint32_t properties = 0, children = 0;

        if (depth > maxDepth || ! string (false) || ! count (properties))
            return false;

        for (std::uint32_t i = 0; i < properties; ++i)
            if (! string (false) || ! value (depth))
                return false;

        if (! count (children))
            return false;

        for (std::uint32_t i = 0; i < children; ++i)
            if (! tree (depth + 1))
                return false;

        return true;
    }

private:
    const std::uint8_t* p;
    const std::uint8_t* const end;

    std::size_t remaining() const { return (std::size_t) (end - p); }

    bool skip (std::size_t bytes)
    {
        if (bytes > remaining())
            return false;

        p += bytes;
        return true;
    }

    // A non-empty (unless `mayBeEmpty`) null-terminated UTF-8 text.
    bool string (bool mayBeEmpty)
    {
        const auto* terminator = std::find (p, end, (std::uint8_t) 0);
        const auto length = (std::size_t) (terminator - p);

        if (terminator == end || (length == 0 && ! mayBeEmpty)
            || ! Utf8::isWellFormed (reinterpret_cast<const char*> (p), length))
            return false;

        p = terminator + 1;
        return true;
    }

    // The framework's compressed int: a byte holding the sign bit and the number
    // of bytes (0 to 4) that follow, little-endian. Negative values and lengths
    // above 4 make the reader assert; negating the lowest int overflows.
    bool compressedInt (std::uint32_t& result)
    {
        if (! skip (1))
            return false;

        const auto lengthByte = p[-1];
        if ((lengthByte & 0x80) != 0 || lengthByte > 4 || remaining() < lengthByte)
            return false;

        result = 0;
        for (int i = lengthByte; --i >= 0;)
            result = (result << 8) | p[i];

        p += lengthByte;
        return result <= (std::uint32_t) std::numeric_limits<int>::max();
    }

    // A number of items that follow, each at least one byte long.
    bool count (std::uint32_t& result) { return compressedInt (result) && result <= remaining(); }

    bool value (int depth)
    {
        std::uint32_t numBytes = 0;
        if (! compressedInt (numBytes))
            return false;

        if (numBytes == 0)
            return true;

        if (! skip (1))
            return false;

        const auto payload = (std::size_t) numBytes - 1;

        switch (p[-1])
        {
            case intMarker: return skip (4);
            case int64Marker:
            case doubleMarker: return skip (8);
            case trueMarker:
            case falseMarker: return true;
            case stringMarker:
            {
                if (payload > remaining()
                    || ! Utf8::isWellFormed (reinterpret_cast<const char*> (p), (std::size_t) payload))
                    return false;

                return skip (payload);
            }
            case arrayMarker:
            {
                std::uint32_t elements = 0;
                if (depth >= maxDepth || ! count (elements))
                    return false;

                for (std::uint32_t i = 0; i < elements; ++i)
                    if (! value (depth + 1))
                        return false;

                return true;
            }
            default: return skip (payload); // binary data, or a type the reader skips
        }
    }
};
} // namespace

namespace Vst3StateTrailer
{
bool fits (const void* state, std::uint64_t size, std::size_t identifierLength) noexcept
{
    const auto overhead = (std::uint64_t) identifierLength + 2 * sizeFieldBytes;
    if (state == nullptr || size < overhead)
        return false;

    const auto* sizeField = static_cast<const char*> (state) + (size - identifierLength - sizeFieldBytes);
    return juce::ByteOrder::littleEndianInt64 (sizeField) <= size - overhead;
}

bool isReadablePrivateData (const void* data, std::size_t size) noexcept
{
    if (data == nullptr || size == 0 || size > (std::size_t) std::numeric_limits<int>::max())
        return false;

    Reader reader (data, size);
    return reader.tree (1);
}
} // namespace Vst3StateTrailer
