// PNG files read back through libpng's simplified interface.
#include "tests/support/win16/gdi/png_reader.h"

#include <png.h>

namespace test_support {

// Decodes a whole PNG file into memory and packs each pixel into one integer, giving nullopt when
// either libpng step fails.
std::optional<Picture> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Set before PNG_IMAGE_SIZE, which computes the buffer size from the format; libpng converts
    // other colour types to it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.reserve(rgb.size() / 3);
    // Three bytes make one pixel: 0x12, 0x34, 0x56 become 0x00123456.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back(static_cast<std::uint32_t>(rgb[i]) << 16 |
                                 static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2]);
    return picture;
}

}  // namespace test_support
