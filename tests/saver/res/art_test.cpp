// Tests of the generated sprites and icons: their file formats and the properties the saver relies on
// (where the mice lie in their icons, the caught mouse hiding the target, mirrored headings, visible cats).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "win16/gdi/dib.h"

namespace {

using win16::gdi::DecodedImage;

// Binary mode keeps the bytes as they are, where text mode could translate line ends. A file that
// cannot be opened gives an empty vector, and the failure then shows up in the size check or the
// decoding.
std::vector<std::uint8_t> ReadFile(const std::string& name) {
    std::ifstream in(std::string(LARKO_ART_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed decode is recorded without stopping the test, and an empty image is returned in place
// of the sprite.
DecodedImage Sprite(int id) {
    const auto file = ReadFile("sprite_" + std::to_string(id) + ".bmp");
    auto image = win16::gdi::DecodeBmp(file);
    if (!image) ADD_FAILURE() << "sprite " << id << " does not decode";
    return image.value_or(DecodedImage{});
}

DecodedImage Icon(int id) {
    const auto file = ReadFile("icon_" + std::to_string(id) + ".ico");
    auto image = win16::gdi::DecodeIco(file);
    if (!image) ADD_FAILURE() << "icon " << id << " does not decode";
    return image.value_or(DecodedImage{});
}

// Least significant byte first: 4E 01 00 00 reads as 334. The top byte is cast to unsigned before
// the shift, because a value of 0x80 or more would reach the sign bit of an int. The caller must
// make sure that four bytes exist at the offset.
std::uint32_t Le32(const std::vector<std::uint8_t>& f, std::size_t at) {
    return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<std::uint32_t>(f[at + 3]) << 24);
}

// Points outside the image count as not white. MatchesWithin depends on this when its shift
// reaches past an edge.
bool White(const DecodedImage& s, int x, int y) {
    return x >= 0 && y >= 0 && x < s.width && y < s.height && s.indices[static_cast<std::size_t>(y) * s.width + x] == 1;
}
// A mask value of 0 means the icon's own pixel is shown, 1 lets the screen through. There is no
// range check here or in Colour: x and y must be 0 to 31 in a decoded 32 by 32 icon.
bool Opaque(const DecodedImage& icon, int x, int y) { return icon.mask[static_cast<std::size_t>(y) * 32 + x] == 0; }
std::uint32_t Colour(const DecodedImage& icon, int x, int y) {
    return icon.pixels[static_cast<std::size_t>(y) * 32 + x];
}

constexpr std::uint32_t kOlive = 0x808000;
// Compared entry by entry with the decoded palette, so the order counts as well as the colours.
// Values are red, green, blue from the high byte down.
const std::vector<std::uint32_t> kVga = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

TEST(ArtFiles, SpritesAreMonochromeBitmapsBlackThenWhite) {
    for (int id = 1001; id <= 1016; ++id) {
        SCOPED_TRACE(id);
        const auto file = ReadFile("sprite_" + std::to_string(id) + ".bmp");
        // File header, info header, two palette entries of 4 bytes, then 34 rows. A row of 34 bits
        // needs 5 bytes and is padded to 8, the next multiple of 4, which makes 334 bytes in all.
        ASSERT_EQ(file.size(), 14u + 40u + 8u + 34u * 8u);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(Le32(file, 2), file.size());
        EXPECT_EQ(Le32(file, 14), 40u);
        // The height field is at 14 + 8. A positive value means the rows are stored from the
        // bottom up; a top-down file would hold -34 and read here as a huge unsigned number.
        EXPECT_EQ(Le32(file, 22), 34u) << "bottom-up";
        const auto image = Sprite(id);
        EXPECT_EQ(image.width, 34);
        EXPECT_EQ(image.height, 34);
        EXPECT_EQ(image.bitsPerPixel, 1);
        EXPECT_EQ(image.palette, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    }
}

TEST(ArtFiles, IconsAreOneSixteenColourImageWithMask) {
    for (int id : {206, 207, 205, 100}) {
        SCOPED_TRACE(id);
        const auto file = ReadFile("icon_" + std::to_string(id) + ".ico");
        // Directory header, one directory entry, info header, 16 palette entries of 4 bytes, 32 *
        // 32 / 2 bytes of 4-bit pixels, and 32 mask rows of 4 bytes: 766 together.
        ASSERT_EQ(file.size(), 6u + 16u + 40u + 64u + 512u + 128u);
        EXPECT_EQ(file[4], 1) << "one image";
        EXPECT_EQ(file[6], 32);
        EXPECT_EQ(file[7], 32);
        // The info header starts after 6 + 16 bytes. Its height covers the colour rows and the
        // mask rows, 32 + 32.
        EXPECT_EQ(Le32(file, 22 + 8), 64u) << "biHeight counts the mask";
        const auto image = Icon(id);
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.height, 32);
        EXPECT_EQ(image.bitsPerPixel, 4);
        EXPECT_EQ(image.palette, kVga);
        EXPECT_EQ(image.mask.size(), 32u * 32u);
        for (std::size_t i = 0; i < image.mask.size(); ++i) {
            // An icon is drawn by ANDing the mask and then XORing the colour. Where the mask is
            // set, any colour but black would therefore invert parts of the screen.
            if (image.mask[i]) {
                EXPECT_EQ(image.pixels[i], 0u) << "a transparent pixel must leave the screen as is";
            }
        }
    }
}

TEST(TargetIcon, WhiteMouseOnlyInItsCorner) {
    const auto icon = Icon(206);
    int white = 0, black = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The box is 16 by 5 pixels. Everything outside must be transparent, because the
            // caught icon covers just this corner.
            const bool inside = x >= 1 && x <= 16 && y >= 3 && y <= 7;
            if (!inside) {
                EXPECT_FALSE(Opaque(icon, x, y)) << x << "," << y;
                continue;
            }
            if (!Opaque(icon, x, y)) continue;
            white += Colour(icon, x, y) == 0xFFFFFF;
            black += Colour(icon, x, y) == 0x000000;
        }
    }
    EXPECT_GE(white, 30) << "a mouse, not a speck";
    EXPECT_GE(black, 1) << "its eye";
}

TEST(CaughtIcon, BlackPatchExactlyOverTheTargetsCorner) {
    const auto icon = Icon(207);
    int olive = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The patch is 18 by 9 pixels and reaches one pixel beyond the target's box at the
            // left, right and bottom. Comparing for equality checks both sides: solid inside,
            // transparent outside.
            const bool patch = x <= 17 && y <= 8;
            EXPECT_EQ(Opaque(icon, x, y), patch) << x << "," << y;
            if (!patch) continue;
            const auto c = Colour(icon, x, y);
            EXPECT_TRUE(c == 0x000000 || c == kOlive) << x << "," << y;
            olive += c == kOlive;
        }
    }
    EXPECT_GE(olive, 30) << "an olive mouse on the patch";
}

// Checks the two files directly against each other, without the box limits used above. A target
// pixel left uncovered would remain visible beside the caught mouse.
TEST(CaughtIcon, HidesTheTargetCompletely) {
    const auto target = Icon(206), caught = Icon(207);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (Opaque(target, x, y)) {
                EXPECT_TRUE(Opaque(caught, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(DialogIcons, AboutPictureHasTheOliveCatAndTheCyanSquare) {
    const auto icon = Icon(205);
    int olive = 0, cyanLowerRight = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!Opaque(icon, x, y)) continue;
            olive += Colour(icon, x, y) == kOlive;
            // The whole condition adds 0 or 1, so a cyan pixel counts only in the lower right
            // quarter.
            cyanLowerRight += Colour(icon, x, y) == 0x00FFFF && x >= 16 && y >= 16;
        }
    }
    EXPECT_GE(olive, 60);
    EXPECT_GE(cyanLowerRight, 4);
}

TEST(DialogIcons, LogoStandsOutOnLightGrey) {
    const auto icon = Icon(100);
    int visible = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) visible += Opaque(icon, x, y) && Colour(icon, x, y) != 0xC0C0C0;
    EXPECT_GE(visible, 200);
}

// The derived headings: 1003/1004 are 1001/1002 top to bottom, the other mirrors left to right.
struct MirrorPair {
    int original, mirror;
    bool topToBottom;
};

// Walks over the mirror and looks up where each pixel should come from in the original. Left to
// right without a shift, column 0 is compared with column 33. With dx = 1 it asks for column 34,
// which is outside and so not white.
bool MatchesWithin(const DecodedImage& original, const DecodedImage& mirror, bool topToBottom, int dx, int dy) {
    for (int y = 0; y < 34; ++y) {
        for (int x = 0; x < 34; ++x) {
            const int sx = (topToBottom ? x : 33 - x) + dx, sy = (topToBottom ? 33 - y : y) + dy;
            if (White(mirror, x, y) != White(original, sx, sy)) return false;
        }
    }
    return true;
}

// Tries the nine shifts from -1 to 1 on both axes and accepts the first that fits completely,
// since a mirrored drawing may sit one pixel off centre.
TEST(Sprites, MirroredHeadingsMatchWithinOnePixel) {
    const MirrorPair pairs[] = {{1001, 1003, true},  {1002, 1004, true},  {1005, 1007, false}, {1006, 1008, false},
                                {1009, 1011, false}, {1010, 1012, false}, {1013, 1015, false}, {1014, 1016, false}};
    for (const auto& p : pairs) {
        const auto original = Sprite(p.original), mirror = Sprite(p.mirror);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) found = MatchesWithin(original, mirror, p.topToBottom, dx, dy);
        EXPECT_TRUE(found) << p.mirror << " is no mirror of " << p.original;
    }
}

TEST(Sprites, CatIsCentredAndVisible) {
    for (int id = 1001; id <= 1016; ++id) {
        SCOPED_TRACE(id);
        const auto s = Sprite(id);
        // The limits start outside the image. If no pixel is white, the extents come out as -35
        // and the size check below fails as it should.
        int total = 0, centre = 0, minX = 34, maxX = -1, minY = 34, maxY = -1;
        for (int y = 0; y < 34; ++y) {
            for (int x = 0; x < 34; ++x) {
                if (!White(s, x, y)) continue;
                ++total;
                // Columns and rows 11 to 22 are the middle 12 by 12 pixels of 34, with 11 left
                // over on either side.
                centre += x >= 11 && x <= 22 && y >= 11 && y <= 22;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        EXPECT_GE(centre, 20) << "the body belongs at the pursuer's point";
        EXPECT_GE(total, 120) << "too faint to read on a black screen";
        EXPECT_LE(total, 34 * 34 / 2) << "a blot, not a line drawing";
        // The larger extent is taken because a cat drawn sideways may be wide but low. A
        // difference of 24 means the drawing spans 25 pixels.
        EXPECT_GE(std::max(maxX - minX, maxY - minY), 24) << "a cat, not a speck";
    }
}

TEST(Sprites, TwoPosesPerHeadingDiffer) {
    // Steps by two, so that id is the first bitmap of a heading and id + 1 the second.
    for (int id = 1001; id <= 1016; id += 2) {
        const auto a = Sprite(id), b = Sprite(id + 1);
        int differing = 0;
        for (int y = 0; y < 34; ++y)
            for (int x = 0; x < 34; ++x) differing += White(a, x, y) != White(b, x, y);
        EXPECT_GE(differing, 40) << id << " and " << id + 1 << " are the same pose";
    }
}

}  // namespace
