/*
 * Decodes embedded image data once per resource address and returns the cached juce::Image on
 * later calls, from a single-threaded singleton deleted at shutdown.
 */
#include "EmbeddedPictures.h"

#include <map>

namespace
{
class EmbeddedPictureCache : public juce::DeletedAtShutdown
{
public:
    ~EmbeddedPictureCache() override { clearSingletonInstance(); }

    juce::Image get (const void* data, int dataSize)
    {
        auto found = pictures.find (data);
        // Later calls with the same address return the stored image whatever their dataSize,
        // including an invalid image from a failed decode.
        if (found == pictures.end())
            found = pictures.emplace (data, juce::ImageFileFormat::loadFrom (data, (size_t) juce::jmax (0, dataSize))).first;

        return found->second;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (EmbeddedPictureCache)

private:
    // Keyed by the resource's address: each embedded picture has its own.
    std::map<const void*, juce::Image> pictures;
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedPictureCache)
} // namespace

juce::Image getEmbeddedPicture (const void* data, int dataSize)
{
    // A null pointer or non-positive size returns an empty image without creating the cache.
    if (data == nullptr || dataSize <= 0)
        return {};

    return EmbeddedPictureCache::getInstance()->get (data, dataSize);
}
