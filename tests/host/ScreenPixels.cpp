/*
 * Reads rectangles of the X root window into plain 0xRRGGBB arrays and compares them pixel by
 * pixel. grab fills an area row by row from one XGetImage. part copies a sub-rectangle out of an
 * area already grabbed, without asking the server again. countDifferences counts the pixels whose
 * largest channel difference exceeds a tolerance.
 */
#include "ScreenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace
{
// A connection of its own, opened on first use.
Display* display()
{
    // Opened once, under the static's thread-safe initialisation. A failed open stays null for the
    // rest of the process, so grab then returns empty areas.
    static Display* const connection = XOpenDisplay (nullptr);
    return connection;
}

// The largest difference over the three low bytes. For example, 0x102030 against 0x152030 gives 5,
// from the third byte alone.
int channelDistance (std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const int d = std::abs ((int) ((a >> shift) & 0xff) - (int) ((b >> shift) & 0xff));
        largest = d > largest ? d : largest;
    }
    return largest;
}
} // namespace

ScreenArea ScreenArea::grab (int x, int y, int width, int height)
{
    ScreenArea area;
    auto* d = display();
    if (d == nullptr)
        return area;

    XImage* image = XGetImage (d, DefaultRootWindow (d), x, y, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return area;

    area.x = x;
    area.y = y;
    area.width = width;
    area.height = height;
    area.pixels.reserve ((size_t) (width * height));
    // Pixels are stored row-major, and masking keeps only the low 24 bits of each value.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            area.pixels.push_back ((std::uint32_t) XGetPixel (image, column, row) & 0xffffffu);

    XDestroyImage (image);
    return area;
}

ScreenArea ScreenArea::part (int partX, int partY, int partWidth, int partHeight) const
{
    ScreenArea area;
    if (partX < x || partY < y || partX + partWidth > x + width || partY + partHeight > y + height)
        return area;

    area.x = partX;
    area.y = partY;
    area.width = partWidth;
    area.height = partHeight;
    // Rows and columns are counted from this area's own corner. For an area at (10, 20) with width
    // 100, part (15, 25, ...) starts at index 5 * 100 + 5 = 505.
    for (int row = partY - y; row < partY - y + partHeight; ++row)
        for (int column = partX - x; column < partX - x + partWidth; ++column)
            area.pixels.push_back (pixels[(size_t) (row * width + column)]);
    return area;
}

int ScreenArea::countDifferences (const ScreenArea& other, int tolerance) const
{
    if (width != other.width || height != other.height || pixels.size() != other.pixels.size())
        return width * height;

    int count = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (channelDistance (pixels[i], other.pixels[i]) > tolerance)
            ++count;
    return count;
}
