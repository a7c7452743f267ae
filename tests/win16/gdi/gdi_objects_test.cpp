// The GDI handle table: GetObject on bitmaps, stock objects, deletion rules, memory DC selection.
#include <gtest/gtest.h>

#include "tests/win16/gdi/screen_fixture.h"

using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

TEST(GetObject, DescribesABitmapInFourteenBytes) {
    HBITMAP bitmap = CreateBitmap(34, 34, 1, 1, nullptr);
    BITMAP bm;
    EXPECT_EQ(GetObject(bitmap, 14, &bm), 14);
    EXPECT_EQ(bm.bmWidth, 34);
    EXPECT_EQ(bm.bmHeight, 34);
    // 34 pixels at 1 bit need 34 bits, and rows are padded to whole 16-bit words: 3 words, 6
    // bytes.
    EXPECT_EQ(bm.bmWidthBytes, 6);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    char small[4] = {};
    // A buffer smaller than the structure gets as many bytes as it asked for, and the result is
    // that count. With a null buffer, the next call gives the size needed.
    EXPECT_EQ(GetObject(bitmap, 4, small), 4);
    EXPECT_EQ(GetObject(bitmap, 14, nullptr), 14);
    DeleteObject(bitmap);
    // A deleted handle yields 0, and so does a live handle of another kind, here a brush.
    EXPECT_EQ(GetObject(bitmap, 14, &bm), 0);
    EXPECT_EQ(GetObject(GetStockObject(BLACK_BRUSH), 14, &bm), 0);
}

TEST(DeleteObject, LeavesStockObjectsAlive) {
    MemoryScreen screen(2, 1);
    WholeScreenDC dc(screen);
    for (int stock : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN, ANSI_VAR_FONT, SYSTEM_FONT}) {
        HGDIOBJ h = GetStockObject(stock);
        ASSERT_TRUE(h) << stock;
        // The result is not checked. What counts is that the same handle comes back afterwards and
        // can still be selected.
        DeleteObject(h);
        EXPECT_EQ(GetStockObject(stock), h);
        EXPECT_TRUE(SelectObject(dc, h)) << stock;
    }
    screen.Fill(0xFFFFFF);
    RECT r{0, 0, 2, 1};
    HBRUSH black = GetStockObject(BLACK_BRUSH);
    // Fills with the brush after trying to delete it. The screen was white before, so the 0 read
    // below can only come from a brush that still paints.
    DeleteObject(black);
    EXPECT_EQ(FillRect(dc, &r, black), 1);
    EXPECT_EQ(screen.At(1, 0), 0u);
    // 9 is a gap in the stock object numbers, between NULL_PEN (8) and the first stock font (10).
    EXPECT_FALSE(GetStockObject(9));
}

TEST(DeleteObject, RefusesABitmapSelectedIntoADC) {
    MemoryScreen screen(2, 2);
    WholeScreenDC dc(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HDC mem = CreateCompatibleDC(dc);
    // The bitmap that was in the DC is kept, because putting it back is what frees `bitmap` for
    // deletion.
    HGDIOBJ original = SelectObject(mem, bitmap);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(mem, original), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    // The first deletion succeeded, so the handle is now dead and a second one fails.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(mem));
}

TEST(CreateCompatibleDC, StartsWithAOneByOneMonochromeBitmap) {
    MemoryScreen screen(2, 2);
    WholeScreenDC dc(screen);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 32, nullptr);
    HGDIOBJ original = SelectObject(mem, bitmap);
    BITMAP bm;
    // `original` is what the new memory DC held before anything was selected, so these checks
    // describe its starting bitmap.
    ASSERT_EQ(GetObject(original, 14, &bm), 14);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // A bitmap is selected into one DC at a time, and never into a screen DC.
    HDC other = CreateCompatibleDC(dc);
    EXPECT_FALSE(SelectObject(other, bitmap));
    EXPECT_FALSE(SelectObject(dc, bitmap));
    // Taking the bitmap out of `mem` makes it available, and the selection into `other` that
    // failed before now works.
    SelectObject(mem, original);
    EXPECT_TRUE(SelectObject(other, bitmap));
    // This has to follow the reselection above: `mem` now holds its 1-bit starting bitmap again,
    // so a compatible bitmap has 1 bit per pixel too, not the 32 of `bitmap`.
    HBITMAP compatible = CreateCompatibleBitmap(mem, 5, 5);
    ASSERT_EQ(GetObject(compatible, 14, &bm), 14);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // The DCs go before the bitmaps, since `other` still holds `bitmap` and a selected bitmap
    // cannot be deleted.
    DeleteDC(other);
    DeleteDC(mem);
    EXPECT_FALSE(DeleteDC(dc));  // screen DCs go back through ReleaseScreenDC
    DeleteObject(bitmap);
    DeleteObject(compatible);
}

}  // namespace
