// Zero results over a zero-filled screen: what GDI never drew on is left unwritten, everything else is drawn
// as always, and the display is told of all of it.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/win16/gdi/screen_fixture.h"
#include "win16/gdi/undrawn_tiles.h"

using win16::backend::Rect;
using win16::gdi::UndrawnTiles;
using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// Taken from the class itself, so the tests follow a change of tile size.
constexpr int kTileW = UndrawnTiles::kTileWidth, kTileH = UndrawnTiles::kTileHeight;

// A screen that says it is zero-filled while its memory holds a marker: every pixel GDI writes shows, and
// a pixel still holding the marker was never written.
class ZeroFilledScreen : public ::testing::Test {
protected:
    // Must differ from every colour the tests draw, or a written pixel would pass for an untouched
    // one.
    static constexpr std::uint32_t kUntouched = 0xABCDEF;
    // Four tiles each way leave undrawn neighbours around the tiles that a test draws on.
    static constexpr int kWidth = 4 * kTileW, kHeight = 4 * kTileH;

    ZeroFilledScreen() {
        // Fills the memory directly, not through GDI, so no tile counts as drawn on. The new epoch
        // then declares the memory zero-filled, although it holds the marker.
        screen.Fill(kUntouched);
        screen.Screen().zeroEpoch = win16::backend::NewZeroEpoch();
    }
    int Count(std::uint32_t pixel) {
        int n = 0;
        for (std::uint32_t p : screen.Pixels()) n += p == pixel;
        return n;
    }
    void FillBlack(int left, int top, int right, int bottom) {
        RECT r{static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
               static_cast<SHORT>(bottom)};
        FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
    }
    void FillWhite(int left, int top, int right, int bottom) {
        RECT r{static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
               static_cast<SHORT>(bottom)};
        FillRect(dc, &r, GetStockObject(WHITE_BRUSH));
    }

    // The order matters: `dc` is created from `screen`, so the screen must be built first and
    // destroyed last.
    MemoryScreen screen{kWidth, kHeight};
    WholeScreenDC dc{screen};
};

TEST_F(ZeroFilledScreen, BlackOverWhatWasNeverDrawnOnWritesNothingButIsReported) {
    // Reaches 10 pixels past each edge. The report below is nevertheless cut to the screen.
    FillBlack(-10, -10, kWidth + 10, kHeight + 10);
    EXPECT_EQ(Count(kUntouched), kWidth * kHeight);
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{0, 0, kWidth, kHeight}}));
}

TEST_F(ZeroFilledScreen, BlackOverDrawnTilesWritesThereOnly) {
    FillWhite(kTileW + 10, kTileH + 2, kTileW + 20, kTileH + 5);  // inside the tile at column 1, row 1
    // A single pixel is enough to mark its whole tile.
    SetPixel(dc, 3 * kTileW + 1, 3 * kTileH + 1, RGB(255, 0, 0));  // the last tile
    // Drops the reports of the two drawings above, so the last check sees the black fill alone.
    screen.invalidated.clear();
    FillBlack(0, 0, kWidth, kHeight);
    EXPECT_EQ(Count(0xFFFFFF), 0);
    EXPECT_EQ(Count(0xFF0000), 0);
    // Drawing is tracked per tile, not per pixel: the fill also writes those pixels of the two
    // tiles that were never touched.
    EXPECT_EQ(Count(0), 2 * kTileW * kTileH) << "the two tiles drawn on, whole";
    EXPECT_EQ(screen.At(kTileW, kTileH), 0u);
    EXPECT_EQ(screen.At(2 * kTileW - 1, 2 * kTileH - 1), 0u);
    EXPECT_EQ(screen.At(2 * kTileW, kTileH), kUntouched);
    EXPECT_EQ(screen.At(kTileW, 2 * kTileH), kUntouched);
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{0, 0, kWidth, kHeight}}));
}

TEST_F(ZeroFilledScreen, BlackWithinADrawnTileStaysWithinTheRectangle) {
    FillWhite(0, 0, 4, 4);
    // A strip one pixel high across the first two tiles, of which only the first has been drawn
    // on.
    FillBlack(2, 2, 2 * kTileW, 3);
    EXPECT_EQ(screen.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(screen.At(2, 2), 0u);
    EXPECT_EQ(screen.At(kTileW - 1, 2), 0u);
    EXPECT_EQ(screen.At(5, 3), kUntouched) << "below the rectangle";
    EXPECT_EQ(screen.At(kTileW, 2), kUntouched) << "the next tile was never drawn on";
}

TEST_F(ZeroFilledScreen, EveryKindOfDrawingMarksItsTiles) {
    const RECT box{1, 1, 5, 5};
    // Each entry draws near the top left corner, inside the first tile only.
    const std::array<std::function<void()>, 5> draws{
        [&] { FillWhite(1, 1, 5, 5); },
        [&] { SetPixel(dc, 1, 1, RGB(1, 2, 3)); },
        [&] { InvertRect(dc, &box); },
        [&] {
            MoveTo(dc, 1, 1);
            LineTo(dc, 5, 5);
        },
        [&] { TextOut(dc, 0, 0, "x", 1); },
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Resets the picture and takes a new epoch, so the tile marked by the previous drawing
        // does not count for this one.
        screen.Fill(kUntouched);
        screen.Screen().zeroEpoch = win16::backend::NewZeroEpoch();
        draws[i]();
        FillBlack(0, 0, kWidth, kHeight);
        EXPECT_EQ(screen.At(0, 0), 0u) << "drawing " << i;
        // Exactly one tile written means that the drawing marked its own tile and no other.
        EXPECT_EQ(Count(0), kTileW * kTileH) << "drawing " << i;
    }
}

// Blits whose result is 0 wherever the screen is 0 leave undrawn tiles alone; any other writes them.
TEST_F(ZeroFilledScreen, BlitsSkipOnlyWhereTheResultOverZeroIsZero) {
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, 8, 8};
    // The source is white, so a blit that copies or inverts with it gives a non-zero result over a
    // zero screen.
    FillRect(memory, &all, GetStockObject(WHITE_BRUSH));
    struct Case {
        DWORD rop;
        int brush;
        // True when the result is 0 wherever the screen is 0. PATINVERT with black gives 0 XOR 0 =
        // 0 and is skipped; SRCINVERT with the white source gives white and must be written.
        bool skips;
    };
    const Case cases[] = {
        {BLACKNESS, WHITE_BRUSH, true},   {PATCOPY, BLACK_BRUSH, true},    {PATINVERT, BLACK_BRUSH, true},
        {SRCAND, WHITE_BRUSH, true},      {PATCOPY, WHITE_BRUSH, false},   {DSTINVERT, BLACK_BRUSH, false},
        {SRCCOPY, BLACK_BRUSH, false},    {SRCINVERT, BLACK_BRUSH, false}, {WHITENESS, BLACK_BRUSH, false},
        {0x00C000CA, BLACK_BRUSH, true},  // MERGECOPY, pattern AND source: 0 with a black pattern
        {0x00C000CA, WHITE_BRUSH, false},
    };
    for (const Case& c : cases) {
        screen.Fill(kUntouched);
        screen.Screen().zeroEpoch = win16::backend::NewZeroEpoch();
        screen.invalidated.clear();
        HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(c.brush));
        BitBlt(dc, 10, 10, 8, 8, memory, 0, 0, c.rop);
        SelectObject(dc, previousBrush);
        // (12, 12) lies inside the 8x8 target at (10, 10), so it keeps the marker only if the blit
        // wrote nothing there.
        EXPECT_EQ(screen.At(12, 12) == kUntouched, c.skips) << std::hex << c.rop << " brush " << c.brush;
        // The display is told of the target rectangle whether or not anything was written.
        EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{10, 10, 18, 18}})) << std::hex << c.rop;
    }
    // The bitmap must leave the DC first, because a selected bitmap cannot be deleted.
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(ZeroFilledScreen, ANewZeroEpochForgetsWhatWasDrawnAndEpochZeroWritesEverything) {
    // Marks each tile as drawn on; the new epoch below has to discard all of that.
    FillWhite(0, 0, kWidth, kHeight);
    screen.Fill(kUntouched);
    screen.Screen().zeroEpoch = win16::backend::NewZeroEpoch();
    FillBlack(0, 0, kWidth, kHeight);
    EXPECT_EQ(Count(kUntouched), kWidth * kHeight) << "the new memory was never drawn on";

    // Epoch 0 makes no promise that the memory is zero, so black is written everywhere, even on
    // tiles not drawn on since the last epoch.
    screen.Screen().zeroEpoch = 0;
    FillBlack(0, 0, kWidth, kHeight);
    EXPECT_EQ(Count(0), kWidth * kHeight);
}

TEST_F(ZeroFilledScreen, MovedMemoryOfTheSameEpochKeepsWhatWasDrawn) {
    FillWhite(0, 0, 4, 4);
    MemoryScreen moved(kWidth, kHeight);  // becomes the current backend, same picture, new address
    moved.Pixels() = screen.Pixels();
    // Sharing the epoch is what carries the record of drawn tiles over to the new address: the
    // first tile is written, the one beside it is still skipped.
    moved.Screen().zeroEpoch = screen.Screen().zeroEpoch;
    WholeScreenDC movedDc(moved);
    RECT r{0, 0, kWidth, kHeight};
    FillRect(movedDc, &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(moved.At(1, 1), 0u);
    EXPECT_EQ(moved.At(kTileW, 0), kUntouched);
}

// The screen has a zero epoch here, but the drawing goes to a bitmap. If the black fill were
// skipped as it is on the screen, the pixel read back would still be white.
TEST(UndrawnTiles, MemoryBitmapsAreAlwaysWritten) {
    MemoryScreen screen(8, 8);
    screen.Screen().zeroEpoch = win16::backend::NewZeroEpoch();
    WholeScreenDC dc(screen);
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT r{0, 0, 4, 4};
    FillRect(memory, &r, GetStockObject(WHITE_BRUSH));
    FillRect(memory, &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(GetPixel(memory, 2, 2), RGB(0, 0, 0));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace
