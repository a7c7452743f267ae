// PNG output of 32-bit pixels: the screen for screenshots and the art's contact sheet, icons with their
// transparency for the desktop.
#include <png.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "win16/gdi/dib.h"

namespace win16::gdi {
namespace {

// Writes `height` rows of `channels` bytes per pixel (3: RGB, 4: RGBA), each filled by `fillRow`.
bool WriteRows(const char* path, int width, int height, int channels,
               const std::function<void(int y, png_byte* row)>& fillRow) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "wb"), &std::fclose);
    if (!file) return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0;
}

void PutRgb(std::uint32_t pixel, png_byte* out) {
    out[0] = static_cast<png_byte>((pixel >> 16) & 0xFF);
    out[1] = static_cast<png_byte>((pixel >> 8) & 0xFF);
    out[2] = static_cast<png_byte>(pixel & 0xFF);
}

}  // namespace

bool WritePng(const char* path, const std::uint32_t* pixels, int width, int height, int pitch) {
    if (!path || !pixels || width <= 0 || height <= 0 || pitch < width) return false;
    return WriteRows(path, width, height, 3, [&](int y, png_byte* row) {
        const std::uint32_t* src = pixels + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) PutRgb(src[x], row + x * 3);
    });
}

bool WritePngWithMask(const char* path, const std::uint32_t* pixels, const std::uint8_t* transparent, int width,
                      int height, int pitch) {
    if (!path || !pixels || !transparent || width <= 0 || height <= 0 || pitch < width) return false;
    return WriteRows(path, width, height, 4, [&](int y, png_byte* row) {
        const std::size_t at = static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            PutRgb(pixels[at + x], row + x * 4);
            row[x * 4 + 3] = transparent[at + x] ? 0 : 0xFF;
        }
    });
}

}  // namespace win16::gdi
