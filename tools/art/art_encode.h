// Writing pictures as the standard files the resource script names: 1-bit .bmp sprites, 4-bit .ico icons;
// and reading them back as the program does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/art_catalogue.h"
#include "win16/gdi/dib.h"

namespace larko::art {

// BITMAPFILEHEADER + BITMAPINFOHEADER, 1 bit per pixel, colour table black then white, bottom-up rows
// padded to 32 bits.
std::vector<std::uint8_t> EncodeSpriteBmp(const Picture& sprite);

// ICONDIR + one ICONDIRENTRY + BITMAPINFOHEADER (height doubled), the VGA palette, the 4-bit colour
// bitmap and the 1-bit AND mask, both bottom-up with rows padded to 32 bits.
std::vector<std::uint8_t> EncodeIconIco(const Picture& icon);

// The entry's resource file: a .bmp for a sprite, an .ico for an icon.
std::vector<std::uint8_t> EncodeFile(const ArtEntry& entry, const Picture& picture);

// What the program loads: the entry's grid encoded to its resource file and decoded again by the
// platform's decoders. nullopt with `error` when the grid is bad or the file does not decode.
std::optional<win16::gdi::DecodedImage> LoadAsTheProgramDoes(const ArtEntry& entry, const std::string& gridDir,
                                                             std::string& error);

}  // namespace larko::art
