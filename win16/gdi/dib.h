// Decoding of the standard .bmp and .ico files that BITMAP and ICON resources carry, and PNG output of
// 32-bit pixels. Used by GDI (LoadBitmap, LoadIcon), the headless backend's screenshots and the art tools.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace win16::gdi {

// A decoded image, top row first. `indices` and `palette` are kept for paletted images (1 and 4 bits per
// pixel), since a monochrome bitmap's colour table decides what SRCINVERT does with it; `pixels` is the
// expansion to 0x00RRGGBB. `mask` is an icon's AND mask, one byte per pixel, 1 where the icon is transparent;
// it is empty for bitmaps.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> mask;
};

// A Windows .bmp (BITMAPFILEHEADER + BITMAPINFOHEADER or BITMAPCOREHEADER; 1, 4, 8 and 24 bits per pixel,
// uncompressed, bottom-up or top-down). nullopt for anything malformed or truncated.
std::optional<DecodedImage> DecodeBmp(std::span<const std::uint8_t> file);

// A Windows .ico: the first image of the directory (1, 4 or 8 bits per pixel with its AND mask).
std::optional<DecodedImage> DecodeIco(std::span<const std::uint8_t> file);

// Writes 0x00RRGGBB pixels (rows `pitch` pixels apart) as an 8-bit RGB PNG. false on any I/O failure.
bool WritePng(const char* path, const std::uint32_t* pixels, int width, int height, int pitch);

// The same, each row of 0x00RRGGBB pixels given by `rowOf(y, row)` in turn (a picture that is not held whole).
bool WritePngRows(const char* path, int width, int height, const std::function<void(int, std::uint32_t*)>& rowOf);

// The same as an 8-bit RGBA PNG: fully transparent where `transparent` (one byte per pixel, laid out as
// `pixels`, such as an icon's AND mask) is non-zero, opaque elsewhere.
bool WritePngWithMask(const char* path, const std::uint32_t* pixels, const std::uint8_t* transparent, int width,
                      int height, int pitch);

}  // namespace win16::gdi
