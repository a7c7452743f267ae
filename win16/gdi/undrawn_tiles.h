// GDI's record of the tiles of the screen surface that it has not drawn on in the surface's zero epoch, under
// the zero-filled surface contract of win16/backend/backend.h: a drawing whose result is 0 needs no write
// there. Internal to win16/gdi: the screen Canvas follows the surface, marks what it reports changed, and
// asks where a zero result must really be written.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::gdi {

class UndrawnTiles {
public:
    static constexpr int kTileWidth = 64;
    static constexpr int kTileHeight = 16;

    // Takes the surface as the backend gives it now: another zero epoch or size starts the record afresh,
    // with every tile undrawn (epoch 0: nothing known, every tile counts as drawn on).
    void Follow(const backend::Surface& surface);
    // The tiles that `r` touches have been drawn on.
    void MarkDrawn(const backend::Rect& r);

    // Calls write(part) for the parts of `r` (inside the surface) over tiles drawn on, in rows of tiles;
    // the rest of `r` holds 0 already.
    template <class Write>
    void ForDrawnParts(const backend::Rect& r, Write&& write) const {
        if (epoch_ == 0) {
            write(r);
            return;
        }
        for (int ty = r.top / kTileHeight; ty * kTileHeight < r.bottom; ++ty) {
            const int top = ty * kTileHeight > r.top ? ty * kTileHeight : r.top;
            const int bottom = (ty + 1) * kTileHeight < r.bottom ? (ty + 1) * kTileHeight : r.bottom;
            const int lastTx = (r.right - 1) / kTileWidth;
            for (int tx = r.left / kTileWidth; tx <= lastTx;) {
                if (!drawn_[Index(tx, ty)]) {
                    ++tx;
                    continue;
                }
                const int first = tx;
                while (tx <= lastTx && drawn_[Index(tx, ty)]) ++tx;
                const int left = first * kTileWidth > r.left ? first * kTileWidth : r.left;
                const int right = tx * kTileWidth < r.right ? tx * kTileWidth : r.right;
                write(backend::Rect{left, top, right, bottom});
            }
        }
    }

private:
    std::size_t Index(int tx, int ty) const { return static_cast<std::size_t>(ty) * columns_ + tx; }

    std::uint32_t epoch_ = 0;
    int width_ = 0, height_ = 0;
    int columns_ = 0;
    std::vector<bool> drawn_;
};

// The one record, for the screen.
UndrawnTiles& ScreenTiles();

}  // namespace win16::gdi
