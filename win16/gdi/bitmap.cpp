// Bitmaps of 1, 4 and 32 bits per pixel: CreateBitmap, CreateCompatibleBitmap, and bitmaps made from .bmp
// files (for USER's LoadBitmap), which keep their colour table.
#include <cstring>

#include "win16/gdi/device_context.h"
#include "win16/gdi/dib.h"
#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {

HBITMAP CreateBitmapFromResource(std::span<const std::uint8_t> bmpFile) {
    std::optional<DecodedImage> image = DecodeBmp(bmpFile);
    if (!image || image->width <= 0 || image->height <= 0) return HBITMAP();
    Bitmap bitmap;
    bitmap.width = image->width;
    bitmap.height = image->height;
    // 8- and 24-bit files have no depth of their own here; they become 32-bit bitmaps.
    bitmap.bitsPerPixel = image->bitsPerPixel == 1 || image->bitsPerPixel == 4 ? image->bitsPerPixel : 32;
    if (bitmap.bitsPerPixel != 32) bitmap.palette = std::move(image->palette);
    bitmap.pixels = std::move(image->pixels);
    return AddBitmap(std::move(bitmap));
}

}  // namespace win16::gdi

using namespace win16::gdi;

// lpvBits holds rows padded to 16 bits, most significant bit (or nibble) first, as the classic call took
// them; 1-bit pixels are black (0) and white (1), 4-bit ones index the 16-colour palette, 32-bit ones are
// 0x00RRGGBB. Other depths and multiple planes are refused.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cbPlanes, UINT cbBits, const void* lpvBits) {
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 0x7FFF || nHeight > 0x7FFF || cbPlanes != 1) return HBITMAP();
    if (cbBits != 1 && cbBits != 4 && cbBits != 32) return HBITMAP();
    Bitmap bitmap;
    bitmap.width = nWidth;
    bitmap.height = nHeight;
    bitmap.bitsPerPixel = cbBits;
    if (cbBits == 1) bitmap.palette = {0x000000, 0xFFFFFF};
    if (cbBits == 4) bitmap.palette = VgaPalette();
    bitmap.pixels.assign(static_cast<std::size_t>(nWidth) * nHeight, 0);
    if (lpvBits) {
        const auto* bytes = static_cast<const std::uint8_t*>(lpvBits);
        std::size_t stride = static_cast<std::size_t>((nWidth * static_cast<int>(cbBits) + 15) / 16 * 2);
        for (int y = 0; y < nHeight; ++y) {
            const std::uint8_t* row = bytes + stride * y;
            std::uint32_t* out = bitmap.pixels.data() + static_cast<std::size_t>(y) * nWidth;
            for (int x = 0; x < nWidth; ++x) {
                if (cbBits == 1)
                    out[x] = bitmap.palette[(row[x / 8] >> (7 - x % 8)) & 1];
                else if (cbBits == 4)
                    out[x] = bitmap.palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                else {
                    std::uint32_t v;
                    std::memcpy(&v, row + 4 * x, 4);
                    out[x] = v & 0xFFFFFF;
                }
            }
        }
    }
    return AddBitmap(std::move(bitmap));
}

// Compatible with the screen: 32 bits. With a memory DC: the depth and colour table of its bitmap (so the
// fresh DC's monochrome bitmap gives a monochrome one, as classic).
HBITMAP CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return HBITMAP();
    const Bitmap* selected = dc->memory ? LookupBitmap(dc->bitmap) : nullptr;
    if (!selected || selected->bitsPerPixel == 32) return CreateBitmap(nWidth, nHeight, 1, 32, nullptr);
    HBITMAP h = CreateBitmap(nWidth, nHeight, 1, selected->bitsPerPixel, nullptr);
    if (Bitmap* made = LookupBitmap(h)) {
        made->palette = selected->palette;
        made->Quantize({0, 0, made->width, made->height});
    }
    return h;
}
