/*
 * Blurs an image in place, first along every row and then along every column, with blurLine doing
 * each pass. blurLine keeps a ring buffer of 2r + 1 pixels plus three running sums, so each output
 * pixel costs the same work whatever the radius. Pixel weights rise linearly to the centre and
 * fall again, and the weighted sum is divided by a multiply and shift from the tables.
 */
#include "StackBlur.h"

#include <array>

namespace
{
constexpr int maxRadius = 254;
constexpr int maxStack = 2 * maxRadius + 1;

// For each radius r, (sum * mul) >> shift divides the stack's weighted sum by its
// total weight (r + 1)², with mul kept in 257..512; these are the standard tables.
struct BlurTables
{
    std::array<juce::uint32, maxRadius + 1> mul {};
    std::array<juce::uint32, maxRadius + 1> shift {};
};

// Example for radius 2: the weight is 9, the smallest shift with 2^shift above 2304 is 12, and mul
// is 4096 / 9 rounded up, 456.
constexpr BlurTables makeBlurTables()
{
    BlurTables tables;

    for (juce::uint32 r = 0; r <= (juce::uint32) maxRadius; ++r)
    {
        const auto weight = (r + 1) * (r + 1);
        juce::uint32 shift = 0;

        while ((1u << shift) <= 256 * weight)
            ++shift;

        tables.shift[r] = shift;
        tables.mul[r] = ((1u << shift) + weight - 1) / weight;
    }

    return tables;
}

constexpr BlurTables blurTables = makeBlurTables();

// One pass along a line of `count` pixels that lie `step` bytes apart.
template <size_t channels>
void blurLine (juce::uint8* line, int count, int step, int radius, juce::uint8* stack)
{
    const auto div = 2 * radius + 1;
    const auto last = count - 1;
    // 64-bit, since a sum up to 255 * 255² times a multiplier up to 512 exceeds 32 bits.
    const juce::uint64 mul = blurTables.mul[(size_t) radius];
    const auto shift = blurTables.shift[(size_t) radius];

    juce::uint32 sum[channels] {}, sumIn[channels] {}, sumOut[channels] {};

    // The left half and the centre repeat the first pixel, weighted 1 up to r + 1, all counted as
    // outgoing.
    for (int i = 0; i <= radius; ++i)
    {
        auto* slot = stack + (size_t) i * channels;

        for (size_t c = 0; c < channels; ++c)
        {
            slot[c] = line[c];
            sum[c] += line[c] * (juce::uint32) (i + 1);
            sumOut[c] += line[c];
        }
    }

    // The right half holds the next r pixels, clamped to the last, weighted r down to 1, all
    // counted as incoming.
    for (int i = 1; i <= radius; ++i)
    {
        const auto* pixel = line + juce::jmin (i, last) * step;
        auto* slot = stack + (size_t) (i + radius) * channels;

        for (size_t c = 0; c < channels; ++c)
        {
            slot[c] = pixel[c];
            sum[c] += pixel[c] * (juce::uint32) (radius + 1 - i);
            sumIn[c] += pixel[c];
        }
    }

    auto stackPointer = radius;
    auto ahead = juce::jmin (radius, last);
    auto* out = line;

    for (int x = 0; x < count; ++x)
    {
        for (size_t c = 0; c < channels; ++c)
            out[c] = (juce::uint8) ((sum[c] * mul) >> shift);

        out += step;

        // Since div is 2r + 1, this slot lies r + 1 after the centre and holds the leftmost pixel,
        // which the incoming one replaces.
        auto stackStart = stackPointer + div - radius;
        if (stackStart >= div)
            stackStart -= div;

        auto* slot = stack + (size_t) stackStart * channels;

        // Pixels beyond the edge repeat the edge pixel. "ahead" stays ahead of the
        // write position, so reading in place sees unblurred pixels.
        if (ahead < last)
            ++ahead;

        const auto* incoming = line + ahead * step;

        for (size_t c = 0; c < channels; ++c)
        {
            sum[c] -= sumOut[c];
            sumOut[c] -= slot[c];
            slot[c] = incoming[c];
            sumIn[c] += incoming[c];
            sum[c] += sumIn[c];
        }

        // The new centre pixel moves from the incoming sum to the outgoing one.
        if (++stackPointer >= div)
            stackPointer = 0;

        slot = stack + (size_t) stackPointer * channels;

        for (size_t c = 0; c < channels; ++c)
        {
            sumOut[c] += slot[c];
            sumIn[c] -= slot[c];
        }
    }
}

template <size_t channels>
void stackBlur (juce::Image& image, int radius)
{
    // Debug builds assert on a bad radius; release builds clamp it.
    jassert (radius >= 2 && radius <= maxRadius);
    radius = juce::jlimit (2, maxRadius, radius);

    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    if (data.width <= 0 || data.height <= 0)
        return;

    juce::uint8 stack[(size_t) maxStack * channels];

    for (int y = 0; y < data.height; ++y)
        blurLine<channels> (data.getLinePointer (y), data.width, data.pixelStride, radius, stack);

    for (int x = 0; x < data.width; ++x)
        blurLine<channels> (data.getPixelPointer (x, 0), data.height, data.lineStride, radius, stack);
}
} // namespace

void stackBlurARGB (juce::Image& image, int radius) { stackBlur<4> (image, radius); }

void stackBlurRGB (juce::Image& image, int radius) { stackBlur<3> (image, radius); }

void stackBlurSingleChannel (juce::Image& image, int radius) { stackBlur<1> (image, radius); }
