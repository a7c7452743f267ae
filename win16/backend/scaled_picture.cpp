// Screen pixels as blocks of display pixels.
#include "win16/backend/scaled_picture.h"

#include <algorithm>
#include <cstring>

namespace win16::backend {

namespace {

// Display row `y`'s part from `left` to `right` of the screen's row `sy`, into `to` (its pixel `left`).
void PaintRow(const TiledScreen& screen, int scale, int sy, int left, int right, std::uint32_t* to) {
    const int shownRight = std::min(right, screen.Width() * scale);
    int x = left;
    if (scale == 1) {
        if (shownRight > x) screen.ReadRow(sy, x, shownRight, to);
        x = std::max(x, shownRight);
    } else if (shownRight > x) {
        // The screen pixels under the part, read once: at most a run's worth.
        std::uint32_t from[ZeroPages::kRun + 1];
        const int first = x / scale;
        screen.ReadRow(sy, first, (shownRight - 1) / scale + 1, from);
        while (x < shownRight) {
            const std::uint32_t pixel = from[x / scale - first];
            const int blockEnd = std::min(shownRight, (x / scale + 1) * scale);
            for (; x < blockEnd; ++x) to[x - left] = pixel;
        }
    }
    if (x < right) std::fill(to + (x - left), to + (right - left), 0u);
}

// Whether display pixels `left` to `right` of screen row `sy` are all black.
bool SegmentIsBlack(const TiledScreen& screen, int scale, int sy, int left, int right) {
    if (sy >= screen.Height()) return true;
    const int first = left / scale, end = std::min((right + scale - 1) / scale, screen.Width());
    if (first >= end) return true;
    const int ty = sy / TiledScreen::kTileSide;
    bool anyTile = false;
    for (int tx = first / TiledScreen::kTileSide; tx <= (end - 1) / TiledScreen::kTileSide; ++tx)
        anyTile = anyTile || !screen.TileBlack(tx, ty);
    if (!anyTile) return true;
    std::uint32_t from[ZeroPages::kRun + 1];
    screen.ReadRow(sy, first, end, from);
    std::uint32_t any = 0;
    for (int i = 0; i < end - first; ++i) any |= from[i];
    return any == 0;
}

}  // namespace

ZeroPages::ZeroPages(int width, int height, int pitch)
    : known_(true),
      pitch_(pitch),
      written_((static_cast<std::size_t>(pitch) * (height - 1) + width + kRun - 1) / kRun) {}

void ZeroPages::WrittenRow(int y, int left, int right) {
    if (!known_) return;
    for (int x = left; x < right; x = PageEnd(x, y)) written_[Page(x, y)] = true;
}

void PaintScaled(const TiledScreen& screen, int scale, const Rect& display, std::uint32_t* out, int outPitch,
                 int outLeft, int outTop, ZeroPages* zero) {
    if (display.empty()) return;
    if (scale == 1 && !zero) {
        // A sprite's rectangle on a display at scale 1, as most steps send: its rows read straight in.
        for (int y = display.top; y < display.bottom; ++y)
            PaintRow(screen, 1, y, display.left, display.right,
                     out + static_cast<std::ptrdiff_t>(y - outTop) * outPitch + (display.left - outLeft));
        return;
    }
    int y = display.top;
    while (y < display.bottom) {
        const int sy = y / scale;
        const int blockEnd = std::min(display.bottom, (sy + 1) * scale);
        // The rows of one block are alike: what the first one made is copied into the others, where it made
        // all of its row (a page it left unwritten is not read).
        const std::uint32_t* made = nullptr;
        for (int row = y; row < blockEnd; ++row) {
            std::uint32_t* const line = out + static_cast<std::ptrdiff_t>(row - outTop) * outPitch - outLeft;
            bool whole = true;
            // Page by page of the picture's memory: black over a never-written page is left as it is.
            for (int left = display.left; left < display.right;) {
                const int end = zero ? zero->PageEnd(left - outLeft, row - outTop) + outLeft : left + ZeroPages::kRun;
                const int right = std::min(display.right, end);
                // Only over a page never written does black matter, to leave it so: elsewhere PaintRow makes
                // the same zeros, without reading the row twice.
                if (zero && zero->Zero(left - outLeft, row - outTop) &&
                    SegmentIsBlack(screen, scale, sy, left, right)) {
                    whole = false;
                } else {
                    if (made) {
                        std::memcpy(line + left, made + (left - display.left),
                                    static_cast<std::size_t>(right - left) * 4);
                    } else {
                        PaintRow(screen, scale, sy, left, right, line + left);
                    }
                    if (zero) zero->Written(left - outLeft, row - outTop);
                }
                left = right;
            }
            if (whole && !made) made = line + display.left;
        }
        y = blockEnd;
    }
}

std::vector<std::uint32_t> ScaledPicture(const TiledScreen& screen, int scale, int displayWidth, int displayHeight) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(displayWidth) * displayHeight);
    ZeroPages zero(displayWidth, displayHeight);
    PaintScaled(screen, scale, {0, 0, displayWidth, displayHeight}, picture.data(), displayWidth, 0, 0, &zero);
    return picture;
}

std::vector<DisplayPart> SplitByBlack(const TiledScreen& screen, int scale, const Rect& display) {
    std::vector<DisplayPart> parts;
    if (display.empty()) return parts;
    const int band = TiledScreen::kTileSide * scale;  // display pixels a tile covers, each way
    const int tileColumns = screen.Columns();
    for (int top = display.top; top < display.bottom;) {
        const int ty = top / band;
        const int bottom = std::min(display.bottom, (ty + 1) * band);
        auto black = [&](int tx) { return ty >= screen.Rows() || tx >= tileColumns || screen.TileBlack(tx, ty); };
        for (int left = display.left; left < display.right;) {
            const bool isBlack = black(left / band);
            int right = left;
            while (right < display.right && black(right / band) == isBlack)
                right = std::min(display.right, (right / band + 1) * band);
            parts.push_back({{left, top, right, bottom}, isBlack});
            left = right;
        }
        top = bottom;
    }
    return parts;
}

}  // namespace win16::backend
