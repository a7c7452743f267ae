// The pages that painting left all black, found for a picture of two pages a row and for one whose rows lie
// packed across pages.
#include "win16/drivers/wayland/black_pages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win16::backend::Rect;
using win16::backend::ZeroPages;
using win16::backend::wayland::FindBlackPages;
using win16::backend::wayland::PageRun;

// Paints small pictures white, then black in places, and checks which memory pages FindBlackPages
// reports, as runs of first page and page count. It is given the pixels, the ZeroPages record of
// what was written, and the rectangle that was painted. kRun is the number of pixels in a page, so
// with this pitch pixel (x, y) lies in page 2 * y + x / kRun: (10, 2) is in page 4.
constexpr int kPitch = 2 * ZeroPages::kRun;
constexpr int kHeight = 8;

// A picture's memory and the record of what of it was written.
struct Picture {
    // The pixels start at 0, so a page nobody wrote is black as well; only the record in zero
    // tells it from one painted black.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(kPitch) * kHeight);
    ZeroPages zero{kPitch, kHeight};

    // Black is recorded like any other colour: a page painted black has been written and can be
    // reported, while one never written gives no run of its own.
    void Set(int x, int y, std::uint32_t colour) {
        pixels[static_cast<std::size_t>(y) * kPitch + x] = colour;
        zero.Written(x, y);
    }
};

TEST(WaylandBlackPages, PagesAllBlackWhereTheyWerePaintedComeInRunsOfConsecutivePages) {
    struct Case {
        const char* what;
        std::vector<Rect> written;  // painted white, then black again where `black` says
        std::vector<Rect> black;
        Rect painted;
        std::vector<PageRun> runs;
    };
    constexpr int kRun = ZeroPages::kRun;
    // Rectangles leave out their right column and bottom row. Rows 2 to 5 at x = 10 touch pages 4,
    // 6, 8 and 10; the unwritten pages 5, 7 and 9 between them join in, giving {4, 7}. Once page 5
    // has been written but not painted, it splits the run into {4, 1} and {6, 1}, although its
    // pixels are black.
    const Case cases[] = {
        {"a page painted black", {{10, 2, 20, 3}}, {{10, 2, 20, 3}}, {10, 2, 20, 3}, {{4, 1}}},
        {"a page that still shows something outside what was painted",
         {{10, 2, 20, 3}, {900, 2, 901, 3}},
         {{10, 2, 20, 3}},
         {10, 2, 20, 3},
         {}},
        {"a page that still shows something where it was painted",
         {{10, 2, 20, 3}},
         {{10, 2, 15, 3}},
         {10, 2, 20, 3},
         {}},
        {"rows left by the chase, their other pages never written: one run",
         {{10, 2, 20, 6}},
         {{10, 2, 20, 6}},
         {10, 2, 20, 6},
         {{4, 7}}},
        {"both pages of a row and the next",
         {{kRun - 10, 3, kRun + 10, 5}},
         {{kRun - 10, 3, kRun + 10, 5}},
         {kRun - 10, 3, kRun + 10, 5},
         {{6, 4}}},
        {"a written page that painting did not reach ends a run, unread",
         {{10, 2, 20, 4}, {kRun + 5, 2, kRun + 6, 3}},
         {{10, 2, 20, 4}, {kRun + 5, 2, kRun + 6, 3}},
         {10, 2, 20, 4},
         {{4, 1}, {6, 1}}},
        {"a row still showing something splits the band",
         {{10, 2, 20, 5}},
         {{10, 2, 20, 3}, {10, 4, 20, 5}},
         {10, 2, 20, 5},
         {{4, 1}, {8, 1}}},
        {"never written: nothing to give back", {}, {}, {0, 0, kPitch, kHeight}, {}},
        {"nothing painted", {{10, 2, 20, 3}}, {{10, 2, 20, 3}}, {}, {}},
    };
    for (const Case& c : cases) {
        Picture p;
        // White goes first and black over it, so what only `written` lists still shows when the
        // pages are searched.
        for (const Rect& r : c.written)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) p.Set(x, y, 0xFFFFFF);
        for (const Rect& r : c.black)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) p.Set(x, y, 0);
        std::vector<PageRun> runs;
        FindBlackPages(p.pixels.data(), kPitch, kHeight, p.zero, c.painted, runs);
        EXPECT_EQ(runs, c.runs) << c.what;
    }
}

// Rows packed as a compositor's buffer has them (stride = width x 4): a page runs from the end of one row into
// the next, and is black only when all of it is, the rows painting did not reach included.
TEST(WaylandBlackPages, PagesOfPackedRowsSpanTheRowsTheyHold) {
    constexpr int kRun = ZeroPages::kRun;
    // Pixel (x, y) is number 600 * y + x. Row 1 is pixels 600 to 1199 and the first page ends
    // inside it, so painting that row alone touches pages 0 and 1.
    constexpr int kWidth = 600, kRows = 6;  // pages 0 to 3: rows 0-1, 1-3, 3-5, 5
    struct Case {
        const char* what;
        std::vector<Rect> written;  // painted white, then black again where `black` says
        std::vector<Rect> black;
        Rect painted;
        std::vector<PageRun> runs;
    };
    // {590, 1, 600, 4} is pixels 1190 to 1199, 1790 to 1799 and 2390 to 2399: the first two groups
    // lie in page 1, the last in page 2. Pages 0 and 3 are written and black too, but hold none of
    // these, so the answer is {1, 2}.
    const Case cases[] = {
        {"the row's two pages, black", {{0, 1, 600, 2}}, {{0, 1, 600, 2}}, {0, 1, 600, 2}, {{0, 2}}},
        {"a page that still shows the next row's start", {{0, 1, 600, 3}}, {{0, 1, 600, 2}}, {0, 1, 600, 2}, {{0, 1}}},
        {"a page painted at the start of its second row", {{0, 1, 10, 2}}, {{0, 1, 10, 2}}, {0, 1, 10, 2}, {{0, 1}}},
        {"the second page reached from row 1's right end only",
         {{590, 1, 600, 2}},
         {{590, 1, 600, 2}},
         {590, 1, 600, 2},
         {{1, 1}}},
        {"a written page that holds no pixel of what was painted is not given back",
         {{0, 0, 600, 6}},
         {{0, 0, 600, 6}},
         {590, 1, 600, 4},
         {{1, 2}}},
        {"the last page, short of a whole one", {{0, 5, 600, 6}}, {{0, 5, 600, 6}}, {0, 5, 600, 6}, {{2, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kRows);
        ZeroPages zero(kWidth, kRows, kWidth);
        const auto set = [&](const Rect& r, std::uint32_t colour) {
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    pixels[static_cast<std::size_t>(y) * kWidth + x] = colour;
                    zero.Written(x, y);
                }
        };
        for (const Rect& r : c.written) set(r, 0xFFFFFF);
        for (const Rect& r : c.black) set(r, 0);
        std::vector<PageRun> runs;
        FindBlackPages(pixels.data(), kWidth, kRows, zero, c.painted, runs);
        EXPECT_EQ(runs, c.runs) << c.what;
    }
    // The page numbers expected above need four pages with the last one short. This holds only for
    // a kRun between 900 and 1200; with any other the build stops here.
    static_assert(kWidth * kRows > 3 * kRun && kWidth * kRows < 4 * kRun);
}

}  // namespace
