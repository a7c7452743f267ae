// PNG files read back through libpng as 0x00RRGGBB pixels, whatever their colour type: what tests compare
// the program's PNG output with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row after row
};

// nullopt when the file is missing or is no PNG.
std::optional<Picture> ReadPng(const std::string& path);

}  // namespace test_support
