/*
 * Draws a rounded rectangle into a transparent padded image and blurs it. Each result is kept in a
 * map owned by a singleton that JUCE deletes at shutdown, keyed by size, corner size, radius and
 * colour. drawSoftShadow grows the area by the spread, fetches or builds the matching image, and
 * places it so the padding lands outside the area.
 */
#include "SoftShadow.h"

#include "StackBlur.h"

#include <map>
#include <tuple>

namespace
{
// Example: radius 8 gives a 22-pixel margin, and radius 0 the minimum of 6.
int shadowMargin (int radius) { return juce::jmax (2 * radius + 6, 6); }

struct ShadowKey
{
    int width, height, cornerCode, radius, colour;

    bool operator< (const ShadowKey& other) const
    {
        return std::tie (width, height, cornerCode, radius, colour)
             < std::tie (other.width, other.height, other.cornerCode, other.radius, other.colour);
    }
};

// Entries are never removed while JUCE runs: the editor's fixed panels give only a
// handful of keys. JUCE's shutdown releases the images before static destruction.
class ShadowImageCache : public juce::DeletedAtShutdown
{
public:
    // Clears the singleton pointer so no later access finds the deleted cache.
    ~ShadowImageCache() override { clearSingletonInstance(); }

    std::map<ShadowKey, juce::Image> images;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ShadowImageCache)
};

JUCE_IMPLEMENT_SINGLETON (ShadowImageCache)

std::map<ShadowKey, juce::Image>& shadowCache() { return ShadowImageCache::getInstance()->images; }
} // namespace

juce::Image makeShadowImage (int width, int height, float cornerSize, juce::Colour colour, int radius)
{
    const auto w = juce::jmax (width, 1);
    const auto h = juce::jmax (height, 1);
    const auto pad = shadowMargin (radius);

    juce::Image image (juce::Image::ARGB, w + 2 * pad, h + 2 * pad, true);

    {
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillRoundedRectangle ((float) pad, (float) pad, (float) w, (float) h, cornerSize);
    }

    // Radius 0 or less leaves the shape unblurred; larger radii are clamped to the blur's range.
    if (image.isValid() && radius > 0)
        stackBlurARGB (image, juce::jlimit (2, 254, radius));

    return image;
}

const juce::Image& getCachedShadowImage (int width, int height, float cornerSize, juce::Colour colour, int radius)
{
    // Corner size is keyed in rounded hundredths, so 3.0 and 3.004 share an image. Radius is
    // raised to 2, as drawSoftShadow assumes for its padding.
    const ShadowKey key { juce::jmax (width, 1), juce::jmax (height, 1), juce::roundToInt (cornerSize * 100.0f),
                          juce::jmax (radius, 2), (int) colour.getARGB() };

    auto& cache = shadowCache();
    auto found = cache.find (key);

    // A std::map keeps existing entries in place on insert, so references handed out earlier stay
    // valid.
    if (found == cache.end())
        found = cache.emplace (key, makeShadowImage (key.width, key.height, cornerSize, colour, key.radius)).first;

    return found->second;
}

size_t getNumCachedShadowImages() { return shadowCache().size(); }

void drawSoftShadow (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, juce::Colour colour,
                     int radius, float spread, float offsetY)
{
    if (colour.getAlpha() == 0)
        return;

    const auto pad = shadowMargin (juce::jmax (radius, 2));
    const auto sw = juce::roundToInt (juce::jmax (area.getWidth() + 2.0f * spread, 0.0f));
    const auto sh = juce::roundToInt (juce::jmax (area.getHeight() + 2.0f * spread, 0.0f));

    const auto& image = getCachedShadowImage (juce::jmax (sw, 1), juce::jmax (sh, 1), cornerSize, colour, radius);

    // Example: an area at x 10 with spread 4 and radius 8 draws from x 10 - 4 - 22 = -16.
    const auto x = juce::roundToInt (area.getX() - spread) - pad;
    const auto y = juce::roundToInt (area.getY() - spread + offsetY) - pad;

    if (image.isValid())
        g.drawImageAt (image, x, y, true);
}
