// The framebuffer taking another size as monitors come and go: the shared part's picture stays, the rest is 0,
// and GDI is told that nothing is known of its zero pages any more.
#include <gtest/gtest.h>

#include "win16/backend/sdl/screen_surface.h"

namespace {

using win16::backend::ScreenSurface;
using win16::backend::Surface;

// The pitch counts pixels, not bytes, and may be larger than the width, so a row must be found by
// pitch.
std::uint32_t At(const Surface& s, int x, int y) { return s.pixels[static_cast<std::size_t>(y) * s.pitch + x]; }

TEST(ScreenSurfaceResize, KeepsThePictureOfTheSharedPartAndZeroesTheRest) {
    struct Case {
        const char* what;
        int width, height;
    };
    const Case cases[] = {
        {"wider, a monitor to the right", 7, 3},
        {"narrower and taller", 2, 5},
        {"smaller both ways", 1, 1},
    };
    for (const Case& c : cases) {
        auto surface = ScreenSurface::Create(4, 3);
        ASSERT_TRUE(surface);
        Surface& before = surface->Screen();
        before.zeroEpoch = 0;
        // Every pixel gets a value of its own that is never 0: row + 1 from bit 16 up, column + 1
        // below, so (3, 2) holds 0x30004. A pixel lost or moved by the resize therefore can't pass
        // for a kept one.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) before.pixels[y * before.pitch + x] = 0x10000u * (y + 1) + x + 1;
        surface->Resize(c.width, c.height);
        const Surface& after = surface->Screen();
        EXPECT_EQ(after.width, c.width) << c.what;
        EXPECT_EQ(after.height, c.height) << c.what;
        EXPECT_GE(after.pitch, c.width) << c.what;
        EXPECT_EQ(after.zeroEpoch, 0u) << c.what << ": GDI must write every pixel of the new memory";
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Shared means inside the old 4 x 3 as well as the new size. At 2 x 5, columns 0
                // and 1 of rows 0 to 2 keep their values and rows 3 and 4 are 0; at 7 x 3, columns
                // 4 to 6 are 0.
                const std::uint32_t expected = x < 4 && y < 3 ? 0x10000u * (y + 1) + x + 1 : 0;
                EXPECT_EQ(At(after, x, y), expected) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(ScreenSurfaceResize, TheSameSizeChangesNothing) {
    auto surface = ScreenSurface::Create(4, 3);
    ASSERT_TRUE(surface);
    // A copy, not a reference as in the test above: it must still hold the old values once Resize
    // has run.
    const Surface before = surface->Screen();
    surface->Resize(4, 3);
    EXPECT_EQ(surface->Screen().pixels, before.pixels);
    EXPECT_EQ(surface->Screen().zeroEpoch, before.zeroEpoch) << "a fresh surface keeps its zero epoch";
}

}  // namespace
