// Device contexts inside GDI: the DC record, and the Canvas through which every drawing call reaches pixels
// (the screen framebuffer or a memory DC's bitmap), clipped, and reports what it changed.
// Internal to win16/gdi; the public API is gdi.h.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/gdi/gdi.h"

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

// One drawing operation's view of a DC's pixels: opened at the start of each call, given surface rectangles,
// it visits their visible parts and, once drawn, reports them: to the backend for the screen, to the bitmap's
// colour table for a paletted bitmap. The screen is drawn on tile by tile (win16/backend/tiled_screen.h): each part
// given to a drawing lies within one tile, which is made when first drawn on and given back when all black.
class Canvas {
public:
    static std::optional<Canvas> Open(HDC hdc);

    // Pixel (x, y) and those to its right, up to the end of the part being drawn (or of the bitmap's row).
    std::uint32_t* At(int x, int y) const {
        if (screen_) return tile_ + (y - tileTop_) * backend::TiledScreen::kTileSide + (x - tileLeft_);
        return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + x;
    }
    std::uint32_t Get(int x, int y) const { return screen_ ? screen_->Pixel(x, y) : *At(x, y); }
    // Pixels `left` to `right` of row `y` into `out`.
    void ReadRow(int y, int left, int right, std::uint32_t* out) const;
    bool OnScreen() const { return screen_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Logical to surface coordinates.
    int OffsetX() const { return dc_->origin.x; }
    int OffsetY() const { return dc_->origin.y; }
    DeviceContext& Dc() const { return *dc_; }

    // Calls draw(r) for each visible part r of `surfaceRect` and reports all of them as changed; At() is
    // good within r.
    template <class Draw>
    void Paint(const backend::Rect& surfaceRect, Draw&& draw) const {
        Visit(surfaceRect, false, draw);
    }
    // Paint for a drawing whose result is 0 wherever the destination is 0: black tiles are left out (still
    // black after it), and reported as changed all the same.
    template <class Draw>
    void PaintZeroOverZero(const backend::Rect& surfaceRect, Draw&& draw) const {
        Visit(surfaceRect, true, draw);
    }
    // One pixel, where visible; nothing reported.
    void Put(int x, int y, std::uint32_t pixel) const;
    bool Visible(int x, int y) const;
    // The visible parts of `surfaceRect` drawn on by other means (Put): reported as Paint reports.
    void Report(const backend::Rect& surfaceRect) const;

private:
    template <class Draw>
    void Visit(const backend::Rect& surfaceRect, bool zeroOverZero, Draw& draw) const {
        for (const backend::Rect& c : dc_->clip) {
            const backend::Rect r = Intersect(Intersect(surfaceRect, c), bounds_);
            if (r.empty()) continue;
            if (!screen_) {
                draw(r);
                Changed(r);
                continue;
            }
            constexpr int kSide = backend::TiledScreen::kTileSide;
            for (int ty = r.top / kSide; ty * kSide < r.bottom; ++ty) {
                for (int tx = r.left / kSide; tx * kSide < r.right; ++tx) {
                    if (zeroOverZero && screen_->TileBlack(tx, ty)) continue;
                    tileLeft_ = tx * kSide;
                    tileTop_ = ty * kSide;
                    tile_ = screen_->OpenTile(tx, ty);
                    draw(Intersect(r, backend::Rect{tileLeft_, tileTop_, tileLeft_ + kSide, tileTop_ + kSide}));
                    screen_->CloseTile(tx, ty);
                }
            }
            tile_ = nullptr;
            Changed(r);
        }
    }
    // After drawing on `r`: tells the backend, or the bitmap's colour table.
    void Changed(const backend::Rect& r) const;

    DeviceContext* dc_ = nullptr;
    Bitmap* bitmap_ = nullptr;
    backend::TiledScreen* screen_ = nullptr;
    std::uint32_t* pixels_ = nullptr;  // a bitmap's
    int width_ = 0, height_ = 0, pitch_ = 0;
    backend::Rect bounds_;
    // The screen's tile being drawn on, and its top-left pixel.
    mutable std::uint32_t* tile_ = nullptr;
    mutable int tileLeft_ = 0, tileTop_ = 0;
};

}  // namespace win16::gdi
