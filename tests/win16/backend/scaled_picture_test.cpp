// Screen pixels shown as blocks of display pixels: each pixel a sharp N x N block, any rectangle of the display
// painted alone as the whole picture has it, black beyond the screen, and fresh zero memory left untouched
// where the screen is black and nothing was ever written.
#include "win16/backend/scaled_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using win16::backend::PaintScaled;
using win16::backend::Rect;
using win16::backend::ScaledPicture;
using win16::backend::Surface;
using win16::backend::ZeroPages;

// A screen whose every pixel differs from its neighbours.
struct PatternScreen {
    PatternScreen(int w, int h) : pixels(static_cast<std::size_t>(w) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = 0x010000u * (x + 1) + y + 1;
        surface = {pixels.data(), w, h, w};
    }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * surface.width + x]; }
    std::vector<std::uint32_t> pixels;
    Surface surface;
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
    std::vector<std::uint32_t> pixels(4 * 4, 0);
    pixels[1 * 4 + 2] = 0xFFFFFFu;  // one white pixel in the second row
    const Surface screen{pixels.data(), 4, 4, 4};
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
    std::vector<std::uint32_t> pixels(4 * 4, 0);
    const Surface screen{pixels.data(), 4, 4, 4};
    std::vector<std::uint32_t> out(4 * 4, kUntouched);
    ZeroPages zero(4, 4);
    pixels[1 * 4 + 1] = 0xFF0000u;
    PaintScaled(screen, 1, {0, 0, 4, 4}, out.data(), 4, 0, 0, &zero);
    EXPECT_EQ(out[1 * 4 + 1], 0xFF0000u);
    pixels[1 * 4 + 1] = 0;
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
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w), 0);
    pixels[ZeroPages::kRun + 5] = 0xFFFFFFu;  // in the second run
    const Surface screen{pixels.data(), w, 1, w};
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w), kUntouched);
    ZeroPages zero(w, 1);
    PaintScaled(screen, 1, {0, 0, w, 1}, out.data(), w, 0, 0, &zero);
    EXPECT_EQ(out[0], kUntouched);
    EXPECT_EQ(out[ZeroPages::kRun], 0u);
    EXPECT_EQ(out[ZeroPages::kRun + 5], 0xFFFFFFu);
    EXPECT_EQ(out[2 * ZeroPages::kRun], kUntouched);
}

// A run whose page its owner gave back to the kernel (all zero again) is left unwritten by black again.
TEST(PaintScaled, ARunGivenBackIsLeftUnwrittenByBlackAgain) {
    std::vector<std::uint32_t> pixels(4 * 2, 0);
    const Surface screen{pixels.data(), 4, 2, 4};
    std::vector<std::uint32_t> out(4 * 2, kUntouched);
    ZeroPages zero(4, 2);
    pixels[1] = 0xFF0000u;
    PaintScaled(screen, 1, {0, 0, 4, 2}, out.data(), 4, 0, 0, &zero);
    EXPECT_FALSE(zero.Zero(0, 0));
    pixels[1] = 0;
    std::fill(out.begin(), out.begin() + 4, kUntouched);  // the page given back
    zero.Dropped(0, 0);
    EXPECT_TRUE(zero.Zero(0, 0));
    PaintScaled(screen, 1, {0, 0, 4, 2}, out.data(), 4, 0, 0, &zero);
    EXPECT_EQ(out[1], kUntouched) << "black written over a page given back";
    EXPECT_EQ(out[4 + 1], kUntouched) << "the other row";
}

}  // namespace
