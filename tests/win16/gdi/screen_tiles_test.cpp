// GDI on the tiled screen: what is drawn makes tiles, black over black makes none, drawing back to black gives
// them back, and the display is told of everything drawn all the same.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/win16/gdi/screen_fixture.h"

using win16::backend::Rect;
using win16::backend::TiledScreen;
using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// Taken before the fixture is declared: from there on, TiledScreen in this namespace names the
// test class and no longer the backend's surface.
constexpr int kSide = TiledScreen::kTileSide;

// A screen of 4 x 4 tiles with a DC over all of it, new for each test. `screen` has to be declared
// before `dc`, which is built from it and must be released before it goes.
class TiledScreen : public ::testing::Test {
protected:
    static constexpr int kWidth = 4 * kSide, kHeight = 4 * kSide;

    // Takes int so that the tests can compute with kSide without casts; the results must fit in a
    // SHORT. `brush` is a stock object's number, so there is nothing to delete.
    void Fill(int left, int top, int right, int bottom, int brush) {
        RECT r{static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
               static_cast<SHORT>(bottom)};
        FillRect(dc, &r, GetStockObject(brush));
    }
    std::size_t Tiles() { return screen.Screen().TilesHeld(); }

    MemoryScreen screen{kWidth, kHeight};
    WholeScreenDC dc{screen};
};

TEST_F(TiledScreen, BlackOverABlackScreenMakesNoTileButIsReported) {
    // Reaches 10 pixels past each edge; the report must be cut down to the screen.
    Fill(-10, -10, kWidth + 10, kHeight + 10, BLACK_BRUSH);
    EXPECT_EQ(Tiles(), 0u);
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{0, 0, kWidth, kHeight}}));
}

TEST_F(TiledScreen, DrawingMakesTheTilesItTouchesAndBlackGivesThemBack) {
    // Covers columns kSide - 2 to kSide + 1, two pixels wide in each of the two tiles.
    Fill(kSide - 2, 3, kSide + 2, 5, WHITE_BRUSH);  // across the first two tiles of the top row
    EXPECT_EQ(Tiles(), 2u);
    EXPECT_EQ(screen.At(kSide - 2, 3), 0xFFFFFFu);
    EXPECT_EQ(screen.At(kSide + 2, 3), 0u);
    // Leaves column kSide - 2 white, so the first tile has to stay while the second has nothing
    // left to hold.
    Fill(kSide - 1, 3, kSide + 2, 5, BLACK_BRUSH);
    EXPECT_EQ(Tiles(), 1u) << "the second tile is all black again";
    EXPECT_EQ(screen.At(kSide - 2, 4), 0xFFFFFFu);
    Fill(0, 0, kWidth, kHeight, BLACK_BRUSH);
    EXPECT_EQ(Tiles(), 0u);
}

TEST_F(TiledScreen, EveryKindOfDrawingShowsAndIsGivenBackWhenBlackAgain) {
    // Lies well inside the first tile, so that each drawing must hold exactly one.
    const RECT box{1, 1, 5, 5};
    const std::array<std::function<void()>, 6> draws{
        [&] { Fill(1, 1, 5, 5, WHITE_BRUSH); },
        [&] { SetPixel(dc, 1, 1, RGB(1, 2, 3)); },
        [&] { InvertRect(dc, &box); },
        [&] {
            // The pen is put back so that the drawings after this one start from the DC's usual
            // state.
            const HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_PEN));
            MoveTo(dc, 1, 1);
            LineTo(dc, 5, 5);
            SelectObject(dc, previous);
        },
        [&] { TextOut(dc, 0, 0, "x", 1); },
        [&] { DrawFocusRect(dc, &box); },
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        draws[i]();
        EXPECT_EQ(Tiles(), 1u) << "drawing " << i;
        // The OR of all pixels is 0 only when the whole screen is black, so it finds a drawing
        // wherever its pixels fell.
        std::uint32_t any = 0;
        for (std::uint32_t p : screen.Pixels()) any |= p;
        EXPECT_NE(any, 0u) << "drawing " << i;
        // Checks that the tile is given back, and also leaves a black screen without tiles for the
        // next drawing.
        Fill(0, 0, kWidth, kHeight, BLACK_BRUSH);
        EXPECT_EQ(Tiles(), 0u) << "drawing " << i;
    }
}

// A sprite put on by XOR and taken off the same way leaves the screen as it was, and holding nothing.
TEST_F(TiledScreen, ASpriteXoredOnAndOffGivesItsTilesBack) {
    // A null DC asks for a memory DC compatible with the screen.
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 34, 34);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    Fill(0, 0, kWidth, kHeight, BLACK_BRUSH);
    RECT all{0, 0, 34, 34};
    FillRect(memory, &all, GetStockObject(WHITE_BRUSH));
    // White XOR black is white, so the whole square lights up: columns and rows 20 to 53, across
    // one tile border each way. The second blit computes white XOR white = 0 and so empties all
    // four tiles.
    BitBlt(dc, 20, 20, 34, 34, memory, 0, 0, SRCINVERT);
    EXPECT_EQ(Tiles(), 4u) << "34 x 34 pixels at (20, 20) lie on four tiles";
    BitBlt(dc, 20, 20, 34, 34, memory, 0, 0, SRCINVERT);
    EXPECT_EQ(Tiles(), 0u);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// Blits whose result is 0 wherever the screen is 0 make no tile; any other does.
TEST_F(TiledScreen, BlitsMakeTilesOnlyWhereTheResultOverBlackIsNotBlack) {
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, 8, 8};
    // With an all-white source over a black screen, the result rests on the operation and the
    // brush alone.
    FillRect(memory, &all, GetStockObject(WHITE_BRUSH));
    // `black` says that the result is 0, and so that no tile may be made.
    struct Case {
        DWORD rop;
        int brush;
        bool black;
    };
    // Worked with D = 0 and a white source: SRCAND gives white AND 0 = 0, PATINVERT with a black
    // brush gives 0 XOR 0 = 0, and DSTINVERT turns 0 into white. The brush does not matter to
    // operations without a pattern, such as SRCCOPY.
    const Case cases[] = {
        {BLACKNESS, WHITE_BRUSH, true},   {PATCOPY, BLACK_BRUSH, true},    {PATINVERT, BLACK_BRUSH, true},
        {SRCAND, WHITE_BRUSH, true},      {PATCOPY, WHITE_BRUSH, false},   {DSTINVERT, BLACK_BRUSH, false},
        {SRCCOPY, BLACK_BRUSH, false},    {SRCINVERT, BLACK_BRUSH, false}, {WHITENESS, BLACK_BRUSH, false},
        {0x00C000CA, BLACK_BRUSH, true},  // MERGECOPY, pattern AND source: 0 with a black pattern
        {0x00C000CA, WHITE_BRUSH, false},
    };
    for (const Case& c : cases) {
        Fill(0, 0, kWidth, kHeight, BLACK_BRUSH);
        // Has to follow the fill above, which reports a rectangle of its own.
        screen.invalidated.clear();
        HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(c.brush));
        BitBlt(dc, 10, 10, 8, 8, memory, 0, 0, c.rop);
        SelectObject(dc, previousBrush);
        EXPECT_EQ(Tiles() == 0, c.black) << std::hex << c.rop << " brush " << c.brush;
        EXPECT_EQ(screen.At(12, 12) == 0, c.black) << std::hex << c.rop << " brush " << c.brush;
        // The blit is reported even when it leaves the screen black and makes no tile.
        EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{10, 10, 18, 18}})) << std::hex << c.rop;
    }
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// The screen as a blit's source is read as it was, also where source and destination overlap on it.
TEST_F(TiledScreen, AScreenToScreenBlitAcrossTilesReadsWhatWasThere) {
    // Column x holds the grey level x + 1, which keeps column 0 from being black and tells the
    // columns apart.
    for (int x = 0; x < 2 * kSide; ++x) screen.Set(x, 5, 0x010101u * static_cast<std::uint32_t>(x + 1));
    // Moves everything three to the right, so column x receives what column x - 3 held, the level
    // x - 2. Reading pixels already overwritten would repeat the first three levels.
    BitBlt(dc, 3, 5, 2 * kSide, 1, dc, 0, 5, SRCCOPY);
    for (int x = 3; x < 2 * kSide; ++x)
        EXPECT_EQ(screen.At(x, 5), 0x010101u * static_cast<std::uint32_t>(x - 2)) << "x " << x;
    // Column 2 lies just left of the destination and keeps its level 3.
    EXPECT_EQ(screen.At(2, 5), 0x030303u);
}

TEST(ScreenTiles, MemoryBitmapsAreAlwaysWritten) {
    MemoryScreen screen(8, 8);
    WholeScreenDC dc(screen);
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT r{0, 0, 4, 4};
    FillRect(memory, &r, GetStockObject(WHITE_BRUSH));
    // On the screen, black may be skipped where no tile exists. In a memory bitmap it must really
    // replace the white, and neither fill may make a screen tile.
    FillRect(memory, &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(GetPixel(memory, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(screen.Screen().TilesHeld(), 0u);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace
