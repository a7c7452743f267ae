// Icons as enlarged PNG files.
#include "tools/art/art_icon_png.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/art/art_catalogue.h"
#include "tools/art/art_encode.h"
#include "win16/gdi/dib.h"

namespace larko::art {

// Writes one icon as an enlarged PNG by repeating each decoded pixel in a square block. The id and
// the size are checked before any file is read, and the first failure leaves its message in the
// error.
bool WriteIconPng(const std::string& gridDir, int iconId, int size, const std::string& pngPath, std::string& error) {
    const auto catalogue = Catalogue();
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const ArtEntry& e) { return e.kind == ArtKind::Icon && e.id == iconId; });
    if (entry == catalogue.end()) {
        error = std::to_string(iconId) + " is not one of the icons";
        return false;
    }
    // The first test also turns away 0 and negative multiples such as -64, which would pass the
    // remainder test.
    if (size < kIconSize || size % kIconSize != 0) {
        error = "an icon's side is a whole multiple of " + std::to_string(kIconSize) + ", not " + std::to_string(size);
        return false;
    }
    const auto icon = LoadAsTheProgramDoes(*entry, gridDir, error);
    if (!icon) return false;

    // Exact, thanks to the check above: a side of 96 gives a scale of 3.
    const int scale = size / icon->width;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    std::vector<std::uint8_t> transparent(pixels.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division picks the source pixel: at scale 3, columns 6 to 8 all read icon
            // column 2. Colour and mask use the same position, so the edges of the transparency
            // stay aligned with the picture.
            const std::size_t from = static_cast<std::size_t>(y / scale) * icon->width + x / scale;
            const std::size_t to = static_cast<std::size_t>(y) * size + x;
            pixels[to] = icon->pixels[from];
            transparent[to] = icon->mask[from];
        }
    }
    if (win16::gdi::WritePngWithMask(pngPath.c_str(), pixels.data(), transparent.data(), size, size, size)) return true;
    error = pngPath + ": cannot write the PNG";
    return false;
}

}  // namespace larko::art
