// Where two pictures differ, counted in pixels.
#include "tests/docs/png_compare.h"

namespace docs_pictures {

// Rules out an absent picture and then unequal sizes before it counts, and answers with a phrase
// that Check prints after the file name, or with an empty string when the two pictures are alike.
std::string Difference(const std::optional<Picture>& kept, const std::optional<Picture>& drawn) {
    if (!drawn) return "was not drawn by the build";
    if (!kept) return "is missing or is no PNG";
    if (kept->width != drawn->width || kept->height != drawn->height)
        return "is " + std::to_string(kept->width) + "x" + std::to_string(kept->height) + ", the build draws " +
               std::to_string(drawn->width) + "x" + std::to_string(drawn->height);
    std::size_t differing = 0;
    // The size test above lets one index serve both pixel arrays.
    for (std::size_t i = 0; i < kept->pixels.size(); ++i) differing += kept->pixels[i] != drawn->pixels[i];
    if (differing == 0) return "";
    return "differs from what the build draws in " + std::to_string(differing) + " pixels";
}

}  // namespace docs_pictures
