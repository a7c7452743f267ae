// The headless backend shown at a scale: the program's screen is the display's divided by the scale, and
// the display (its picture and its screenshot) shows each screen pixel as a block, as the real display does.
#include "win16/drivers/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/win16/gdi/png_reader.h"

namespace {

using win16::backend::HeadlessBackend;

TEST(HeadlessBackend, AtAScaleTheScreenIsSmallerAndEachPixelShowsAsABlock) {
    HeadlessBackend backend(4, 3, 0, 2);
    EXPECT_EQ(backend.ScreenWidth(), 4);
    EXPECT_EQ(backend.ScreenHeight(), 3);
    EXPECT_EQ(backend.Scale(), 2);
    EXPECT_EQ(backend.PrimaryMonitor(), (win16::backend::Rect{0, 0, 4, 3}));
    backend.Screen().SetPixel(2, 1, 0xFF0000u);
    const std::vector<std::uint32_t> display = backend.DisplayPicture();
    ASSERT_EQ(display.size(), 8u * 6u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool red = x / 2 == 2 && y / 2 == 1;
            EXPECT_EQ(display[static_cast<std::size_t>(y) * 8 + x], red ? 0xFF0000u : 0u) << x << "," << y;
        }
    }
}

TEST(HeadlessBackend, TheScreenshotIsTheDisplaysPicture) {
    HeadlessBackend backend(3, 2, 0, 3);
    backend.Screen().SetPixel(0, 0, 0x00FF00u);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("headless-scale-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(backend.WritePng(path));
    const std::optional<test_support::Picture> shot = test_support::ReadPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 9);
    EXPECT_EQ(shot->height, 6);
    auto at = [&](int x, int y) { return shot->pixels[static_cast<std::size_t>(y) * 9 + x]; };
    EXPECT_EQ(at(0, 0), 0x00FF00u);
    EXPECT_EQ(at(2, 2), 0x00FF00u);
    EXPECT_EQ(at(3, 0), 0u);
    EXPECT_EQ(at(0, 3), 0u);
}

}  // namespace
