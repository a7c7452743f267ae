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

bool RowIsBlack(const Surface& screen, int scale, int sy, int left, int right) {
    const std::uint32_t* from = screen.pixels + static_cast<std::size_t>(sy) * screen.pitch;
    const int end = std::min((right + scale - 1) / scale, screen.width);
    std::uint32_t any = 0;
    for (int sx = left / scale; sx < end; ++sx) any |= from[sx];
    return any == 0;
}

}  // namespace

void PaintScaled(const Surface& screen, int scale, const Rect& display, std::uint32_t* out, int outPitch, int outLeft,
                 int outTop, bool outAllZero) {
    if (display.empty()) return;
    const int width = display.right - display.left;
    auto rowOut = [&](int y) {
        return out + static_cast<std::ptrdiff_t>(y - outTop) * outPitch + (display.left - outLeft);
    };
    int y = display.top;
    while (y < display.bottom) {
        const int sy = y / scale;
        const int blockEnd = std::min(display.bottom, (sy + 1) * scale);
        if (sy >= screen.height || (outAllZero && RowIsBlack(screen, scale, sy, display.left, display.right))) {
            if (!outAllZero) {
                for (; y < blockEnd; ++y) std::fill(rowOut(y), rowOut(y) + width, 0u);
            }
            y = blockEnd;
            continue;
        }
        // The first display row of the block is made from the screen's row, the others are copies of it.
        std::uint32_t* first = rowOut(y);
        PaintRow(screen, scale, sy, display.left, display.right, first);
        for (++y; y < blockEnd; ++y) std::memcpy(rowOut(y), first, static_cast<std::size_t>(width) * 4);
    }
}

std::vector<std::uint32_t> ScaledPicture(const Surface& screen, int scale, int displayWidth, int displayHeight) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(displayWidth) * displayHeight);
    PaintScaled(screen, scale, {0, 0, displayWidth, displayHeight}, picture.data(), displayWidth, 0, 0, true);
    return picture;
}

bool WriteDisplayPng(const std::string& path, const Surface& screen, int scale) {
    if (scale == 1) return gdi::WritePng(path.c_str(), screen.pixels, screen.width, screen.height, screen.pitch);
    const int width = screen.width * scale, height = screen.height * scale;
    const std::vector<std::uint32_t> picture = ScaledPicture(screen, scale, width, height);
    return gdi::WritePng(path.c_str(), picture.data(), width, height, width);
}

}  // namespace win16::backend
