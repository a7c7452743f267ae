// The changed-rectangle list: clipping, merging of overlapping neighbours, the collapse when too many.
#include "win16/backend/dirty_region.h"

#include <gtest/gtest.h>

namespace {

using win16::backend::DirtyRegion;
using win16::backend::Rect;

// The sum of the areas equals the number of pixels covered only while the rectangles do not
// overlap.
long long Pixels(const DirtyRegion& d) {
    long long n = 0;
    for (const Rect& r : d.Rects()) n += win16::backend::Area(r);
    return n;
}

// The first rectangle is cut to {0, 0, 5, 5}; the second has no width, and the third lies wholly
// outside, so neither adds an entry.
TEST(DirtyRegion, ClipsToTheScreenAndIgnoresEmpty) {
    DirtyRegion d({0, 0, 100, 100});
    d.Add({-10, -10, 5, 5});
    d.Add({50, 50, 50, 60});
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], (Rect{0, 0, 5, 5}));
    d.Add({200, 200, 300, 300});
    EXPECT_EQ(d.Rects().size(), 1u);
}

TEST(DirtyRegion, ErasedAndRedrawnSpriteBecomeOneSmallRectangle) {
    DirtyRegion d({0, 0, 1920, 1080});
    d.Add({100, 100, 134, 134});  // the sprite erased
    d.Add({109, 109, 143, 143});  // and drawn one step on
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], (Rect{100, 100, 143, 143}));
    // The merged box is 43 x 43, which is 1849 pixels or 7396 bytes at four bytes each, well under
    // the 16 KiB allowed.
    EXPECT_LE(Pixels(d) * 4, 16 * 1024);
}

TEST(DirtyRegion, DistantRectanglesStayApart) {
    DirtyRegion d({0, 0, 1920, 1080});
    d.Add({0, 0, 34, 34});
    d.Add({1000, 1000, 1034, 1034});
    EXPECT_EQ(d.Rects().size(), 2u);
    EXPECT_EQ(Pixels(d), 2 * 34 * 34);
}

// Both orders are tried: a small rectangle added inside a larger one, then a larger one that
// swallows what is there.
TEST(DirtyRegion, ContainedRectangleAddsNothing) {
    DirtyRegion d({0, 0, 100, 100});
    d.Add({10, 10, 90, 90});
    d.Add({20, 20, 30, 30});
    ASSERT_EQ(d.Rects().size(), 1u);
    d.Add({0, 0, 100, 100});
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], (Rect{0, 0, 100, 100}));
}

TEST(DirtyRegion, AMergeThatNowOverlapsAnotherMergesAgain) {
    DirtyRegion d({0, 0, 100, 100});
    d.Add({0, 0, 10, 10});
    d.Add({20, 0, 30, 10});
    // Joined with the first it gives {0, 0, 25, 10}, which overlaps the second from x 20 to 25,
    // and so the whole becomes {0, 0, 30, 10}.
    d.Add({5, 0, 25, 10});  // bridges both
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], (Rect{0, 0, 30, 10}));
}

TEST(DirtyRegion, TooManyCollapseIntoTheirBoundingBox) {
    DirtyRegion d({0, 0, 2000, 100});
    // The <= adds one rectangle more than kMaxRects. Gaps of 40 pixels keep them from overlapping,
    // so only the limit can join them. The last right edge, kMaxRects * 50 + 10, must stay within
    // the 2000 pixels of the screen, or clipping would change the expected box.
    for (int i = 0; i <= static_cast<int>(DirtyRegion::kMaxRects); ++i) d.Add({i * 50, 0, i * 50 + 10, 10});
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Rects()[0], (Rect{0, 0, static_cast<int>(DirtyRegion::kMaxRects) * 50 + 10, 10}));
}

TEST(DirtyRegion, ClearEmpties) {
    DirtyRegion d({0, 0, 10, 10});
    d.AddAll();
    EXPECT_FALSE(d.Empty());
    d.Clear();
    EXPECT_TRUE(d.Empty());
}

}  // namespace
