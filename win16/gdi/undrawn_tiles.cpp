// The screen's record of tiles GDI has never drawn on since the surface was last all zero.
#include "win16/gdi/undrawn_tiles.h"

namespace win16::gdi {

void UndrawnTiles::Follow(const backend::Surface& surface) {
    // With the same epoch and size the marks are kept, so repeated calls between drawings lose
    // nothing.
    if (surface.zeroEpoch == epoch_ && surface.width == width_ && surface.height == height_) return;
    epoch_ = surface.zeroEpoch;
    width_ = surface.width;
    height_ = surface.height;
    // Rounded up so that a partial tile at the edge counts: a width of 650 gives 713 / 64 = 11
    // columns.
    columns_ = (width_ + kTileWidth - 1) / kTileWidth;
    const int rows = (height_ + kTileHeight - 1) / kTileHeight;
    drawn_.assign(epoch_ != 0 && columns_ > 0 && rows > 0 ? static_cast<std::size_t>(columns_) * rows : 0, false);
}

void UndrawnTiles::MarkDrawn(const backend::Rect& r) {
    if (epoch_ == 0) return;
    // Index does no range check, so a column outside the surface would mark a tile of another row.
    const backend::Rect c{r.left < 0 ? 0 : r.left, r.top < 0 ? 0 : r.top, r.right > width_ ? width_ : r.right,
                          r.bottom > height_ ? height_ : r.bottom};
    if (c.empty()) return;
    // Right and bottom are exclusive: bottom 16 touches row 0 only, bottom 17 also row 1.
    for (int ty = c.top / kTileHeight; ty <= (c.bottom - 1) / kTileHeight; ++ty)
        for (int tx = c.left / kTileWidth; tx <= (c.right - 1) / kTileWidth; ++tx) drawn_[Index(tx, ty)] = true;
}

UndrawnTiles& ScreenTiles() {
    static UndrawnTiles tiles;
    return tiles;
}

}  // namespace win16::gdi
