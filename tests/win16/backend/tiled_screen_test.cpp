// The screen as tiles: black holds nothing, few colours hold a colour table and 4-bit indices, many colours
// their whole pixels; every form reads back the pixels written, and a tile all black again is given back.
#include "win16/backend/tiled_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win16::backend::TiledScreen;

constexpr int kSide = TiledScreen::kTileSide;

// Fills tile (tx, ty) with `colours` colours, pixel i getting colour i % colours (colour 0 is black).
void FillTile(TiledScreen& s, int tx, int ty, int colours) {
    std::uint32_t* tile = s.OpenTile(tx, ty);
    for (int i = 0; i < TiledScreen::kTilePixels; ++i) tile[i] = 0x010203u * static_cast<std::uint32_t>(i % colours);
    s.CloseTile(tx, ty);
}

TEST(TiledScreen, ANewSurfaceIsBlackAndHoldsNothing) {
    const TiledScreen s(100, 70);
    EXPECT_EQ(s.Columns(), 4);
    EXPECT_EQ(s.Rows(), 3);
    EXPECT_EQ(s.TilesHeld(), 0u);
    EXPECT_EQ(s.Pixel(99, 69), 0u);
    std::vector<std::uint32_t> row(100, 0xDEADBEEFu);
    s.ReadRow(69, 0, 100, row.data());
    EXPECT_EQ(row, std::vector<std::uint32_t>(100, 0u));
}

TEST(TiledScreen, EachFormReadsBackWhatWasWrittenAndHoldsWhatItNeeds) {
    struct Case {
        int colours;
        std::size_t bytes;  // what the tile holds
    };
    const Case cases[] = {
        {1, 0},  // all black
        {2, 576},  // a colour table of 16 and 4-bit indices
        {16, 576},
        {17, 4096},  // whole
    };
    for (const Case& c : cases) {
        TiledScreen s(3 * kSide, kSide);
        FillTile(s, 1, 0, c.colours);
        EXPECT_EQ(s.BytesHeld(), c.bytes ? 4096u : 0u) << "kept whole while warm, " << c.colours << " colours";
        s.Settle();
        EXPECT_EQ(s.BytesHeld(), c.bytes) << c.colours << " colours";
        EXPECT_EQ(s.TilesHeld(), c.bytes ? 1u : 0u) << c.colours << " colours";
        int wrong = 0;
        for (int i = 0; i < TiledScreen::kTilePixels; ++i)
            wrong += s.Pixel(kSide + i % kSide, i / kSide) != 0x010203u * static_cast<std::uint32_t>(i % c.colours);
        EXPECT_EQ(wrong, 0) << c.colours << " colours";
        // A row across the three tiles: black, the filled one, black.
        std::vector<std::uint32_t> row(static_cast<std::size_t>(3 * kSide) - 7, 0xDEADBEEFu);
        s.ReadRow(5, 3, 3 * kSide - 4, row.data());
        for (int x = 3; x < 3 * kSide - 4; ++x) {
            const std::uint32_t expected =
                x >= kSide && x < 2 * kSide
                    ? 0x010203u * static_cast<std::uint32_t>((5 * kSide + x - kSide) % c.colours)
                    : 0u;
            EXPECT_EQ(row[static_cast<std::size_t>(x - 3)], expected) << c.colours << " colours, x " << x;
        }
    }
}

TEST(TiledScreen, ATileOpenedAgainHoldsItsPixelsAndBlackAgainIsGivenBack) {
    TiledScreen s(kSide, kSide);
    s.SetPixel(3, 4, 0xFF0000u);
    s.SetPixel(5, 6, 0x00FF00u);
    EXPECT_EQ(s.TilesHeld(), 1u);
    const std::uint32_t* tile = s.OpenTile(0, 0);
    EXPECT_EQ(tile[4 * kSide + 3], 0xFF0000u);
    EXPECT_EQ(tile[6 * kSide + 5], 0x00FF00u);
    EXPECT_EQ(tile[0], 0u);
    s.CloseTile(0, 0);
    s.SetPixel(3, 4, 0);
    EXPECT_EQ(s.TilesHeld(), 1u);
    s.SetPixel(5, 6, 0);
    EXPECT_EQ(s.TilesHeld(), 0u);
    EXPECT_EQ(s.BytesHeld(), 0u);
}

// A tile's memory given back (packed, or black again) is taken by the next tile opened: that one must still
// open all black.
TEST(TiledScreen, ABlackTileOpensBlackOnMemoryGivenBack) {
    TiledScreen s(3 * kSide, kSide);
    auto litWhenOpened = [&](int tx) {
        const std::uint32_t* opened = s.OpenTile(tx, 0);
        int lit = 0;
        for (int i = 0; i < TiledScreen::kTilePixels; ++i) lit += opened[i] != 0;
        s.CloseTile(tx, 0);
        return lit;
    };
    FillTile(s, 0, 0, 17);
    FillTile(s, 1, 0, 2);
    s.Settle();  // tile 1 packed: its whole memory given back
    EXPECT_EQ(litWhenOpened(2), 0) << "on a packed tile's memory";
    std::uint32_t* tile = s.OpenTile(0, 0);
    std::fill(tile, tile + TiledScreen::kTilePixels, 0u);
    s.CloseTile(0, 0);
    EXPECT_TRUE(s.TileBlack(0, 0)) << "black again, found so when asked";
    EXPECT_EQ(s.BytesHeld(), 576u);
    EXPECT_EQ(litWhenOpened(2), 0) << "on a black tile's memory";
}

TEST(TiledScreen, TileBlackTellsWhereNothingIsDrawn) {
    TiledScreen s(2 * kSide, 2 * kSide);
    s.SetPixel(kSide + 1, kSide + 1, 1);
    EXPECT_TRUE(s.TileBlack(0, 0));
    EXPECT_TRUE(s.TileBlack(1, 0));
    EXPECT_TRUE(s.TileBlack(0, 1));
    EXPECT_FALSE(s.TileBlack(1, 1));
}

}  // namespace

// The tiles drawn on last stay whole; drawing on enough others packs them, and black ones are given back
// whether warm or not.
TEST(TiledScreen, TilesDrawnOnLongAgoArePackedAndBlackOnesGivenBack) {
    TiledScreen s(40 * kSide, kSide);
    for (int tx = 0; tx < 40; ++tx) s.SetPixel(tx * kSide, 0, 0xFFFFFFu);
    EXPECT_EQ(s.TilesHeld(), 40u);
    EXPECT_LE(s.BytesHeld(), 24u * 576 + 16u * 4096) << "only the last few are whole";
    for (int tx = 0; tx < 40; ++tx) EXPECT_EQ(s.Pixel(tx * kSide, 0), 0xFFFFFFu) << "tile " << tx;
    for (int tx = 0; tx < 40; tx += 2) s.SetPixel(tx * kSide, 0, 0);
    EXPECT_EQ(s.TilesHeld(), 20u);
    s.Settle();
    EXPECT_EQ(s.BytesHeld(), 20u * 576);
}

// A screen that grows keeps its picture where it was; one that shrinks and grows back keeps it too.
TEST(TiledScreen, AResizedSurfaceKeepsItsPixelsInPlace) {
    TiledScreen s(2 * kSide, kSide);
    s.SetPixel(kSide + 1, 2, 0xFF0000u);
    s.SetPixel(3, kSide - 1, 0x00FF00u);
    s.Resize(5 * kSide + 3, 3 * kSide);
    EXPECT_EQ(s.Width(), 5 * kSide + 3);
    EXPECT_EQ(s.Columns(), 6);
    EXPECT_EQ(s.Rows(), 3);
    EXPECT_EQ(s.Pixel(kSide + 1, 2), 0xFF0000u);
    EXPECT_EQ(s.Pixel(3, kSide - 1), 0x00FF00u);
    EXPECT_EQ(s.TilesHeld(), 2u);
    s.SetPixel(5 * kSide + 2, 3 * kSide - 1, 0x0000FFu);
    s.Resize(kSide, kSide);
    EXPECT_EQ(s.Width(), kSide);
    s.Resize(6 * kSide, 3 * kSide);
    EXPECT_EQ(s.Pixel(5 * kSide + 2, 3 * kSide - 1), 0x0000FFu);
    EXPECT_EQ(s.Pixel(kSide + 1, 2), 0xFF0000u);
    s.SetPixel(kSide + 1, 2, 0);
    EXPECT_EQ(s.TilesHeld(), 2u) << "a warm tile found at its new place";
}
