// GDI's handle table: bitmaps, brushes, pens and fonts behind HGDIOBJ, and the stock objects.
// Internal to win16/gdi; the public API is gdi.h.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/gdi/gdi.h"

namespace win16::gdi {

// Pixels are 0x00RRGGBB as on the screen; COLORREF is 0x00BBGGRR.
constexpr std::uint32_t ToPixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}
constexpr COLORREF ToColorRef(std::uint32_t p) {
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

// A bitmap is always held expanded to 32-bit pixels, so that blitting one (the sprites' SRCINVERT) is a
// plain row XOR. A 1- or 4-bit bitmap keeps its colour table; whatever is drawn into it is brought back to
// the nearest colour of that table, so it never holds a colour its depth could not.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint32_t> pixels;  // width * height, row after row

    std::uint32_t Nearest(std::uint32_t pixel) const;
    // Brings the rectangle (already within the bitmap) back to the colour table; nothing for 32 bits.
    void Quantize(const backend::Rect& r);
};

struct Brush {
    bool hollow = false;
    std::uint32_t pixel = 0;
};

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    std::uint32_t pixel = 0;
};

// A logical font: the size asked for; font.cpp maps it to the one dialog face.
struct Font {
    int height = 0;  // CreateFont's nHeight: < 0 character height, > 0 cell height, 0 default
    bool bold = false;
};

enum class ObjectKind : std::uint8_t { Bitmap, Brush, Pen, Font };

// Lookups return null for a handle that is not (or no longer) an object of that kind. Pointers stay valid
// until the object is deleted.
Bitmap* LookupBitmap(HGDIOBJ h);
Brush* LookupBrush(HGDIOBJ h);
Pen* LookupPen(HGDIOBJ h);
Font* LookupFont(HGDIOBJ h);
bool LookupKind(HGDIOBJ h, ObjectKind& kind);

HGDIOBJ AddBitmap(Bitmap bitmap);
HGDIOBJ AddBrush(Brush brush);
HGDIOBJ AddPen(Pen pen);
HGDIOBJ AddFont(Font font);

// Device contexts count their selections so that an object selected somewhere is not deleted under them.
void RetainSelection(HGDIOBJ h);
void ReleaseSelection(HGDIOBJ h);

// The 1x1 monochrome bitmap that a fresh memory DC has selected.
HBITMAP DefaultBitmap();

// The classic 16-colour palette, for 4-bit bitmaps made without a colour table.
const std::vector<std::uint32_t>& VgaPalette();

}  // namespace win16::gdi
