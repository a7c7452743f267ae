// Light checks that a BITMAP names a .bmp file and an ICON an .ico file, so a wrong file fails the build.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// nullopt when the bytes look right, else why not.
std::optional<std::string> bitmapFileProblem(const std::vector<std::uint8_t>& bytes);
std::optional<std::string> iconFileProblem(const std::vector<std::uint8_t>& bytes);

}  // namespace rc
