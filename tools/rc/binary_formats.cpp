// Light checks of .bmp and .ico files.
#include "tools/rc/binary_formats.h"

namespace rc {

namespace {

constexpr std::size_t kBitmapHeadersSize = 14 + 12;  // file header and the smallest (core) info header
constexpr std::size_t kIconDirectorySize = 6 + 16;  // directory header and one entry

}  // namespace

std::optional<std::string> bitmapFileProblem(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return "not a .bmp file (no \"BM\" signature)";
    if (bytes.size() < kBitmapHeadersSize) return "truncated .bmp file";
    return std::nullopt;
}

std::optional<std::string> iconFileProblem(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 1 || bytes[3] != 0)
        return "not an .ico file (no icon directory header)";
    if (bytes.size() < kIconDirectorySize) return "truncated .ico file";
    if (bytes[4] == 0 && bytes[5] == 0) return ".ico file holds no image";
    return std::nullopt;
}

}  // namespace rc
