// PNG files read back through libpng's simplified interface, whatever their colour type.
#include "tests/docs/png_compare.h"

#include <png.h>

namespace docs_pictures {

std::optional<Picture> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 | static_cast<std::uint32_t>(rgb[i + 1]) << 8 |
                                 rgb[i + 2]);
    return picture;
}

std::string Difference(const std::optional<Picture>& kept, const std::optional<Picture>& drawn) {
    if (!drawn) return "was not drawn by the build";
    if (!kept) return "is missing or is no PNG";
    if (kept->width != drawn->width || kept->height != drawn->height)
        return "is " + std::to_string(kept->width) + "x" + std::to_string(kept->height) + ", the build draws " +
               std::to_string(drawn->width) + "x" + std::to_string(drawn->height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < kept->pixels.size(); ++i) differing += kept->pixels[i] != drawn->pixels[i];
    if (differing == 0) return "";
    return "differs from what the build draws in " + std::to_string(differing) + " pixels";
}

}  // namespace docs_pictures
