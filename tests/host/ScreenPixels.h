#pragma once

#include <cstdint>
#include <vector>

// A rectangle of the screen's pixels as 0xRRGGBB values, read from the X server's
// root window: what the user sees, whichever window drew it.
struct ScreenArea
{
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    static ScreenArea grab (int x, int y, int width, int height);

    // The part of this area at the given screen rectangle (which must lie inside it).
    ScreenArea part (int x, int y, int width, int height) const;

    // How many pixels differ from the other area's by more than the tolerance in
    // any colour channel (areas of different sizes differ everywhere).
    int countDifferences (const ScreenArea& other, int tolerance = 8) const;
};
