// Tests of the PNG writer with a transparency mask: what a reader gets back, colours and transparency, and
// refused arguments.
#include "win16/gdi/dib.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using win16::gdi::WritePng;
using win16::gdi::WritePngWithMask;

class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/larko-png-XXXXXX";
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = pattern;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // The 3 x 2 file as 8-bit RGBA, top row first, after checking its size and whether it has an alpha
    // channel; empty when it does not read as such a PNG.
    std::vector<std::uint8_t> ReadBack(bool withAlpha) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path_.c_str())) return {};
        EXPECT_EQ(image.width, 3u);
        EXPECT_EQ(image.height, 2u);
        EXPECT_EQ((image.format & PNG_FORMAT_FLAG_ALPHA) != 0, withAlpha);
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
        return rgba;
    }

    std::string path_;
};

// 3 x 2 pixels in a row pitch of 4: the fourth column must not be written.
const std::uint32_t kPixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xDEAD, 0x123456, 0xFFFFFF, 0x000000, 0xBEEF};
const std::uint8_t kTransparent[] = {0, 1, 0, 9, 1, 0, 0, 9};

TEST_F(PngFile, RgbKeepsEveryColourAndIsOpaque) {
    ASSERT_TRUE(WritePng(path_.c_str(), kPixels, 3, 2, 4));
    const std::vector<std::uint8_t> expected = {0xFF, 0,    0,    0xFF, 0,    0xFF, 0,    0xFF, 0, 0, 0xFF, 0xFF,
                                                0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,    0xFF};
    EXPECT_EQ(ReadBack(false), expected);
}

TEST_F(PngFile, MaskedPixelsAreTransparentAndTheOthersOpaque) {
    ASSERT_TRUE(WritePngWithMask(path_.c_str(), kPixels, kTransparent, 3, 2, 4));
    const std::vector<std::uint8_t> expected = {0xFF, 0,    0,    0xFF, 0,    0xFF, 0,    0,    0, 0, 0xFF, 0xFF,
                                                0x12, 0x34, 0x56, 0,    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,    0xFF};
    EXPECT_EQ(ReadBack(true), expected);
}

TEST_F(PngFile, BadArgumentsAndUnwritablePathsAreRefused) {
    EXPECT_FALSE(WritePngWithMask(path_.c_str(), kPixels, nullptr, 3, 2, 4));
    EXPECT_FALSE(WritePngWithMask(path_.c_str(), kPixels, kTransparent, 3, 2, 2));
    EXPECT_FALSE(WritePngWithMask(path_.c_str(), kPixels, kTransparent, 0, 2, 4));
    EXPECT_FALSE(WritePngWithMask("/nonexistent-dir/icon.png", kPixels, kTransparent, 3, 2, 4));
    EXPECT_FALSE(WritePng("/nonexistent-dir/screen.png", kPixels, 3, 2, 4));
}

}  // namespace
