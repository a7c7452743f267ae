// The whole-number scale of a desktop: its DPI over 96, the smaller whole number between two, and never so
// large that USER's screen would be under 640 x 480.
#include "win16/drivers/win32/desktop.h"

#include <gtest/gtest.h>

namespace {

using win16::backend::ScaleForDpi;

TEST(DesktopScale, IsTheDpiOver96InWholeNumbers) {
    const struct {
        unsigned dpi;
        int width, height;
        int scale;
    } cases[] = {
        {96, 1920, 1080, 1},
        {120, 1920, 1080, 1},
        {144, 1920, 1080, 1},
        {191, 3840, 2160, 1},
        {192, 3840, 2160, 2},
        {240, 3840, 2160, 2},
        {288, 3840, 2160, 3},
        {0, 1920, 1080, 1},
        {192, 1920, 1080, 2},
        // A scale that would leave USER under 640 x 480 steps down: 640 x 400, 640 x 360, 640 x 360.
        {192, 1280, 800, 1},
        {288, 1920, 1080, 2},
        {384, 2560, 1440, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.dpi, c.width, c.height), c.scale) << c.dpi << " dpi, " << c.width << "x" << c.height;
}

TEST(DesktopScale, TheScreenKeepsItsPixelsWhole) {
    win16::backend::Desktop d{-1920, 0, 3841, 2161, 2};
    EXPECT_EQ(d.ScreenWidth(), 1920);
    EXPECT_EQ(d.ScreenHeight(), 1080);
    EXPECT_EQ(d.ScreenRect(), (win16::backend::Rect{0, 0, 1920, 1080}));
}

}  // namespace
