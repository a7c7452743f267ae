// An image drawn through its AND mask in one pass: the drawing behind USER's DrawIcon.
#include "win16/gdi/device_context.h"

using win16::backend::Rect;

namespace win16::gdi {

// Combines each destination pixel as (destination AND mask) XOR image, in the one pass that Paint
// runs over the rectangle. A mask pixel of 0xFFFFFF with image 0 leaves the destination's colour,
// and mask 0 puts the image pixel there.
BOOL DrawMaskedImage(HDC hdc, int x, int y, int width, int height, std::span<const std::uint32_t> andMask,
                     std::span<const std::uint32_t> image) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas || width <= 0 || height <= 0 || andMask.size() != count || image.size() != count) return FALSE;
    const int left = x + canvas->OffsetX(), top = y + canvas->OffsetY();
    canvas->Paint(Rect{left, top, left + width, top + height}, [&](const Rect& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            std::uint32_t* row = canvas->At(r.left, py);
            // Turns surface coordinates into an index of the two spans: with left 10, top 5 and
            // width 32, row 6 gives base 22, so px 10 reads element 32. On the first row base may
            // be negative, hence the signed type.
            const std::ptrdiff_t base = static_cast<std::ptrdiff_t>(py - top) * width - left;
            for (int px = r.left; px < r.right; ++px)
                row[px - r.left] = (row[px - r.left] & andMask[base + px]) ^ image[base + px];
        }
    });
    return TRUE;
}

}  // namespace win16::gdi
