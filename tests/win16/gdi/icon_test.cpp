// Icons: DrawIcon through the AND mask, icons decoded from .ico bytes, the system icons, DestroyIcon.
#include <gtest/gtest.h>

#include "tests/win16/gdi/screen_fixture.h"
#include "win16/user/icon.h"
#include "win16/user/user.h"

using win16::backend::Rect;
using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// Writes the low byte first, as .ico files are little-endian. Put32 builds on it and writes the
// low half first.
void Put16(std::vector<std::uint8_t>& v, unsigned x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, unsigned x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// A 4x2, 4-bit .ico: `colours` are palette indices per pixel (top row first), `transparent` marks mask bits.
std::vector<std::uint8_t> SmallIco(const int (&colours)[2][4], const bool (&transparent)[2][4]) {
    const std::uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                       0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<std::uint8_t> file;
    // The 6-byte file header: a reserved 0, type 1 for icons, and one image.
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    // 40 bytes of bitmap header, 16 palette entries of 4 bytes, two colour rows and two mask rows
    // of 4 bytes each: 120 in all. It must match what is appended below.
    const unsigned imageSize = 40 + 64 + 2 * 4 + 2 * 4;
    file.insert(file.end(), {4, 2, 16, 0});
    Put16(file, 1);
    Put16(file, 4);
    Put32(file, imageSize);
    // The image data starts after the 6-byte file header and this one 16-byte directory entry.
    Put32(file, 22);
    Put32(file, 40);
    Put32(file, 4);
    Put32(file, 4);  // colour image and mask
    Put16(file, 1);
    Put16(file, 4);
    // The remaining six header fields are zero. Their 24 bytes bring the 16 written so far up to
    // the 40 declared.
    for (int i = 0; i < 6; ++i) Put32(file, 0);
    for (std::uint32_t c : palette) Put32(file, c);  // stored B, G, R, 0 little-endian = 0x00RRGGBB
    // Rows are stored bottom first. Four 4-bit pixels fill two bytes, the left pixel in the high
    // half, and two zero bytes pad the row to 4. The row {15, 0, 9, 0} becomes F0 90 00 00.
    for (int y = 1; y >= 0; --y) {
        file.push_back(static_cast<std::uint8_t>(colours[y][0] << 4 | colours[y][1]));
        file.push_back(static_cast<std::uint8_t>(colours[y][2] << 4 | colours[y][3]));
        file.insert(file.end(), {0, 0});
    }
    // The mask has 1 bit per pixel, again bottom row first, with the leftmost pixel in the top
    // bit. {true, false, true, true} gives 0x80 | 0x20 | 0x10 = 0xB0.
    for (int y = 1; y >= 0; --y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < 4; ++x)
            if (transparent[y][x]) bits |= static_cast<std::uint8_t>(0x80 >> x);
        file.insert(file.end(), {bits, 0, 0, 0});
    }
    return file;
}

TEST(DrawIcon, TransparentPixelsKeepTheScreenAndOpaqueOnesTakeTheIcon) {
    MemoryScreen screen(10, 6);
    // A varied background shows a transparent pixel that was written, whatever colour it got. The
    // fixed seed repeats the same picture in each run, and `before` is a copy taken ahead of the
    // drawing.
    screen.FillRandom(3);
    const std::vector<std::uint32_t> before = screen.Pixels();
    WholeScreenDC dc(screen);
    const int colours[2][4] = {{15, 0, 9, 0}, {0, 12, 0, 0}};
    const bool transparent[2][4] = {{false, false, false, true}, {true, false, true, true}};
    HICON icon = win16::CreateIconFromIco(SmallIco(colours, transparent));
    ASSERT_TRUE(icon);
    ASSERT_TRUE(DrawIcon(dc, 3, 2, icon));
    // Palette entries 15, 0, 9 and 12 as screen pixels. The plain 0 entries lie under transparent
    // pixels and are not compared.
    const std::uint32_t expected[2][4] = {{0xFFFFFF, 0x000000, 0xFF0000, 0}, {0, 0x0000FF, 0, 0}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inIcon = x >= 3 && x < 7 && y >= 2 && y < 4;
            // `inIcon` must be tested first: outside the icon the shifted indices would fall
            // outside the mask array.
            const bool opaque = inIcon && !transparent[y - 2][x - 3];
            EXPECT_EQ(screen.At(x, y), opaque ? expected[y - 2][x - 3] : before[y * 10 + x]) << x << "," << y;
        }
    // The whole 4x2 rectangle is reported once, transparent pixels included.
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{3, 2, 7, 4}}));
    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is dead after the first call, so neither destroying it again nor drawing with it
    // works.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
}

TEST(DrawIcon, PartlyOffTheScreenDrawsTheVisiblePart) {
    MemoryScreen screen(4, 4);
    screen.Fill(0x111111);
    WholeScreenDC dc(screen);
    const int colours[2][4] = {{15, 15, 15, 15}, {15, 15, 15, 15}};
    const bool transparent[2][4] = {};
    HICON icon = win16::CreateIconFromIco(SmallIco(colours, transparent));
    // The icon covers columns 2 to 5 and rows -1 to 0. On a 4x4 screen only columns 2 and 3 of row
    // 0 remain, taken from the icon's lower row, and the reported rectangle is cut down to them.
    DrawIcon(dc, 2, -1, icon);
    EXPECT_EQ(screen.At(2, 0), 0xFFFFFFu);
    EXPECT_EQ(screen.At(3, 0), 0xFFFFFFu);
    EXPECT_EQ(screen.At(1, 0), 0x111111u);
    EXPECT_EQ(screen.At(2, 1), 0x111111u);
    EXPECT_EQ(screen.invalidated, (std::vector<Rect>{{2, 0, 4, 1}}));
    DestroyIcon(icon);
}

TEST(LoadIcon, MalformedIconBytesGiveNoIcon) {
    // Promises one image but ends after the first byte of its directory entry.
    const std::vector<std::uint8_t> junk{0, 0, 1, 0, 1, 0, 4};
    EXPECT_FALSE(win16::CreateIconFromIco(junk));
    // A non-null instance asks for an application's own icon, and none is found under this number.
    EXPECT_FALSE(LoadIcon(HINSTANCE(1), 4242));
}

// The parameter is the number of a system icon. The test below runs once for each number listed in
// the instantiation.
class SystemIcon : public ::testing::TestWithParam<UINT> {};

TEST_P(SystemIcon, IsA32By32PictureWithATransparentCornerAndSharedHandle) {
    MemoryScreen screen(32, 32);
    screen.Fill(0x336699);
    WholeScreenDC dc(screen);
    HICON icon = LoadIcon(HINSTANCE(), GetParam());
    ASSERT_TRUE(icon);
    // Loading again must give the same handle, not a new copy of the icon.
    EXPECT_EQ(LoadIcon(HINSTANCE(), GetParam()), icon);
    DrawIcon(dc, 0, 0, icon);
    EXPECT_EQ(screen.At(0, 0), 0x336699u);
    int changed = 0;
    for (std::uint32_t p : screen.Pixels()) changed += p != 0x336699u;
    // Guards against an almost empty picture: more than 300 of the 1024 pixels must differ from
    // the background.
    EXPECT_GT(changed, 300);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_TRUE(DrawIcon(dc, 0, 0, icon));  // system icons survive DestroyIcon
}

INSTANTIATE_TEST_SUITE_P(LoadIcon, SystemIcon,
                         ::testing::Values(IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK));

TEST(LoadIcon, UnknownSystemIconIsNull) { EXPECT_FALSE(LoadIcon(HINSTANCE(), 1)); }

}  // namespace
