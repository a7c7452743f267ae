// Tests of the .bmp and .ico decoders: the layouts GDI loads, and malformed files that must be refused.
#include "win16/gdi/dib.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <vector>

namespace {

using win16::gdi::DecodeBmp;
using win16::gdi::DecodeIco;

// Builds test files byte by byte in little-endian order. Each call returns the object, so the
// fields of a header can be chained in file order.
class Bytes {
public:
    Bytes& U8(unsigned v) {
        data.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // The low byte goes first, and U8 cuts each value to 8 bits. U32 works the same way with
    // words, so 62 is stored as 3E 00 00 00.
    Bytes& U16(unsigned v) { return U8(v & 0xFF).U8(v >> 8); }
    Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes& Raw(const std::vector<std::uint8_t>& v) {
        data.insert(data.end(), v.begin(), v.end());
        return *this;
    }
    std::vector<std::uint8_t> data;
};

// Makes the 40-byte header. A negative height is stored as two's complement, so -2 becomes FE FF
// FF FF; a colour count of 0 stands for the full table of the depth.
Bytes InfoHeader(std::int32_t width, std::int32_t height, unsigned bpp, std::uint32_t colours = 0) {
    Bytes b;
    b.U32(40).U32(static_cast<std::uint32_t>(width)).U32(static_cast<std::uint32_t>(height)).U16(1).U16(bpp);
    b.U32(0).U32(0).U32(0).U32(0).U32(colours).U32(0);
    return b;
}

// A 3 x 2 monochrome bitmap, bottom-up: top row white-black-white, bottom row black-white-black.
std::vector<std::uint8_t> Mono3x2(std::int32_t height = 2) {
    // The parts are 14 bytes of file header, 40 of info header, 8 of colour table and 8 of pixels.
    // That makes 70 bytes, with the pixels at offset 62.
    Bytes b;
    b.U8('B').U8('M').U32(14 + 40 + 8 + 8).U32(0).U32(14 + 40 + 8);
    b.Raw(InfoHeader(3, height, 1).data);
    b.U32(0x000000).U32(0xFFFFFF);
    // Each row is padded to 4 bytes, with its pixels in the top bits of the first byte: 0xA0 is 1
    // 0 1 and 0x40 is 0 1 0. A positive height means bottom-up rows, so both branches describe the
    // same picture.
    if (height > 0)
        b.U32(0x40).U32(0xA0);  // bottom row first
    else
        b.U32(0xA0).U32(0x40);
    return b.data;
}

// A 2 x 2 icon with 4 bits per pixel: colours 1 2 / 3 4 (top row first); the top-right pixel transparent.
std::vector<std::uint8_t> Icon2x2() {
    Bytes image;
    // The height is 4 for a picture 2 high, because an icon's header counts the colour rows and
    // the mask rows together.
    image.Raw(InfoHeader(2, 4, 4).data);
    // A grey ramp in which the index shows in the colour: index 4 is 0x444444.
    for (unsigned i = 0; i < 16; ++i) image.U32(i * 0x111111u);
    // The left pixel is in the high half of the byte, so 0x34 is colour 3 followed by colour 4.
    image.U8(0x34).U8(0).U8(0).U8(0);  // bottom row
    image.U8(0x12).U8(0).U8(0).U8(0);
    image.U32(0);  // mask, bottom row: opaque
    image.U8(0x40).U8(0).U8(0).U8(0);  // top row: second pixel transparent
    Bytes b;
    b.U16(0).U16(1).U16(1);
    // The image starts at 22, after 6 bytes of directory header and this 16-byte entry. Its size
    // is 40 + 64 + 8 + 8 = 120 bytes, so the whole file has 142.
    b.U8(2).U8(2).U8(16).U8(0).U16(1).U16(4).U32(static_cast<std::uint32_t>(image.data.size())).U32(22);
    b.Raw(image.data);
    return b.data;
}

TEST(DecodeBmp, MonochromeBottomUpKeepsIndicesAndColourTable) {
    const auto image = DecodeBmp(Mono3x2());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bitsPerPixel, 1);
    EXPECT_EQ(image->palette, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    EXPECT_EQ(image->indices, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(image->pixels[0], 0xFFFFFFu);
    EXPECT_EQ(image->pixels[1], 0x000000u);
    EXPECT_TRUE(image->mask.empty());
}

// This file stores the top row first. The decoder must not flip it, and the result equals that of
// the bottom-up file.
TEST(DecodeBmp, TopDownRowsComeOutInTheSameOrder) {
    const auto image = DecodeBmp(Mono3x2(-2));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->indices, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 0}));
}

TEST(DecodeBmp, TwentyFourBitPixelsAreBlueGreenRed) {
    Bytes b;
    b.U8('B').U8('M').U32(0).U32(0).U32(54);
    b.Raw(InfoHeader(1, 1, 24).data);
    // The bytes 30 20 10 are blue, green and red, giving 0x102030; the fourth byte only pads the
    // row.
    b.U8(0x30).U8(0x20).U8(0x10).U8(0);
    const auto image = DecodeBmp(b.data);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0x102030}));
    EXPECT_TRUE(image->indices.empty());
}

TEST(DecodeBmp, CoreHeaderWithThreeByteColourTable) {
    Bytes b;
    b.U8('B').U8('M').U32(0).U32(0).U32(14 + 12 + 6);
    // The short header has 12 bytes with 16-bit sizes, and its colours take 3 bytes each, so the
    // pixels start at 14 + 12 + 6 = 32.
    b.U32(12).U16(1).U16(1).U16(1).U16(1);
    b.U8(0).U8(0).U8(0xFF).U8(0).U8(0xFF).U8(0);  // red, then green
    // The top bit is set, so the single pixel has index 1, the green entry.
    b.U32(0x80);
    const auto image = DecodeBmp(b.data);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->palette, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00}));
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0x00FF00}));
}

// The file ends exactly with its last padded row, so each shorter length, from 0 to 69 bytes, cuts
// off something needed.
TEST(DecodeBmp, EveryTruncationIsRefused) {
    const auto file = Mono3x2();
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_FALSE(DecodeBmp(std::span(file.data(), size))) << "size " << size;
    }
}

// Each case patches the valid monochrome file at one offset.
struct BmpPatch {
    const char* what;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

class MalformedBmp : public testing::TestWithParam<BmpPatch> {};

TEST_P(MalformedBmp, IsRefused) {
    auto file = Mono3x2();
    // Only the listed bytes change and the rest of the field stays: {20} at 14 turns the header
    // size 40 into 20, and {0, 1} at 46 asks for 256 colours.
    for (std::size_t i = 0; i < GetParam().bytes.size(); ++i) file[GetParam().offset + i] = GetParam().bytes[i];
    EXPECT_FALSE(DecodeBmp(file));
}

// Most cases break one rule by a small step: height 3 needs 12 bytes of pixels where 8 exist. The
// most negative height has no positive 32-bit counterpart, so it cannot simply be negated.
INSTANTIATE_TEST_SUITE_P(
    Patches, MalformedBmp,
    testing::Values(BmpPatch{"signature", 0, {'X'}}, BmpPatch{"header size 20", 14, {20}},
                    BmpPatch{"header size beyond the file", 14, {0xFF, 0xFF}}, BmpPatch{"zero width", 18, {0, 0, 0, 0}},
                    BmpPatch{"negative width", 18, {0xFF, 0xFF, 0xFF, 0xFF}}, BmpPatch{"zero height", 22, {0, 0, 0, 0}},
                    BmpPatch{"most negative height", 22, {0, 0, 0, 0x80}},
                    BmpPatch{"huge width", 18, {0xFF, 0xFF, 0xFF, 0x7F}}, BmpPatch{"height beyond the bits", 22, {3}},
                    BmpPatch{"two planes", 26, {2}}, BmpPatch{"16 bits per pixel", 28, {16}},
                    BmpPatch{"run-length compressed", 30, {1}},
                    BmpPatch{"colour table longer than the depth allows", 46, {3}},
                    BmpPatch{"colour table beyond the file", 46, {0, 1}},
                    BmpPatch{"bits offset inside the headers", 10, {20}},
                    BmpPatch{"bits offset beyond the file", 10, {0xFF, 0xFF}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "zero width" becomes
        // zero_width. The descriptions must stay distinct after this change.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(DecodeBmp, IndexBeyondAShortColourTableIsRefused) {
    auto file = Mono3x2();
    // The pixel offset still says 62, so the file stays in bounds and only the index check can
    // refuse it.
    file[46] = 1;  // one colour only, yet the bits use index 1
    EXPECT_FALSE(DecodeBmp(file));
}

TEST(DecodeIco, FourBitIconWithMask) {
    const auto image = DecodeIco(Icon2x2());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->bitsPerPixel, 4);
    EXPECT_EQ(image->palette.size(), 16u);
    EXPECT_EQ(image->indices, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(image->pixels[3], 0x444444u);
    // The mask comes out top row first like the indices, with 1 for transparent, although the file
    // stores it bottom-up.
    EXPECT_EQ(image->mask, (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

TEST(DecodeIco, EveryTruncationIsRefused) {
    const auto file = Icon2x2();
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_FALSE(DecodeIco(std::span(file.data(), size))) << "size " << size;
    }
}

TEST(DecodeIco, MalformedDirectoryOrImageIsRefused) {
    // Offsets below 22 lie in the directory, later ones in the image's own header: 30 is its
    // height, 36 its depth and 38 its compression. An odd height such as 5 cannot be split between
    // picture and mask.
    const struct {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"reserved word set", 0, {1}},
        {"cursor directory", 2, {2}},
        {"no images", 4, {0}},
        {"image size beyond the file", 14, {0xFF, 0xFF}},
        {"image offset into the directory", 18, {4}},
        {"image offset beyond the file", 18, {0xFF, 0xFF}},
        {"odd doubled height", 30, {5}},
        {"negative height", 30, {0xFC, 0xFF, 0xFF, 0xFF}},
        {"24 bits per pixel", 36, {24}},
        {"compressed", 38, {1}},
    };
    for (const auto& c : cases) {
        auto file = Icon2x2();
        for (std::size_t i = 0; i < c.bytes.size(); ++i) file[c.offset + i] = c.bytes[i];
        EXPECT_FALSE(DecodeIco(file)) << c.what;
    }
}

TEST(DecodeIco, ImageSizeTooSmallForTheMaskIsRefused) {
    auto file = Icon2x2();
    // The size drops from 120 to 119 while the file stays complete, so the decoder must keep to
    // the claimed size and not to the end of the file.
    file[14] = static_cast<std::uint8_t>(file[14] - 1);  // the resource claims one byte less than it needs
    EXPECT_FALSE(DecodeIco(file));
}

}  // namespace
