// Icons: LoadIcon from the module's .ico resources or the built-in system icons, DrawIcon through the AND
// mask, DestroyIcon.
#include "win16/user/icon.h"

#include <memory>
#include <vector>

#include "win16/gdi/dib.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/resource.h"
#include "win16/user/system_icons.h"
#include "win16/user/user.h"

namespace win16 {
namespace {

// Held as the two words DrawIcon combines per pixel: destination = (destination AND andMask) XOR image.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> andMask;  // 0xFFFFFF where transparent, 0 where opaque
    std::vector<std::uint32_t> image;
    bool shared = false;  // LoadIcon's: outlives DestroyIcon
};

std::vector<std::unique_ptr<Icon>>& Table() {
    static std::vector<std::unique_ptr<Icon>> table(1);
    return table;
}

Icon* Lookup(HICON h) {
    auto& table = Table();
    return h.value < table.size() ? table[h.value].get() : nullptr;
}

HICON Add(std::unique_ptr<Icon> icon) {
    auto& table = Table();
    std::size_t index = 1;
    while (index < table.size() && table[index]) ++index;
    if (index >= 0x10000) return HICON();
    if (index == table.size()) table.emplace_back();
    table[index] = std::move(icon);
    return HICON(static_cast<std::uint16_t>(index));
}

std::unique_ptr<Icon> FromImage(const gdi::DecodedImage& image) {
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != count) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->width = image.width;
    icon->height = image.height;
    icon->image = image.pixels;
    icon->andMask.resize(count);
    for (std::size_t i = 0; i < count; ++i) icon->andMask[i] = i < image.mask.size() && image.mask[i] ? 0xFFFFFFu : 0u;
    return icon;
}

// What LoadIcon gives is a shared resource, as on the classic platform: loaded once for its module (or the
// system) and id, the same handle for every later load, left alone by DestroyIcon. An icon static loads its
// icon each time its dialog opens and never frees it, so a prompt opened again and again costs nothing more.
HICON SharedIcon(bool system, UINT id) {
    static std::vector<std::pair<UINT, HICON>> loaded[2];
    auto& made = loaded[system ? 1 : 0];
    for (auto [madeId, h] : made)
        if (madeId == id) return h;
    std::optional<gdi::DecodedImage> image = system ? SystemIconImage(id) : gdi::DecodeIco(FindIconResource(id));
    if (!image) return HICON();
    auto icon = FromImage(*image);
    if (!icon) return HICON();
    icon->shared = true;
    HICON h = Add(std::move(icon));
    if (h) made.emplace_back(id, h);
    return h;
}

}  // namespace

HICON CreateIconFromIco(std::span<const std::uint8_t> icoFile) {
    std::optional<gdi::DecodedImage> image = gdi::DecodeIco(icoFile);
    if (!image) return HICON();
    auto icon = FromImage(*image);
    return icon ? Add(std::move(icon)) : HICON();
}

}  // namespace win16

using namespace win16;

HICON LoadIcon(HINSTANCE hinst, UINT idIcon) { return SharedIcon(!hinst, idIcon); }

BOOL DrawIcon(HDC hdc, int x, int y, HICON hicon) {
    const Icon* icon = Lookup(hicon);
    if (!icon) return FALSE;
    return gdi::DrawMaskedImage(hdc, x, y, icon->width, icon->height, icon->andMask, icon->image);
}

// The shared icons that LoadIcon gives outlive every DestroyIcon.
BOOL DestroyIcon(HICON hicon) {
    Icon* icon = Lookup(hicon);
    if (!icon) return FALSE;
    if (!icon->shared) Table()[hicon.value].reset();
    return TRUE;
}
