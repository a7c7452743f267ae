// Shapes: FillRect, FrameRect, InvertRect, Rectangle, lines, pixels and the XOR focus rectangle.
#include <gtest/gtest.h>

#include <array>

#include "tests/win16/gdi/screen_fixture.h"

using win16::backend::Rect;
using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// Counts over the whole screen, so stray pixels that the single-point checks would miss still show
// up.
int CountOf(MemoryScreen& screen, std::uint32_t pixel) {
    int n = 0;
    for (std::uint32_t p : screen.Pixels()) n += p == pixel;
    return n;
}

TEST(FillRect, FillsInLogicalCoordinatesAndReportsTheClippedRectangle) {
    MemoryScreen screen(20, 20);
    const std::array<RECT, 1> visible{RECT{0, 0, 12, 20}};
    HDC dc = win16::gdi::CreateScreenDC(POINT{5, 5}, visible);
    // With the origin at (5, 5) this covers columns 5 to 14 and rows 5 to 7. The clip ends at
    // column 12, which leaves 7 x 3 pixels.
    RECT r{0, 0, 10, 3};
    EXPECT_EQ(FillRect(dc, &r, GetStockObject(WHITE_BRUSH)), 1);
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{5, 5, 12, 8}}));
    EXPECT_EQ(CountOf(screen, 0xFFFFFF), 7 * 3);
    EXPECT_EQ(screen.At(5, 5), 0xFFFFFFu);
    EXPECT_EQ(screen.At(12, 5), 0u);
    // Emptied so that the next check sees only the fill with the null brush, which must report no
    // change at all.
    screen.invalidated.clear();
    FillRect(dc, &r, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(screen.invalidated.empty());
    win16::gdi::ReleaseScreenDC(dc);
}

TEST(FrameRect, DrawsTheOnePixelBorderOnly) {
    MemoryScreen screen(10, 10);
    WholeScreenDC dc(screen);
    RECT r{2, 2, 7, 6};
    FrameRect(dc, &r, GetStockObject(WHITE_BRUSH));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Right and bottom are exclusive, so the border runs along columns 2 and 6 and rows 2
            // and 5.
            const bool border = x >= 2 && x < 7 && y >= 2 && y < 6 && (x == 2 || x == 6 || y == 2 || y == 5);
            EXPECT_EQ(screen.At(x, y), border ? 0xFFFFFFu : 0u) << x << "," << y;
        }
}

TEST(InvertRect, TwiceRestoresAndDrawFocusRectTwiceToo) {
    MemoryScreen screen(16, 16);
    screen.FillRandom(11);
    const std::vector<std::uint32_t> before = screen.Pixels();
    WholeScreenDC dc(screen);
    // The left edge is off the screen, so undoing the inversion is tested together with clipping.
    RECT r{-2, 3, 9, 14};
    InvertRect(dc, &r);
    // Pixel (0, 3) is at index 3 * 16 + 0 of the saved copy, since the screen is 16 wide.
    EXPECT_EQ(screen.At(0, 3), before[3 * 16] ^ 0xFFFFFF);
    InvertRect(dc, &r);
    EXPECT_EQ(screen.Pixels(), before);
    DrawFocusRect(dc, &r);
    EXPECT_NE(screen.Pixels(), before);
    EXPECT_EQ(screen.At(4, 8), before[8 * 16 + 4]);  // inside untouched
    DrawFocusRect(dc, &r);
    EXPECT_EQ(screen.Pixels(), before);
}

TEST(DrawFocusRect, IsDotted) {
    MemoryScreen screen(10, 10);
    WholeScreenDC dc(screen);
    RECT r{1, 1, 9, 9};
    DrawFocusRect(dc, &r);
    EXPECT_EQ(screen.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(screen.At(2, 1), 0u);
    EXPECT_EQ(screen.At(3, 1), 0xFFFFFFu);
    // The border of an 8 x 8 square has 28 pixels, and every second one is lit.
    EXPECT_EQ(CountOf(screen, 0xFFFFFF), 14);
}

TEST(LineTo, LeavesOutTheEndPointAndMovesTheCurrentPosition) {
    MemoryScreen screen(10, 10);
    WholeScreenDC dc(screen);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, 1, 1);
    LineTo(dc, 6, 1);  // horizontal
    LineTo(dc, 6, 5);  // vertical, from the new position
    // Each line leaves its end point to the next one, which draws it as its first pixel. So the
    // lengths 5, 4 and 4 add up without overlap, and only (2, 9) stays dark.
    LineTo(dc, 2, 9);  // diagonal
    for (int x = 1; x < 6; ++x) EXPECT_EQ(screen.At(x, 1), 0xFFFFFFu) << x;
    for (int y = 1; y < 5; ++y) EXPECT_EQ(screen.At(6, y), 0xFFFFFFu) << y;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.At(6 - i, 5 + i), 0xFFFFFFu) << i;
    EXPECT_EQ(screen.At(2, 9), 0u);
    EXPECT_EQ(CountOf(screen, 0xFFFFFF), 5 + 4 + 4);
    // MoveTo returns the position before the move, x in the low word and y in the high word. It is
    // (2, 9) although that pixel was not drawn.
    EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(2, 9)));
    // With the null pen even the starting pixel (0, 0) must stay untouched.
    SelectObject(dc, GetStockObject(NULL_PEN));
    LineTo(dc, 9, 0);
    EXPECT_EQ(screen.At(0, 0), 0u);
}

TEST(Rectangle, OutlinesWithThePenAndFillsWithTheBrush) {
    MemoryScreen screen(8, 8);
    WholeScreenDC dc(screen);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 1, 1, 6, 5);
    EXPECT_EQ(screen.At(1, 1), 0xFF0000u);
    EXPECT_EQ(screen.At(5, 4), 0xFF0000u);
    EXPECT_EQ(screen.At(3, 2), 0xFFFFFFu);
    EXPECT_EQ(screen.At(6, 5), 0u);
    // The shape is 5 x 4 pixels: 14 on the outline and 3 x 2 = 6 inside.
    EXPECT_EQ(CountOf(screen, 0xFF0000), 14);
    EXPECT_EQ(CountOf(screen, 0xFFFFFF), 6);
    // Takes the pen out of the DC first, so that the deletion below can succeed.
    SelectObject(dc, oldPen);
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(SetPixel, OutsideTheClipChangesNothing) {
    MemoryScreen screen(6, 6);
    const std::array<RECT, 1> visible{RECT{0, 0, 3, 3}};
    HDC dc = win16::gdi::CreateScreenDC(POINT{}, visible);
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    // RGB keeps red in the lowest byte, while the screen keeps it in the highest of the three, so
    // the value appears as 0x010203.
    EXPECT_EQ(screen.At(1, 1), 0x010203u);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(1, 2, 3));
    // A pixel outside the clip gives 0xFFFFFFFF instead of a colour, and no rectangle is reported
    // for it.
    EXPECT_EQ(SetPixel(dc, 4, 4, RGB(1, 2, 3)), 0xFFFFFFFFu);
    EXPECT_EQ(SetPixel(dc, -1, 0, RGB(1, 2, 3)), 0xFFFFFFFFu);
    EXPECT_EQ(screen.At(4, 4), 0u);
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{1, 1, 2, 2}}));
    win16::gdi::ReleaseScreenDC(dc);
}

TEST(PatBlt, PaintsTheSelectedBrushAndRefusesSourceOperations) {
    MemoryScreen screen(4, 4);
    WholeScreenDC dc(screen);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(PatBlt(dc, 1, 1, 2, 2, PATCOPY));
    EXPECT_EQ(CountOf(screen, 0x808080), 4);
    // SRCCOPY needs a source and PatBlt has none, so the call must fail and leave the four grey
    // pixels as they were.
    EXPECT_FALSE(PatBlt(dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(CountOf(screen, 0x808080), 4);
}

}  // namespace
