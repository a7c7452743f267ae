// PNG output read back with libpng: the pixels come back exactly, at any size and pitch, and a file that
// cannot be written is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/win16/gdi/png_reader.h"
#include "win16/gdi/dib.h"

namespace {

using test_support::Picture;
using test_support::ReadPng;

// A name of its own, since other test runs may share the temporary directory.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(std::random_device{}()) + ".png"))
        .string();
}

struct Shape {
    const char* what;
    int width, height, pitch;
    bool noisy;  // random pixels: the image data outgrows one deflate buffer and spans several chunks
};

TEST(WritePng, PixelsComeBackExactly) {
    const Shape shapes[] = {
        {"one pixel", 1, 1, 1, false},
        {"odd size, rows wider than the picture", 37, 5, 50, false},
        {"a screen of flat colour with a square", 640, 480, 640, false},
        {"noise in many chunks", 300, 300, 301, true},
    };
    std::mt19937 random(7);
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        std::vector<std::uint32_t> screen(static_cast<std::size_t>(s.pitch) * s.height, 0x0000FF);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                std::uint32_t& p = screen[static_cast<std::size_t>(y) * s.pitch + x];
                if (s.noisy)
                    p = random() & 0xFFFFFF;
                else if (x > s.width / 4 && x < s.width / 2 && y > s.height / 4)
                    p = 0xC0C0C0;
                else
                    p = static_cast<std::uint32_t>(x * 7 + y) & 0xFF00FF;
            }
        const std::string path = TempPath("larko-png-test");
        ASSERT_TRUE(win16::gdi::WritePng(path.c_str(), screen.data(), s.width, s.height, s.pitch));
        const std::optional<Picture> back = ReadPng(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width, s.width);
        ASSERT_EQ(back->height, s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(back->pixels[static_cast<std::size_t>(y) * s.width + x],
                          screen[static_cast<std::size_t>(y) * s.pitch + x])
                    << x << "," << y;
    }
}

TEST(WritePng, RefusesWhatCannotBeWritten) {
    const std::uint32_t pixel = 0;
    EXPECT_FALSE(win16::gdi::WritePng("/nonexistent-dir/shot.png", &pixel, 1, 1, 1));
    EXPECT_FALSE(win16::gdi::WritePng("/dev/full", &pixel, 1, 1, 1));  // the write itself fails
    const std::string path = TempPath("larko-png-refused");
    EXPECT_FALSE(win16::gdi::WritePng(path.c_str(), &pixel, 0, 1, 1));
    EXPECT_FALSE(win16::gdi::WritePng(path.c_str(), &pixel, 2, 1, 1));  // pitch narrower than a row
    EXPECT_FALSE(win16::gdi::WritePng(path.c_str(), nullptr, 1, 1, 1));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
