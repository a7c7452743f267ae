// Tests of the PNG writers: what a reader gets back, colours and transparency, and refused arguments.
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

// Gives each test an empty temporary file of its own to write to and removes it afterwards.
// ReadRgba reads that file back with libpng directly, so the writers are checked against an
// independent reader.
class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkstemp replaces the X characters in place.
        char pattern[] = "/tmp/larko-png-XXXXXX";
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        // Only the unique name is needed; the writers under test open the file by its path.
        close(fd);
        path_ = pattern;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // The file as 8-bit RGBA, top row first; empty when it does not read as a PNG.
    std::vector<std::uint8_t> ReadRgba(png_uint_32& width, png_uint_32& height, png_uint_32& format) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // A failure gives an empty vector, which the size check in each test then reports.
        if (!png_image_begin_read_from_file(&image, path_.c_str())) return {};
        width = image.width;
        height = image.height;
        // Saved before the next line replaces it: the caller wants the format found in the file,
        // not the RGBA asked of the reader.
        format = image.format;
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
        return rgba;
    }

    std::string path_;
};

// 3 x 2 pixels in a row pitch of 4: the fourth column must not be written.
const std::uint32_t kPixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xDEAD,
                                 0x123456, 0xFFFFFF, 0x000000, 0xBEEF};
// 1 marks a transparent pixel. The mask has the same pitch of 4 as the pixels, and the 9s fill the
// column that is to be ignored.
const std::uint8_t kTransparent[] = {0, 1, 0, 9,
                                     1, 0, 0, 9};

TEST_F(PngFile, RgbKeepsEveryColourAndIsOpaque) {
    ASSERT_TRUE(WritePng(path_.c_str(), kPixels, 3, 2, 4));
    png_uint_32 w = 0, h = 0, format = 0;
    const auto rgba = ReadRgba(w, h, format);
    // 3 x 2 pixels of 4 bytes are 24. It is an assertion because an unreadable file gives no bytes
    // to compare.
    ASSERT_EQ(rgba.size(), 3u * 2 * 4);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    // The file itself has no alpha channel; the 0xFF values below are supplied by the reader's
    // conversion to RGBA.
    EXPECT_FALSE(format & PNG_FORMAT_FLAG_ALPHA);
    // A pixel is 0x00RRGGBB, so 0x123456 reads back as 12, 34, 56. Neither 0xDEAD nor 0xBEEF from
    // the fourth column appears.
    const std::vector<std::uint8_t> expected = {0xFF, 0, 0, 0xFF,    0, 0xFF, 0, 0xFF,       0, 0, 0xFF, 0xFF,
                                                0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF};
    EXPECT_EQ(rgba, expected);
}

TEST_F(PngFile, MaskedPixelsAreTransparentAndTheOthersOpaque) {
    ASSERT_TRUE(WritePngWithMask(path_.c_str(), kPixels, kTransparent, 3, 2, 4));
    png_uint_32 w = 0, h = 0, format = 0;
    const auto rgba = ReadRgba(w, h, format);
    ASSERT_EQ(rgba.size(), 3u * 2 * 4);
    EXPECT_TRUE(format & PNG_FORMAT_FLAG_ALPHA);
    // Masked pixels keep their colour and only get alpha 0: the green one is 0, FF, 0, 0, not
    // cleared to black.
    const std::vector<std::uint8_t> expected = {0xFF, 0, 0, 0xFF,    0, 0xFF, 0, 0,          0, 0, 0xFF, 0xFF,
                                                0x12, 0x34, 0x56, 0,    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF};
    EXPECT_EQ(rgba, expected);
}

TEST_F(PngFile, BadArgumentsAndUnwritablePathsAreRefused) {
    // The path is writable in these first three calls, so the refusal comes from the arguments: no
    // mask, a pitch of 2 below the width of 3, and a width of 0.
    EXPECT_FALSE(WritePngWithMask(path_.c_str(), kPixels, nullptr, 3, 2, 4));
    EXPECT_FALSE(WritePngWithMask(path_.c_str(), kPixels, kTransparent, 3, 2, 2));
    EXPECT_FALSE(WritePngWithMask(path_.c_str(), kPixels, kTransparent, 0, 2, 4));
    // Here the arguments are valid and the directory is missing, so the failure to open the file
    // must reach the caller.
    EXPECT_FALSE(WritePngWithMask("/nonexistent-dir/icon.png", kPixels, kTransparent, 3, 2, 4));
    EXPECT_FALSE(WritePng("/nonexistent-dir/screen.png", kPixels, 3, 2, 4));
}

}  // namespace
