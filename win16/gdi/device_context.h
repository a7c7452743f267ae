// Device contexts inside GDI: the DC record, and the Canvas through which every drawing call reaches pixels
// (the screen framebuffer or a memory DC's bitmap), clipped, and reports what it changed.
// Internal to win16/gdi; the public API is gdi.h.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/undrawn_tiles.h"

namespace win16::gdi {

struct Bitmap;

struct DeviceContext {
    bool memory = false;
    // Screen DCs: the screen point of logical (0, 0) and the visible screen rectangles (disjoint). Memory
    // DCs: origin (0, 0) and one rectangle, the selected bitmap's bounds.
    POINT origin;
    std::vector<backend::Rect> clip;
    HBITMAP bitmap;  // memory DCs only
    HBRUSH brush;
    HPEN pen;
    HFONT font;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position;  // MoveTo / LineTo
};

DeviceContext* LookupDC(HDC hdc);

// The pattern that PatBlt and the pattern raster operations paint: the selected brush's colour (a hollow
// brush paints black).
std::uint32_t PatternOf(const DeviceContext& dc);

constexpr backend::Rect Intersect(const backend::Rect& a, const backend::Rect& b) {
    return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
            a.bottom < b.bottom ? a.bottom : b.bottom};
}

// One drawing operation's view of a DC's pixels: opened at the start of each call (the screen's pixels may
// move between calls), given surface rectangles, it visits their visible parts and, once drawn, reports
// them: to the backend for the screen, to the bitmap's colour table for a paletted bitmap.
class Canvas {
public:
    static std::optional<Canvas> Open(HDC hdc);

    std::uint32_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Logical to surface coordinates.
    int OffsetX() const { return dc_->origin.x; }
    int OffsetY() const { return dc_->origin.y; }
    DeviceContext& Dc() const { return *dc_; }

    // Calls draw(r) for each visible part r of `surfaceRect` and reports each as changed.
    template <class Draw>
    void Paint(const backend::Rect& surfaceRect, Draw&& draw) const {
        for (const backend::Rect& c : dc_->clip) {
            backend::Rect r = Intersect(Intersect(surfaceRect, c), bounds_);
            if (r.empty()) continue;
            draw(r);
            Changed(r);
        }
    }
    // Paint for a drawing whose result is 0 wherever the destination is 0: on a zero-filled screen it leaves
    // out what GDI never drew on (still 0 there), and reports all of it as changed all the same.
    template <class Draw>
    void PaintZeroOverZero(const backend::Rect& surfaceRect, Draw&& draw) const {
        if (!tiles_) {
            Paint(surfaceRect, draw);
            return;
        }
        for (const backend::Rect& c : dc_->clip) {
            backend::Rect r = Intersect(Intersect(surfaceRect, c), bounds_);
            if (r.empty()) continue;
            tiles_->ForDrawnParts(r, draw);
            backend::Current().Invalidate(r);
        }
    }
    bool Visible(int x, int y) const;
    // After drawing on `r`: marks it drawn on and tells the backend, or the bitmap's colour table.
    void Changed(const backend::Rect& r) const;

private:
    DeviceContext* dc_ = nullptr;
    Bitmap* bitmap_ = nullptr;
    UndrawnTiles* tiles_ = nullptr;  // the screen's
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    backend::Rect bounds_;
};

}  // namespace win16::gdi
