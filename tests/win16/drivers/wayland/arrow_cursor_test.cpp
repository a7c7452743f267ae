// The arrow pointer's picture: the tip at the top-left, a black outline round white, clear around it, and
// each pixel a block at a scale.
#include "win16/drivers/wayland/arrow_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win16::backend::wayland::ArrowSide;
using win16::backend::wayland::DrawArrow;

// Draws the arrow at three scales and samples it at points given in unscaled arrow pixels, so one
// list of expected colours serves each scale. The colours are 32 bits with alpha in the top byte:
// black and white are opaque, clear is 0.
constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kClear = 0;

TEST(ArrowCursor, TheArrowPointsUpLeftWithABlackOutlineRoundWhite) {
    for (int scale : {1, 2, 3}) {
        const int side = ArrowSide(scale);
        // The filler is none of the three colours, so a pixel expected to be clear fails too if
        // DrawArrow left it unwritten.
        std::vector<std::uint32_t> p(static_cast<std::size_t>(side) * side, 0x12345678u);
        DrawArrow(p.data(), scale);
        const auto at = [&](int x, int y) { return p[static_cast<std::size_t>(y * scale) * side + x * scale]; };
        // at reads a block's first pixel, this one its last: at scale 3, (1, 2) is column 3, row 6
        // there and column 5, row 8 here.
        const auto blockAt = [&](int x, int y) {
            return p[static_cast<std::size_t>(y * scale + scale - 1) * side + x * scale + scale - 1];
        };
        EXPECT_EQ(at(0, 0), kBlack) << "the tip, scale " << scale;
        EXPECT_EQ(at(1, 2), kWhite) << "inside";
        EXPECT_EQ(at(4, 5), kWhite) << "inside";
        EXPECT_EQ(at(6, 6), kBlack) << "the edge";
        EXPECT_EQ(at(7, 6), kClear) << "right of the edge";
        EXPECT_EQ(at(11, 0), kClear) << "beside the tip";
        EXPECT_EQ(at(0, 20), kClear) << "below the arrow";
        EXPECT_EQ(at(23, 23), kClear) << "the far corner";
        EXPECT_EQ(blockAt(1, 2), kWhite) << "a whole block, scale " << scale;
        for (int x = 0; x < 12; ++x) EXPECT_NE(at(x, 18), kWhite) << "the bottom row is outline only";
    }
}

}  // namespace
