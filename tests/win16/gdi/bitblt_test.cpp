// BitBlt: raster operations, monochrome expansion through the colour table, clipping.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tests/win16/gdi/screen_fixture.h"

using win16::backend::Rect;
using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// A 1-bit bitmap of the given rows ('#' = 1, white; anything else 0, black), rows padded to 16 bits.
HBITMAP MonoBitmap(std::initializer_list<const char*> rows) {
    // The first row sets the width for all, so the list must not be empty and no row may be
    // shorter: the loop below reads `width` characters from each.
    const int width = static_cast<int>(std::strlen(*rows.begin()));
    // Bytes per row, rounded up to whole 16-bit words: 4 pixels give (4 + 15) / 16 * 2 = 2 bytes,
    // 17 pixels give 4.
    const int stride = (width + 15) / 16 * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * rows.size());
    int y = 0;
    for (const char* row : rows) {
        // The leftmost pixel is the high bit of its byte: x = 0 sets 0x80 in byte 0, x = 9 sets
        // 0x40 in byte 1.
        for (int x = 0; x < width; ++x)
            if (row[x] == '#') bits[static_cast<std::size_t>(y) * stride + x / 8] |= 0x80 >> (x % 8);
        ++y;
    }
    return CreateBitmap(width, static_cast<int>(rows.size()), 1, 1, bits.data());
}

// An all-white 1-bit bitmap. The padding bits are set too: at width 6 each row is two bytes of
// 0xFF, of which six bits are pixels. The caller deletes the bitmap.
HBITMAP SolidSprite(int width, int height) {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>((width + 15) / 16 * 2) * height, 0xFF);
    return CreateBitmap(width, height, 1, 1, bits.data());
}

// A memory DC with `bitmap` selected, cleaned up at the end of the scope.
class MemoryDC {
public:
    // The bitmap that the new DC came with is kept, to be put back before the DC goes.
    explicit MemoryDC(HDC like, HBITMAP bitmap) : hdc_(CreateCompatibleDC(like)) {
        previous_ = SelectObject(hdc_, bitmap);
    }
    // Deselecting comes first, so that the caller's bitmap is free again and can be deleted once
    // this object is gone. That is why the tests hold it in an inner block and call DeleteObject
    // after it.
    ~MemoryDC() {
        SelectObject(hdc_, previous_);
        DeleteDC(hdc_);
    }
    operator HDC() const { return hdc_; }

private:
    HDC hdc_;
    HGDIOBJ previous_;
};

// XOR with the same source twice is the identity, (d ^ s) ^ s = d, whatever the screen held. The
// random background makes a pixel that is not restored show up.
TEST(BitBlt, SrcInvertTwiceRestoresTheScreenExactly) {
    MemoryScreen screen(120, 90);
    screen.FillRandom(7);
    const std::vector<std::uint32_t> before = screen.Pixels();
    WholeScreenDC dc(screen);
    HBITMAP sprite = MonoBitmap({"#.#.", ".##.", "#..#"});
    {
        MemoryDC mem(dc, sprite);
        ASSERT_TRUE(BitBlt(dc, 40, 30, 4, 3, mem, 0, 0, SRCINVERT));
        // Guards against a blit that does nothing, which would also pass the final comparison.
        EXPECT_NE(screen.Pixels(), before);
        ASSERT_TRUE(BitBlt(dc, 40, 30, 4, 3, mem, 0, 0, SRCINVERT));
    }
    EXPECT_EQ(screen.Pixels(), before);
    EXPECT_TRUE(DeleteObject(sprite));
}

TEST(BitBlt, MonochromeSourceExpandsThroughItsColourTable) {
    MemoryScreen screen(8, 4);
    screen.Fill(0x123456);
    WholeScreenDC dc(screen);
    HBITMAP sprite = MonoBitmap({"#.", ".#"});
    {
        MemoryDC mem(dc, sprite);
        // The 1 bits act as 0xFFFFFF and the 0 bits as 0. The sprite's white pixels land on (1, 1)
        // and (2, 2) and turn 0x123456 into 0xEDCBA9; XOR with black changes nothing.
        BitBlt(dc, 1, 1, 2, 2, mem, 0, 0, SRCINVERT);
    }
    EXPECT_EQ(screen.At(1, 1), 0x123456u ^ 0xFFFFFFu);  // white inverts
    EXPECT_EQ(screen.At(2, 1), 0x123456u);  // black leaves
    EXPECT_EQ(screen.At(1, 2), 0x123456u);
    EXPECT_EQ(screen.At(2, 2), 0x123456u ^ 0xFFFFFFu);
    EXPECT_EQ(screen.At(0, 0), 0x123456u);
    DeleteObject(sprite);
}

// One raster operation and the pixel it must leave; the test body fixes D, S and P.
struct RopCase {
    DWORD rop;
    std::uint32_t expected;  // with destination D, source S and a brush of colour P
};

class RasterOperation : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOperation, CombinesDestinationSourceAndPattern) {
    // The bytes F0, CC and AA, read bit by bit, run through all eight combinations of D, S and P,
    // and so do F0, CC and 55 in the green byte. One pixel thus checks the whole truth table of an
    // operation.
    constexpr std::uint32_t D = 0x00F0F0F0, S = 0x00CCCCCC;  // brush P = 0xAA55AA
    MemoryScreen screen(4, 4);
    screen.Fill(D);
    WholeScreenDC dc(screen);
    std::uint32_t source = S;
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, &source);
    // Red and blue are equal, so the brush colour is 0xAA55AA in either byte order.
    HBRUSH brush = CreateSolidBrush(RGB(0xAA, 0x55, 0xAA));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    {
        MemoryDC mem(dc, bitmap);
        ASSERT_TRUE(BitBlt(dc, 2, 1, 1, 1, mem, 0, 0, GetParam().rop));
    }
    // The brush has to leave the DC before it is deleted below.
    SelectObject(dc, oldBrush);
    EXPECT_EQ(screen.At(2, 1), GetParam().expected) << std::hex << GetParam().rop;
    // The left neighbour shows that a 1 x 1 blit stays within its one pixel.
    EXPECT_EQ(screen.At(1, 1), D);
    DeleteObject(brush);
    DeleteObject(bitmap);
}

// The complements are masked because ~ also sets the unused top byte: ~0xCCCCCC & 0xFFFFFF is
// 0x333333. MERGECOPY has to give 0xAA55AA & 0xCCCCCC = 0x884488.
INSTANTIATE_TEST_SUITE_P(BitBlt, RasterOperation,
                         ::testing::Values(RopCase{SRCCOPY, 0xCCCCCC}, RopCase{SRCINVERT, 0xF0F0F0 ^ 0xCCCCCC},
                                           RopCase{SRCAND, 0xF0F0F0 & 0xCCCCCC}, RopCase{SRCPAINT, 0xF0F0F0 | 0xCCCCCC},
                                           RopCase{NOTSRCCOPY, ~0xCCCCCCu & 0xFFFFFF}, RopCase{PATCOPY, 0xAA55AA},
                                           RopCase{PATINVERT, 0xF0F0F0 ^ 0xAA55AA},
                                           RopCase{DSTINVERT, ~0xF0F0F0u & 0xFFFFFF}, RopCase{BLACKNESS, 0},
                                           RopCase{WHITENESS, 0xFFFFFF},
                                           // MERGECOPY (P and S), through the generic truth table
                                           RopCase{0x00C000CA, 0xAA55AA & 0xCCCCCC}));

TEST(BitBlt, ClipsAtTheScreenEdgesAndTellsOnlyTheVisiblePart) {
    MemoryScreen screen(20, 10);
    screen.Fill(0);
    WholeScreenDC dc(screen);
    HBITMAP sprite = SolidSprite(6, 6);
    {
        MemoryDC mem(dc, sprite);
        // Columns 0 to 2 and rows 0 to 3 remain of this one, 3 x 4 = 12 pixels. The next keeps
        // columns 17 to 19 and rows 7 to 9, 9 pixels.
        BitBlt(dc, -3, -2, 6, 6, mem, 0, 0, SRCINVERT);
        BitBlt(dc, 17, 7, 6, 6, mem, 0, 0, SRCINVERT);
    }
    int inverted = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = (x < 3 && y < 4) || (x >= 17 && y >= 7);
            EXPECT_EQ(screen.At(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
            inverted += inside;
        }
    // Counts the expected pixels, not the drawn ones, and so checks the `inside` condition itself.
    EXPECT_EQ(inverted, 12 + 9);
    // One clipped rectangle for each blit, in drawing order, with right and bottom exclusive.
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{0, 0, 3, 4}, {17, 7, 20, 10}}));
    DeleteObject(sprite);
}

TEST(BitBlt, DrawsOnlyInsideTheClipListAtTheOrigin) {
    MemoryScreen screen(20, 20);
    screen.Fill(0);
    // The clip rectangles are in screen coordinates and are not moved by the origin (4, 4), as the
    // `inside` condition below shows.
    const std::array<RECT, 2> visible{RECT{5, 5, 8, 15}, RECT{10, 5, 12, 6}};
    HDC dc = win16::gdi::CreateScreenDC(POINT{4, 4}, visible);
    HBITMAP sprite = SolidSprite(16, 16);
    {
        MemoryDC mem(dc, sprite);
        BitBlt(dc, 0, 0, 16, 16, mem, 0, 0, SRCCOPY);  // screen (4, 4) to (20, 20)
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = (x >= 5 && x < 8 && y >= 5 && y < 15) || (x >= 10 && x < 12 && y == 5);
            EXPECT_EQ(screen.At(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    // Each clip rectangle is reported by itself, not as one box around both, which would include
    // pixels that were never touched.
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{5, 5, 8, 15}, {10, 5, 12, 6}}));
    win16::gdi::ReleaseScreenDC(dc);
    DeleteObject(sprite);
}

TEST(BitBlt, SourceRectangleIsClippedToTheSourceBitmap) {
    MemoryScreen screen(10, 10);
    screen.Fill(0);
    WholeScreenDC dc(screen);
    HBITMAP sprite = SolidSprite(4, 4);
    {
        MemoryDC mem(dc, sprite);
        // Source column -1 would land on x = 2, so column 0 lands on x = 3 and column 3 on x = 6.
        // Rows 2 and 3 land on y = 2 and 3; all other pixels must stay 0.
        BitBlt(dc, 2, 2, 8, 8, mem, -1, 2, SRCCOPY);  // only source columns 0..3, rows 2..3 exist
    }
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 2 && y < 4;
            EXPECT_EQ(screen.At(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    DeleteObject(sprite);
}

TEST(BitBlt, OverlappingCopyWithinTheScreenReadsTheOriginalPixels) {
    MemoryScreen screen(10, 1);
    // Each pixel holds its own column number, so the result tells where every pixel came from.
    for (int x = 0; x < 10; ++x) screen.Set(x, 0, static_cast<std::uint32_t>(x));
    WholeScreenDC dc(screen);
    // Columns 0 to 5 go to 2 to 7. A plain left-to-right copy would read pixels it had just
    // written and give 0, 1, 0, 1, 0, 1, 0, 1, 8, 9.
    BitBlt(dc, 2, 0, 6, 1, dc, 0, 0, SRCCOPY);
    const std::vector<std::uint32_t> expected{0, 1, 0, 1, 2, 3, 4, 5, 8, 9};
    EXPECT_EQ(screen.Pixels(), expected);
}

TEST(BitBlt, DrawingIntoAMonochromeBitmapKeepsItMonochrome) {
    MemoryScreen screen(4, 4);
    WholeScreenDC dc(screen);
    // Made without initial bits; the check of (3, 0) below relies on it starting out black.
    HBITMAP mono = CreateBitmap(4, 4, 1, 1, nullptr);
    MemoryDC mem(dc, mono);
    RECT r{0, 0, 2, 4};
    HBRUSH light = CreateSolidBrush(RGB(200, 200, 200));
    FillRect(mem, &r, light);
    // The light grey of the brush has to come out as pure white, as one bit cannot hold 200.
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mem, 3, 0), RGB(0, 0, 0));
    DeleteObject(light);
}

}  // namespace
