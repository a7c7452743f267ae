// BitBlt: a source rectangle combined into a destination by a raster operation, clipped to the source's
// bounds and to the destination's clip and bounds.
#include <vector>

#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/raster_ops.h"

using namespace win16::gdi;
using win16::backend::Rect;

// Works in surface coordinates: the DCs' offsets go into the rectangles first, and the canvas then
// applies the clip. FALSE comes back only when a DC the operation needs cannot be opened; a blit
// clipped away to nothing still returns TRUE.
BOOL BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc, int nXSrc, int nYSrc,
            DWORD dwRop) {
    std::optional<Canvas> dest = Canvas::Open(hdcDest);
    if (!dest) return FALSE;
    if (nWidth <= 0 || nHeight <= 0) return TRUE;
    const std::uint32_t pattern = PatternOf(dest->Dc());
    Rect target{nXDest + dest->OffsetX(), nYDest + dest->OffsetY(), 0, 0};
    target.right = target.left + nWidth;
    target.bottom = target.top + nHeight;

    // hdcSrc is not looked up on this path, so an operation without a source works with a null
    // source handle.
    if (!RopUsesSource(dwRop)) {
        WithRop(dwRop, [&](auto op) {
            auto draw = [&](const Rect& r) {
                for (int y = r.top; y < r.bottom; ++y)
                    RopRow(dest->At(r.left, y), nullptr, r.right - r.left, pattern, op);
            };
            if (ZeroOverZero(op, pattern))
                dest->PaintZeroOverZero(target, draw);
            else
                dest->Paint(target, draw);
        });
        return TRUE;
    }

    std::optional<Canvas> source = Canvas::Open(hdcSrc);
    if (!source) return FALSE;
    // Source pixel (x + shiftX, y + shiftY) goes to destination pixel (x, y).
    const int shiftX = nXSrc + source->OffsetX() - target.left;
    const int shiftY = nYSrc + source->OffsetY() - target.top;
    // The target is moved into the source, cut to its bounds and moved back. With zero offsets, 50
    // pixels from source x -10 to destination x 100 give shiftX -110 and source columns -10 to 40;
    // a source 32 wide leaves 0 to 32, so only 110 to 142 is drawn and the rest of the destination
    // stays as it was.
    Rect readable = Intersect(Offset(target, shiftX, shiftY), Rect{0, 0, source->Width(), source->Height()});
    if (readable.empty()) return TRUE;
    target = Offset(readable, -shiftX, -shiftY);

    // The screen's rows are read out first: it is held in tiles, and within one surface overlapping
    // rectangles must read what was there before.
    std::vector<std::uint32_t> copy;
    const int copyWidth = readable.right - readable.left;
    if (source->OnScreen()) {
        copy.resize(static_cast<std::size_t>(copyWidth) * (readable.bottom - readable.top));
        for (int y = readable.top; y < readable.bottom; ++y)
            source->ReadRow(y, readable.left, readable.right,
                            copy.data() + static_cast<std::ptrdiff_t>(y - readable.top) * copyWidth);
    } else if (!dest->OnScreen() && source->At(0, 0) == dest->At(0, 0)) {
        // Two DCs share a bitmap when their first pixels have the same address. OnScreen is tested
        // first because At on a screen canvas needs an open tile, and none is open here.
        copy.resize(static_cast<std::size_t>(copyWidth) * (readable.bottom - readable.top));
        for (int y = readable.top; y < readable.bottom; ++y) {
            const std::uint32_t* row = source->At(readable.left, y);
            std::copy(row, row + copyWidth, copy.begin() + static_cast<std::ptrdiff_t>(y - readable.top) * copyWidth);
        }
    }
    auto sourceAt = [&](int x, int y) -> const std::uint32_t* {
        // Takes source coordinates. An empty copy means that none was made, since readable has at
        // least one pixel by now.
        if (copy.empty()) return source->At(x, y);
        return copy.data() + static_cast<std::ptrdiff_t>(y - readable.top) * copyWidth + (x - readable.left);
    };

    WithRop(dwRop, [&](auto op) {
        auto draw = [&](const Rect& r) {
            for (int y = r.top; y < r.bottom; ++y)
                RopRow(dest->At(r.left, y), sourceAt(r.left + shiftX, y + shiftY), r.right - r.left, pattern, op);
        };
        if (ZeroOverZero(op, pattern))
            dest->PaintZeroOverZero(target, draw);
        else
            dest->Paint(target, draw);
    });
    return TRUE;
}
