// Writing pictures as the standard files the resource script names: 1-bit .bmp sprites, 4-bit .ico icons.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/art_catalogue.h"

namespace larko::art {

// BITMAPFILEHEADER + BITMAPINFOHEADER, 1 bit per pixel, colour table black then white, bottom-up rows
// padded to 32 bits.
std::vector<std::uint8_t> EncodeSpriteBmp(const Picture& sprite);

// ICONDIR + one ICONDIRENTRY + BITMAPINFOHEADER (height doubled), the VGA palette, the 4-bit colour
// bitmap and the 1-bit AND mask, both bottom-up with rows padded to 32 bits.
std::vector<std::uint8_t> EncodeIconIco(const Picture& icon);

}  // namespace larko::art
