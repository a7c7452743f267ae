// Screen pixels as blocks of display pixels.
#include "win16/backend/scaled_picture.h"

#include <algorithm>
#include <cstring>

#include "win16/gdi/dib.h"

namespace win16::backend {

namespace {

// Display row `y`'s part from `left` to `right` of the screen's row `sy`, into `to` (its pixel `left`).
void PaintRow(const Surface& screen, int scale, int sy, int left, int right, std::uint32_t* to) {
    const std::uint32_t* from = screen.pixels + static_cast<std::size_t>(sy) * screen.pitch;
    const int shownRight = std::min(right, screen.width * scale);
    int x = left;
    if (scale == 1) {
        if (shownRight > x) std::memcpy(to, from + x, static_cast<std::size_t>(shownRight - x) * 4);
        x = std::max(x, shownRight);
    } else {
        while (x < shownRight) {
            const std::uint32_t pixel = from[x / scale];
            const int blockEnd = std::min(shownRight, (x / scale + 1) * scale);
            for (; x < blockEnd; ++x) to[x - left] = pixel;
        }
    }
    if (x < right) std::fill(to + (x - left), to + (right - left), 0u);
}

// Whether display pixels `left` to `right` of screen row `sy` are all black.
bool SegmentIsBlack(const Surface& screen, int scale, int sy, int left, int right) {
    if (sy >= screen.height) return true;
    const std::uint32_t* from = screen.pixels + static_cast<std::size_t>(sy) * screen.pitch;
    const int end = std::min((right + scale - 1) / scale, screen.width);
    std::uint32_t any = 0;
    for (int sx = left / scale; sx < end; ++sx) any |= from[sx];
    return any == 0;
}

}  // namespace

ZeroPages::ZeroPages(int width, int height)
    : known_(true), runs_((width + kRun - 1) / kRun), written_(static_cast<std::size_t>(runs_) * height) {}

void PaintScaled(const Surface& screen, int scale, const Rect& display, std::uint32_t* out, int outPitch, int outLeft,
                 int outTop, ZeroPages* zero) {
    if (display.empty()) return;
    int y = display.top;
    while (y < display.bottom) {
        const int sy = y / scale;
        const int blockEnd = std::min(display.bottom, (sy + 1) * scale);
        // Each run of the picture's rows apart: black over a never-written run is left as it is.
        for (int left = display.left; left < display.right;) {
            const int runEnd = outLeft + ((left - outLeft) / ZeroPages::kRun + 1) * ZeroPages::kRun;
            const int right = std::min(display.right, runEnd);
            const bool black = SegmentIsBlack(screen, scale, sy, left, right);
            const auto count = static_cast<std::size_t>(right - left);
            // The rows of one block are alike: the first one written is made, the others are copies of it.
            const std::uint32_t* made = nullptr;
            for (int row = y; row < blockEnd; ++row) {
                if (black && zero && zero->Zero(left - outLeft, row - outTop)) continue;
                std::uint32_t* to = out + static_cast<std::ptrdiff_t>(row - outTop) * outPitch + (left - outLeft);
                if (black) {
                    std::fill(to, to + count, 0u);
                } else if (made) {
                    std::memcpy(to, made, count * 4);
                } else {
                    PaintRow(screen, scale, sy, left, right, to);
                    made = to;
                }
                if (zero) zero->Written(left - outLeft, row - outTop);
            }
            left = right;
        }
        y = blockEnd;
    }
}

std::vector<std::uint32_t> ScaledPicture(const Surface& screen, int scale, int displayWidth, int displayHeight) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(displayWidth) * displayHeight);
    ZeroPages zero(displayWidth, displayHeight);
    PaintScaled(screen, scale, {0, 0, displayWidth, displayHeight}, picture.data(), displayWidth, 0, 0, &zero);
    return picture;
}

bool WriteDisplayPng(const std::string& path, const Surface& screen, int scale) {
    if (scale == 1) return gdi::WritePng(path.c_str(), screen.pixels, screen.width, screen.height, screen.pitch);
    const int width = screen.width * scale, height = screen.height * scale;
    const std::vector<std::uint32_t> picture = ScaledPicture(screen, scale, width, height);
    return gdi::WritePng(path.c_str(), picture.data(), width, height, width);
}

}  // namespace win16::backend
