// Reading PNG files back as 0x00RRGGBB pixels and counting where two pictures differ, for the check that the
// README's pictures are what the build draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace docs_pictures {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // row after row
};

// nullopt when the file is missing or is no PNG.
std::optional<Picture> ReadPng(const std::string& path);

// How the picture at `expected` (the one kept in docs/) differs from `drawn`: "" when alike, else one line
// ("is 281x194, the build draws 280x194", "differs from what the build draws in 440 pixels", ...).
std::string Difference(const std::optional<Picture>& kept, const std::optional<Picture>& drawn);

}  // namespace docs_pictures
