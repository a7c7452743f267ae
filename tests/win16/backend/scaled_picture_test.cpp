// Screen pixels shown as blocks of display pixels: each pixel a sharp N x N block, any rectangle of the display
// painted alone as the whole picture has it, black beyond the screen, and fresh zero memory left untouched
// where the screen is black and nothing was ever written.
#include "win16/backend/scaled_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using win16::backend::PaintInPieces;
using win16::backend::PaintScaled;
using win16::backend::Rect;
using win16::backend::ScaledPicture;
using win16::backend::SplitByBlack;
using win16::backend::TiledScreen;
using win16::backend::ZeroPages;

// A screen whose every pixel differs from its neighbours.
struct PatternScreen {
    PatternScreen(int w, int h) : surface(w, h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) surface.SetPixel(x, y, At(x, y));
    }
    static std::uint32_t At(int x, int y) { return 0x010000u * (x + 1) + y + 1; }
    TiledScreen surface;
};

TEST(ScaledPicture, EachScreenPixelIsASharpBlock) {
    const PatternScreen screen(5, 3);
    for (const int scale : {1, 2, 3, 8}) {
        const int w = 5 * scale, h = 3 * scale;
        const std::vector<std::uint32_t> picture = ScaledPicture(screen.surface, scale, w, h);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (picture[static_cast<std::size_t>(y) * w + x] != screen.At(x / scale, y / scale)) ++wrong;
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
}

TEST(ScaledPicture, DisplayPixelsBeyondTheScreenAreBlack) {
    const PatternScreen screen(3, 2);
    // A 7 x 5 display at scale 2 shows 3 x 2 whole pixels; its last column and row are left over.
    const std::vector<std::uint32_t> picture = ScaledPicture(screen.surface, 2, 7, 5);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(picture[static_cast<std::size_t>(y) * 7 + 6], 0u) << "row " << y;
    for (int x = 0; x < 7; ++x) EXPECT_EQ(picture[4 * 7 + x], 0u) << "column " << x;
    EXPECT_EQ(picture[3 * 7 + 5], screen.At(2, 1));
}

// A monitor's window or a changed rectangle paints a part of the display that starts anywhere, block
// boundaries or not, into a picture of its own that starts elsewhere.
TEST(PaintScaled, ARectangleAnywhereIsThePictureOfThatPlace) {
    const PatternScreen screen(9, 7);
    const int scale = 3;
    const std::vector<std::uint32_t> whole = ScaledPicture(screen.surface, scale, 27, 21);
    struct Case {
        Rect display;
        int outLeft, outTop;  // the display pixel at the picture's top-left
    };
    const Case cases[] = {
        {{0, 0, 27, 21}, 0, 0},
        {{4, 5, 11, 7}, 4, 5},  // starts and ends inside blocks
        {{13, 2, 14, 20}, 10, 0},  // one column, into a window whose left lies at display x 10
        {{26, 20, 27, 21}, 20, 15},  // the last pixel
    };
    for (const Case& c : cases) {
        const int pitch = 40;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * 30, 0xDEADBEEFu);
        PaintScaled(screen.surface, scale, c.display, out.data(), pitch, c.outLeft, c.outTop);
        int wrong = 0, outside = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const int dx = x + c.outLeft, dy = y + c.outTop;
                const std::uint32_t got = out[static_cast<std::size_t>(y) * pitch + x];
                const bool inside =
                    dx >= c.display.left && dx < c.display.right && dy >= c.display.top && dy < c.display.bottom;
                if (inside && got != whole[static_cast<std::size_t>(dy) * 27 + dx]) ++wrong;
                if (!inside && got != 0xDEADBEEFu) ++outside;
            }
        }
        EXPECT_EQ(wrong, 0) << "display " << c.display.left << "," << c.display.top;
        EXPECT_EQ(outside, 0) << "written outside the rectangle at " << c.display.left << "," << c.display.top;
    }
}

// Memory said to be all zero but filled with a mark here, so that what is left unwritten shows.
constexpr std::uint32_t kUntouched = 0x123456u;

TEST(PaintScaled, BlackIsNotWrittenOverPagesNeverWritten) {
    TiledScreen screen(4, 4);
    screen.SetPixel(2, 1, 0xFFFFFFu);  // one white pixel in the second row
    std::vector<std::uint32_t> out(8 * 8, kUntouched);
    ZeroPages zero(8, 8);
    PaintScaled(screen, 2, {0, 0, 8, 8}, out.data(), 8, 0, 0, &zero);
    for (int y = 0; y < 8; ++y) {
        const bool written = y == 2 || y == 3;
        EXPECT_EQ(out[static_cast<std::size_t>(y) * 8], written ? 0u : kUntouched) << "row " << y;
        EXPECT_EQ(zero.Zero(0, y), !written) << "row " << y;
    }
    EXPECT_EQ(out[2 * 8 + 4], 0xFFFFFFu);
    EXPECT_EQ(out[3 * 8 + 5], 0xFFFFFFu);
}

// The cat erased: where a picture was once written, black must be written again to take it away; where it
// never was, a second painting still writes nothing.
TEST(PaintScaled, BlackIsWrittenWhereAPictureWasBefore) {
    TiledScreen screen(4, 4);
    std::vector<std::uint32_t> out(4 * 4, kUntouched);
    ZeroPages zero(4, 4);
    screen.SetPixel(1, 1, 0xFF0000u);
    PaintScaled(screen, 1, {0, 0, 4, 4}, out.data(), 4, 0, 0, &zero);
    EXPECT_EQ(out[1 * 4 + 1], 0xFF0000u);
    screen.SetPixel(1, 1, 0);
    PaintScaled(screen, 1, {0, 0, 4, 4}, out.data(), 4, 0, 0, &zero);
    EXPECT_EQ(out[1 * 4 + 1], 0u) << "the red pixel stayed";
    EXPECT_EQ(out[1 * 4 + 0], 0u) << "its row was written";
    EXPECT_EQ(out[2 * 4 + 1], kUntouched) << "a row never drawn on was written";
    // Without a record nothing is known: every pixel painted is written.
    PaintScaled(screen, 1, {0, 0, 4, 4}, out.data(), 4, 0, 0);
    EXPECT_EQ(out[2 * 4 + 1], 0u);
}

// A run is a page of pixels along a row: black goes unwritten run by run, not row by row.
TEST(PaintScaled, RunsOfAPageAlongARowAreKeptApart) {
    const int w = 3 * ZeroPages::kRun;
    TiledScreen screen(w, 1);
    screen.SetPixel(ZeroPages::kRun + 5, 0, 0xFFFFFFu);  // in the second run
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w), kUntouched);
    ZeroPages zero(w, 1);
    PaintScaled(screen, 1, {0, 0, w, 1}, out.data(), w, 0, 0, &zero);
    EXPECT_EQ(out[0], kUntouched);
    EXPECT_EQ(out[ZeroPages::kRun], 0u);
    EXPECT_EQ(out[ZeroPages::kRun + 5], 0xFFFFFFu);
    EXPECT_EQ(out[2 * ZeroPages::kRun], kUntouched);
}

// Rows packed as a compositor's buffer has them: a page runs on from the end of one row into the next, so
// black goes unwritten over what of each row lies in a page never written, and a page written on one row
// counts as written on the next.
TEST(PaintScaled, PagesOfPackedRowsRunAcrossTheirEnds) {
    constexpr int kRun = ZeroPages::kRun;
    const int w = kRun / 2 + 100;  // page 0 ends 412 pixels into row 1, page 1 212 pixels into row 3
    TiledScreen screen(w, 4);
    screen.SetPixel(w - 1, 1, 0xFFFFFFu);  // row 1's end: page 1
    for (int scale : {1, 2}) {
        const int dw = w * scale, dh = 4 * scale;
        std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh, kUntouched);
        ZeroPages zero(dw, dh, dw);
        PaintScaled(screen, scale, {0, 0, dw, dh}, out.data(), dw, 0, 0, &zero);
        const auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y) * dw + x]; };
        const int row = scale;  // display row of screen row 1's first
        const std::size_t white = zero.Page(dw - 1, row);
        EXPECT_EQ(at(dw - 1, row), 0xFFFFFFu) << "scale " << scale;
        EXPECT_EQ(at(dw - 1, row + scale - 1), 0xFFFFFFu) << "scale " << scale << ": the block's last row";
        for (int y = 0; y < dh; ++y)
            for (int x : {0, dw / 2, dw - 2}) {
                const bool written = zero.Page(x, y) == white || zero.Page(x, y) == zero.Page(dw - 1, row + scale - 1);
                if (at(x, y) == 0xFFFFFFu) continue;
                EXPECT_EQ(at(x, y), written ? 0u : kUntouched) << "scale " << scale << " at " << x << "," << y;
                EXPECT_EQ(zero.Zero(x, y), !written) << "scale " << scale << " at " << x << "," << y;
            }
    }
}

// A run whose page its owner gave back to the kernel (all zero again) is left unwritten by black again.
TEST(PaintScaled, ARunGivenBackIsLeftUnwrittenByBlackAgain) {
    TiledScreen screen(4, 2);
    std::vector<std::uint32_t> out(4 * 2, kUntouched);
    ZeroPages zero(4, 2);
    screen.SetPixel(1, 0, 0xFF0000u);
    PaintScaled(screen, 1, {0, 0, 4, 2}, out.data(), 4, 0, 0, &zero);
    EXPECT_FALSE(zero.Zero(0, 0));
    screen.SetPixel(1, 0, 0);
    std::fill(out.begin(), out.begin() + 4, kUntouched);  // the page given back
    zero.Dropped(0, 0);
    EXPECT_TRUE(zero.Zero(0, 0));
    PaintScaled(screen, 1, {0, 0, 4, 2}, out.data(), 4, 0, 0, &zero);
    EXPECT_EQ(out[1], kUntouched) << "black written over a page given back";
    EXPECT_EQ(out[4 + 1], kUntouched) << "the other row";
}

}  // namespace

// A display rectangle in pieces: every display pixel in exactly one, black ones only over black tiles, and
// the pieces of one band split only where black tiles meet drawn ones.
TEST(SplitByBlack, PiecesCoverTheRectangleAndBlackOnesLieOverBlackTiles) {
    constexpr int kSide = TiledScreen::kTileSide;
    TiledScreen screen(4 * kSide, 3 * kSide);
    screen.SetPixel(kSide + 3, kSide + 3, 0xFFFFFFu);  // tile (1, 1)
    screen.SetPixel(2 * kSide, kSide, 0x00FF00u);  // tile (2, 1), its neighbour
    for (const int scale : {1, 2}) {
        const Rect display{5, 7, 4 * kSide * scale + 3, 3 * kSide * scale - 1};  // beyond the screen on the right
        const auto parts = SplitByBlack(screen, scale, display);
        std::vector<int> covered(static_cast<std::size_t>(display.right) * display.bottom, 0);
        int drawn = 0;
        for (const auto& part : parts) {
            const Rect& r = part.rect;
            ASSERT_FALSE(r.empty());
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    ++covered[static_cast<std::size_t>(y) * display.right + x];
                    if (part.black && x / scale < screen.Width() && y / scale < screen.Height()) {
                        EXPECT_TRUE(screen.TileBlack(x / scale / kSide, y / scale / kSide)) << x << "," << y;
                    }
                }
            }
            if (!part.black) {
                ++drawn;
                EXPECT_EQ(r.top, kSide * scale);
                EXPECT_EQ(r.bottom, 2 * kSide * scale);
                EXPECT_EQ(r.left, kSide * scale) << "the two drawn tiles side by side are one piece";
                EXPECT_EQ(r.right, 3 * kSide * scale);
            }
        }
        EXPECT_EQ(drawn, 1) << "scale " << scale;
        int wrong = 0;
        for (int y = 0; y < display.bottom; ++y)
            for (int x = 0; x < display.right; ++x) {
                const bool inside = x >= display.left && y >= display.top;
                wrong += covered[static_cast<std::size_t>(y) * display.right + x] != (inside ? 1 : 0);
            }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
}

// A backend that sends pieces from a small buffer of its own shows the same picture as the whole display's,
// each piece within the buffer, and black sent as black only.
TEST(PaintInPieces, ThePiecesMakeTheWholePictureFromASmallBuffer) {
    constexpr int kSide = TiledScreen::kTileSide;
    TiledScreen screen(3 * kSide + 5, 2 * kSide);
    for (int x = 0; x < 3 * kSide + 5; ++x)
        screen.SetPixel(x, kSide + 3, 0x010203u * static_cast<std::uint32_t>(x + 1));
    screen.SetPixel(3, 4, 0xFFFFFFu);
    for (const int scale : {1, 3}) {
        const int w = screen.Width() * scale, h = screen.Height() * scale;
        const std::vector<std::uint32_t> whole = ScaledPicture(screen, scale, w, h);
        std::vector<std::uint32_t> shown(whole.size(), 0xDEADBEEFu);
        std::vector<std::uint32_t> buffer(50);
        bool fits = true;
        PaintInPieces(
            screen, scale, {1, 2, w, h}, buffer,
            [&](const Rect& r) {
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x) shown[static_cast<std::size_t>(y) * w + x] = 0;
            },
            [&](const Rect& r) {
                const int width = r.right - r.left;
                fits = fits && static_cast<std::size_t>(width) * (r.bottom - r.top) <= buffer.size();
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        shown[static_cast<std::size_t>(y) * w + x] =
                            buffer[static_cast<std::size_t>(y - r.top) * width + (x - r.left)];
            });
        EXPECT_TRUE(fits) << "scale " << scale;
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t expected =
                    x >= 1 && y >= 2 ? whole[static_cast<std::size_t>(y) * w + x] : 0xDEADBEEFu;
                wrong += shown[static_cast<std::size_t>(y) * w + x] != expected;
            }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
}
