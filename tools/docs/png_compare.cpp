// Where two pictures differ, counted in pixels.
#include "tools/docs/png_compare.h"

namespace docs_pictures {

namespace {

// A template because Picture and Animation are separate types that both have a width and a height.
template <class Image>
std::string SizeDifference(const Image& kept, const Image& drawn) {
    if (kept.width == drawn.width && kept.height == drawn.height) return "";
    return "is " + std::to_string(kept.width) + "x" + std::to_string(kept.height) + ", the build draws " +
           std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
}

// Runs over the length of `kept` and reads `drawn` at the same places, so `drawn` must be at least
// as long; the callers compare width and height first. Each comparison adds 0 or 1, and all 32
// bits of a pixel count.
std::size_t DifferingPixels(const std::vector<std::uint32_t>& kept, const std::vector<std::uint32_t>& drawn) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) differing += kept[i] != drawn[i];
    return differing;
}

}  // namespace

std::string Difference(const std::optional<Picture>& kept, const std::optional<Picture>& drawn) {
    // Tested before `kept`, so when both are absent the message names the build's failure to draw.
    if (!drawn) return "was not drawn by the build";
    if (!kept) return "is missing or is no PNG";
    if (std::string size = SizeDifference(*kept, *drawn); !size.empty()) return size;
    const std::size_t differing = DifferingPixels(kept->pixels, drawn->pixels);
    if (differing == 0) return "";
    return "differs from what the build draws in " + std::to_string(differing) + " pixels";
}

std::string Difference(const std::optional<Animation>& kept, const std::optional<Animation>& drawn) {
    if (!drawn) return "was not drawn by the build";
    if (!kept) return "is missing or is no APNG of the build's kind";
    if (std::string size = SizeDifference(*kept, *drawn); !size.empty()) return size;
    // Must come before the loop, which uses the frame count of `kept` to index both animations.
    if (kept->frames.size() != drawn->frames.size())
        return "has " + std::to_string(kept->frames.size()) + " frames, the build draws " +
               std::to_string(drawn->frames.size());
    for (std::size_t i = 0; i < kept->frames.size(); ++i) {
        const AnimationFrame &k = kept->frames[i], &d = drawn->frames[i];
        // Frames are numbered from 1 in the messages: index 0 reads "frame 1".
        const std::string frame = "frame " + std::to_string(i + 1);
        if (const std::size_t differing = DifferingPixels(k.pixels, d.pixels); differing != 0)
            return frame + " differs from what the build draws in " + std::to_string(differing) + " pixels";
        // Reached only when the pixels agree, so a frame that differs in both is reported for its
        // pixels alone.
        if (k.delayMs != d.delayMs)
            return frame + " shows for " + std::to_string(k.delayMs) + " ms, the build's for " +
                   std::to_string(d.delayMs) + " ms";
    }
    return "";
}

}  // namespace docs_pictures
