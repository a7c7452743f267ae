// The display's picture made from the screen's at a whole-number scale: each screen pixel a scale x scale
// block of display pixels, sharp (nearest neighbour). The one piece that every backend shows its screen
// through, so that a headless screenshot and the real display hold the same pixels. Display pixel (X, Y)
// shows screen pixel (X / scale, Y / scale); display pixels beyond the screen's last whole pixel are black.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::backend {

// The display pixels that screen rectangle `r` covers.
inline Rect ToDisplay(const Rect& r, int scale) {
    return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

// Which parts of a picture in memory fresh from the kernel have never been written, page by page: all zero
// there, and not resident yet. PaintScaled leaves black unwritten over them, so that the black of a screen
// costs no memory in the pictures made of it (an OS window's surface, a compositor's buffer) any more than in
// the screen itself. A page is kRun consecutive pixels of the picture's memory: along one row where rows
// start pages, across the end of one row and the start of the next where rows lie packed.
class ZeroPages {
public:
    static constexpr int kRun = 1024;  // pixels: a page of 32-bit pixels

    // Nothing known: every part counts as written.
    ZeroPages() = default;
    // A `width` x `height` picture all zero, each of its rows starting a page.
    ZeroPages(int width, int height) : ZeroPages(width, height, (width + kRun - 1) / kRun * kRun) {}
    // A `width` x `height` picture all zero whose rows lie `pitch` pixels apart in memory from a page's start.
    ZeroPages(int width, int height, int pitch);

    // Whether the page that holds pixel (x, y) has never been written.
    bool Zero(int x, int y) const { return PageZero(Page(x, y)); }
    void Written(int x, int y) {
        if (known_) written_[Page(x, y)] = true;
    }
    // Every page that holds one of pixels `left` to `right` of row `y`.
    void WrittenRow(int y, int left, int right);
    // The page that holds pixel (x, y) is all zero and not resident again: its owner gave it back to the kernel.
    void Dropped(int x, int y) { PageDropped(Page(x, y)); }

    // Pages counted from the picture's start.
    std::size_t Page(int x, int y) const { return (static_cast<std::size_t>(y) * pitch_ + x) / kRun; }
    bool PageZero(std::size_t page) const { return known_ && !written_[page]; }
    void PageDropped(std::size_t page) {
        if (known_) written_[page] = false;
    }
    // Where, along row `y`, the page that holds pixel (x, y) ends.
    int PageEnd(int x, int y) const {
        const std::size_t at = static_cast<std::size_t>(y) * pitch_ + x;
        return x + static_cast<int>(kRun - at % kRun);
    }

private:
    bool known_ = false;
    int pitch_ = kRun;
    std::vector<bool> written_;
};

// Paints display rectangle `display` into `out`, a picture whose top-left pixel is display pixel
// (`outLeft`, `outTop`) and whose rows lie `outPitch` pixels apart. `zero`, when given, is the record of
// `out`'s never-written parts, kept up to date.
void PaintScaled(const TiledScreen& screen, int scale, const Rect& display, std::uint32_t* out, int outPitch, int outLeft,
                 int outTop, ZeroPages* zero = nullptr);

// The whole display picture, `displayWidth` x `displayHeight`, row after row.
std::vector<std::uint32_t> ScaledPicture(const TiledScreen& screen, int scale, int displayWidth, int displayHeight);

// A piece of a display rectangle: black where every screen pixel under it is black (a backend may fill it
// so, without reading a pixel), otherwise to be painted with PaintScaled.
struct DisplayPart {
    Rect rect;
    bool black = false;
};
// Display rectangle `display` in pieces that cover it, each a band of whole screen tiles' rows, split where
// black tiles meet drawn ones. A backend that sends what changed uses it to send black as black and to paint
// only the rest, in pieces small enough for a small buffer of its own.
std::vector<DisplayPart> SplitByBlack(const TiledScreen& screen, int scale, const Rect& display);

// What a backend that sends changed rectangles itself calls: display rectangle `display` as black(r) for each
// piece over black tiles, and image(r) for each piece of the rest once it is painted into `buffer` (rows of
// r's width, at most buffer's size in all).
template <class Black, class Image>
void PaintInPieces(const TiledScreen& screen, int scale, const Rect& display, std::span<std::uint32_t> buffer,
                   Black&& black, Image&& image) {
    const int capacity = static_cast<int>(buffer.size());
    for (const DisplayPart& part : SplitByBlack(screen, scale, display)) {
        const Rect& r = part.rect;
        if (part.black) {
            black(r);
            continue;
        }
        // As wide pieces as the buffer holds, band by band of the part's rows.
        const int rowsAtOnce = std::min(r.bottom - r.top, capacity);
        const int widthAtOnce = std::max(1, capacity / rowsAtOnce);
        for (int top = r.top; top < r.bottom; top += rowsAtOnce) {
            const int rows = std::min(rowsAtOnce, r.bottom - top);
            for (int left = r.left; left < r.right; left += widthAtOnce) {
                const Rect piece{left, top, std::min(left + widthAtOnce, r.right), top + rows};
                PaintScaled(screen, scale, piece, buffer.data(), piece.right - piece.left, piece.left, piece.top);
                image(piece);
            }
        }
    }
}

}  // namespace win16::backend
