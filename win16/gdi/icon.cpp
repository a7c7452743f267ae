// Icons: LoadIcon from the module's .ico resources or the built-in system icons, DrawIcon through the AND
// mask, DestroyIcon.
#include <memory>
#include <vector>

#include "win16/gdi/device_context.h"
#include "win16/gdi/dib.h"
#include "win16/gdi/system_icons.h"
#include "win16/kernel/resource.h"
#include "win16/user/user.h"

using win16::backend::Rect;

namespace win16::gdi {
namespace {

// Held as the two words DrawIcon combines per pixel: destination = (destination AND andMask) XOR image.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> andMask;   // 0xFFFFFF where transparent, 0 where opaque
    std::vector<std::uint32_t> image;
    bool system = false;
};

std::vector<std::unique_ptr<Icon>>& Table() {
    // Starts with one empty slot, so handle 0 finds nothing. Icons are held by pointer and keep
    // their address when the vector grows.
    static std::vector<std::unique_ptr<Icon>> table(1);
    return table;
}

Icon* Lookup(HICON h) {
    auto& table = Table();
    return h.value < table.size() ? table[h.value].get() : nullptr;
}

HICON Add(std::unique_ptr<Icon> icon) {
    auto& table = Table();
    // The lowest free slot is taken, so the number of a destroyed icon comes back for a new one.
    std::size_t index = 1;
    while (index < table.size() && table[index]) ++index;
    if (index >= 0x10000) return HICON();
    if (index == table.size()) table.emplace_back();
    table[index] = std::move(icon);
    return HICON(static_cast<std::uint16_t>(index));
}

std::unique_ptr<Icon> FromImage(const DecodedImage& image) {
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // A negative size makes count meaningless, but the sign tests reject it before count is used.
    // The size test lets DrawIcon index image without checking.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != count) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->width = image.width;
    icon->height = image.height;
    icon->image = image.pixels;
    icon->andMask.resize(count);
    // A pixel beyond the end of a short mask counts as opaque.
    for (std::size_t i = 0; i < count; ++i)
        icon->andMask[i] = i < image.mask.size() && image.mask[i] ? 0xFFFFFFu : 0u;
    return icon;
}

HICON SystemIcon(UINT id) {
    // Each system icon is made once and its handle repeated afterwards. The remembered handles
    // stay good because DestroyIcon leaves system icons in the table.
    static std::vector<std::pair<UINT, HICON>> made;
    for (auto [madeId, h] : made)
        if (madeId == id) return h;
    std::optional<DecodedImage> image = SystemIconImage(id);
    if (!image) return HICON();
    auto icon = FromImage(*image);
    icon->system = true;
    HICON h = Add(std::move(icon));
    made.emplace_back(id, h);
    return h;
}

}  // namespace

HICON CreateIconFromResource(std::span<const std::uint8_t> icoFile) {
    std::optional<DecodedImage> image = DecodeIco(icoFile);
    if (!image) return HICON();
    auto icon = FromImage(*image);
    return icon ? Add(std::move(icon)) : HICON();
}

}  // namespace win16::gdi

using namespace win16::gdi;

HICON LoadIcon(HINSTANCE hinst, UINT idIcon) {
    if (!hinst) return SystemIcon(idIcon);
    // Nothing is remembered here: each successful call adds another icon, which holds its slot
    // until DestroyIcon.
    return CreateIconFromResource(win16::FindIconResource(idIcon));
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hicon) {
    const Icon* icon = Lookup(hicon);
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!icon || !canvas) return FALSE;
    const int left = x + canvas->OffsetX(), top = y + canvas->OffsetY();
    canvas->Paint(Rect{left, top, left + icon->width, top + icon->height}, [&](const Rect& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            std::uint32_t* row = canvas->Row(py);
            // Makes base + px the pixel's index in the icon. With width 32 and left 100, the third
            // row has base 2 * 32 - 100 = -36, and px 100 gives 64. It can be negative, hence the
            // signed type.
            const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(py - top) * icon->width - left;
            // Mask 0 clears the screen pixel so that the image replaces it. Mask 0xFFFFFF keeps
            // it, and image bits then invert it; image 0 leaves it as it was.
            for (int px = r.left; px < r.right; ++px)
                row[px] = (row[px] & icon->andMask[base + px]) ^ icon->image[base + px];
        }
    });
    return TRUE;
}

// The shared system icons outlive every DestroyIcon.
BOOL DestroyIcon(HICON hicon) {
    Icon* icon = Lookup(hicon);
    if (!icon) return FALSE;
    // A system icon is kept, yet the call still reports success.
    if (!icon->system) Table()[hicon.value].reset();
    return TRUE;
}
