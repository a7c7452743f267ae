// The screen of several monitors: their bounding rectangle at the display's scale, each monitor's part of it,
// the primary monitor in screen pixels, and display points as screen points.
#include "win16/backend/display_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win16::backend::DisplayArea;
using win16::backend::LayOut;
using win16::backend::Rect;

// Checks LayOut and the DisplayArea it returns against hand-computed tables. The first test feeds
// in monitor rectangles with a scale and compares the origin, both sizes, the monitor list and the
// primary; the second maps single display points through ToScreen. A failure prints the case's
// name or its point, since one loop covers a whole table.
TEST(MonitorLayout, TheScreenIsTheBoundingRectangleOfEveryMonitor) {
    struct Case {
        const char* what;
        std::vector<Rect> desktop;  // the primary first
        int scale;
        Rect bounds;  // desktop pixels
        int width, height;  // the screen
        std::vector<Rect> monitors;  // display pixels
        Rect primary;  // screen pixels
    };
    // Rectangles hold left, top, right and bottom, the last two exclusive. Monitors are shifted so
    // that the bounds start at 0: with bounds from (-800, -100), the primary at (0, 0) moves to
    // (800, 100). The scale divides the screen size and the primary but not the monitor list, and
    // remainders are dropped: at scale 3, 2390 gives 796 and 1366 gives 455.
    const Case cases[] = {
        {"one monitor",
         {{0, 0, 1920, 1080}},
         1,
         {0, 0, 1920, 1080},
         1920,
         1080,
         {{0, 0, 1920, 1080}},
         {0, 0, 1920, 1080}},
        {"two side by side",
         {{0, 0, 1024, 768}, {1024, 0, 2048, 768}},
         1,
         {0, 0, 2048, 768},
         2048,
         768,
         {{0, 0, 1024, 768}, {1024, 0, 2048, 768}},
         {0, 0, 1024, 768}},
        {"the primary on the right, a smaller one left of it and lower",
         {{1280, 0, 3200, 1080}, {0, 300, 1280, 1324}},
         1,
         {0, 0, 3200, 1324},
         3200,
         1324,
         {{1280, 0, 3200, 1080}, {0, 300, 1280, 1324}},
         {1280, 0, 3200, 1080}},
        {"monitors left of and above the desktop's origin",
         {{0, 0, 800, 600}, {-800, -100, 0, 500}},
         1,
         {-800, -100, 800, 600},
         1600,
         700,
         {{800, 100, 1600, 700}, {0, 0, 800, 600}},
         {800, 100, 1600, 700}},
        {"a 4K monitor at scale 2",
         {{0, 0, 3840, 2160}},
         2,
         {0, 0, 3840, 2160},
         1920,
         1080,
         {{0, 0, 3840, 2160}},
         {0, 0, 1920, 1080}},
        {"a display that the scale does not divide",
         {{0, 0, 1366, 768}, {1366, 0, 2390, 768}},
         3,
         {0, 0, 2390, 768},
         796,
         256,
         {{0, 0, 1366, 768}, {1366, 0, 2390, 768}},
         {0, 0, 455, 256}},
        {"mirrored outputs count once",
         {{0, 0, 1024, 768}, {0, 0, 1024, 768}},
         1,
         {0, 0, 1024, 768},
         1024,
         768,
         {{0, 0, 1024, 768}},
         {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        const DisplayArea a = LayOut(c.desktop, c.scale);
        EXPECT_EQ(a.x, c.bounds.left) << c.what;
        EXPECT_EQ(a.y, c.bounds.top) << c.what;
        // Edges may be negative, so the width is a difference: 800 - (-800) = 1600.
        EXPECT_EQ(a.displayWidth, c.bounds.right - c.bounds.left) << c.what;
        EXPECT_EQ(a.displayHeight, c.bounds.bottom - c.bounds.top) << c.what;
        EXPECT_EQ(a.scale, c.scale) << c.what;
        EXPECT_EQ(a.width, c.width) << c.what;
        EXPECT_EQ(a.height, c.height) << c.what;
        EXPECT_EQ(a.monitors, c.monitors) << c.what;
        // The primary is the first rectangle passed in, not the leftmost: in the third case it
        // starts at x = 1280.
        EXPECT_EQ(a.PrimaryMonitor(), c.primary) << c.what;
    }
}

TEST(MonitorLayout, ADisplayPointIsTheScreenPixelItShows) {
    // The bounds start at (0, 0), so these points test the division by 2 alone, without an origin
    // shift.
    const DisplayArea a = LayOut(std::vector<Rect>{{0, 0, 1024, 768}, {1024, 0, 2048, 768}}, 2);
    struct Case {
        int dx, dy, x, y;
    };
    // Division rounds down, also below zero: 1025 gives 512, -1 gives -1 and -3 gives -2. C++
    // integer division would turn -1 into 0, and a point just left of the screen would count as
    // its first column.
    const Case cases[] = {
        {0, 0, 0, 0},           {1, 1, 0, 0},     {2, 3, 1, 1},   {1025, 10, 512, 5},
        {2047, 767, 1023, 383}, {-1, -1, -1, -1}, {-2, 0, -1, 0}, {-3, 0, -2, 0},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        a.ToScreen(c.dx, c.dy, x, y);
        EXPECT_EQ(x, c.x) << c.dx << "," << c.dy;
        EXPECT_EQ(y, c.y) << c.dx << "," << c.dy;
    }
}

}  // namespace
