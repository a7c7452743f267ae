// larko_fontgen: FreeType's bitmap rows packed as the face table keeps them, and the faces linked into
// the program drawing exactly the ink that FreeType renders from the font files they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/fontgen/face_render.h"
#include "tools/fontgen/font_files.h"
#include "win16/gdi/font_sizes.h"
#include "win16/gdi/font_table.h"

namespace {

using larko::fontgen::FontFile;
using larko::fontgen::FreeTypeLibrary;
using larko::fontgen::SizedFace;

// Checks bitmap packing on small rows, then the linked dialog faces against a fresh FreeType
// rendering. PackRow is tested through this table of cases. The face tests go both ways: one opens
// the font file each linked face names and compares metrics and ink, the other applies the size
// rule to the files found and asks that the chosen face be linked.
struct PackCase {
    const char* what;
    std::vector<unsigned char> row;
    int width;
    bool monochrome;
    std::vector<std::uint8_t> packed;
};

// Packed rows put the leftmost pixel in the highest bit. Width 3 of 0xFF keeps the top three bits,
// 0xE0; the 8-bit row 0, 127, 128, 255 becomes 0011 and zero padding, 0x30.
TEST(PackRow, KeepsTheInkOfEitherPixelModeAndNothingPastTheWidth) {
    const PackCase cases[] = {
        {"1-bit, bits past the width cleared", {0xFF}, 3, true, {0xE0}},
        {"1-bit over a byte boundary", {0xA5, 0xFF}, 9, true, {0xA5, 0x80}},
        {"1-bit, whole bytes", {0x81, 0x7E}, 16, true, {0x81, 0x7E}},
        {"8-bit, ink from 128 on", {0, 127, 128, 255}, 4, false, {0x30}},
        {"8-bit over a byte boundary", {255, 0, 0, 0, 0, 0, 0, 200, 129}, 9, false, {0x81, 0x80}},
        {"no width", {0xFF}, 0, true, {}},
    };
    for (const PackCase& c : cases)
        EXPECT_EQ(larko::fontgen::PackRow(c.row.data(), c.width, c.monochrome), c.packed) << c.what;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length check comes first, as the subtraction would wrap for a string shorter than the
    // tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// FreeType's own bitmap, read here independently of the tool.
bool FreeTypeInk(const FT_Bitmap& bitmap, int x, int y) {
    // The row offset is computed signed because FreeType's pitch may be negative, for bitmaps
    // stored bottom up.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    return bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0 : row[x] >= 128;
}

TEST(DialogFaces, DrawTheInkThatFreeTypeRendersFromTheirFontFiles) {
    FreeTypeLibrary library;
    ASSERT_TRUE(library);
    ASSERT_FALSE(win16::gdi::DialogFaces().empty());
    for (const win16::gdi::BitmapFace& face : win16::gdi::DialogFaces()) {
        SCOPED_TRACE(face.source);
        const bool scalable = EndsWith(face.source, ".ttf");
        SizedFace sized(library, face.source, scalable, face.metrics.em);
        ASSERT_TRUE(sized) << "the build's font file is gone";
        const FT_Face ft = sized.get();
        const FT_Size_Metrics& m = ft->size->metrics;
        EXPECT_EQ(face.metrics.em, static_cast<int>(m.y_ppem));
        // FreeType gives these in 1/64 pixel, and adding 63 rounds up: 640 gives 10, 641 gives 11.
        EXPECT_EQ(face.metrics.ascent, static_cast<int>((m.ascender + 63) >> 6));
        // The descender is negative below the baseline, so it is negated before rounding up: -130
        // gives 3.
        EXPECT_EQ(face.metrics.descent, static_cast<int>((-m.descender + 63) >> 6));
        int letters = 0, widest = 0;
        for (int c = win16::gdi::kFirstGlyph; c < 0x100; ++c) {
            const win16::gdi::Glyph& g = face.glyphs[static_cast<std::size_t>(c - win16::gdi::kFirstGlyph)];
            ASSERT_EQ(
                FT_Load_Char(ft, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME),
                0);
            // The slot belongs to the face and is overwritten by the next FT_Load_Char, so all
            // comparisons for this character happen within this pass.
            const FT_GlyphSlot slot = ft->glyph;
            // Rounded to the nearest pixel, unlike the ascent: 416, or 6.5 pixels, gives 7.
            const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
            EXPECT_EQ(g.advance, advance) << c;
            EXPECT_EQ(g.left, slot->bitmap_left) << c;
            EXPECT_EQ(g.top, slot->bitmap_top) << c;
            // Width and height must match before the pixel loops, which index FreeType's bitmap by
            // the table's dimensions.
            ASSERT_EQ(g.width, slot->bitmap.width) << c;
            ASSERT_EQ(g.height, slot->bitmap.rows) << c;
            // Keeps InkAt within the face's bits: the glyph's last row must end inside them.
            ASSERT_LE(g.offset + static_cast<std::size_t>(g.height) * win16::gdi::RowBytes(g), face.bits.size()) << c;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    ASSERT_EQ(win16::gdi::InkAt(face, g, x, y), FreeTypeInk(slot->bitmap, x, y))
                        << c << " at " << x << "," << y;
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letters += advance;
            widest = std::max(widest, advance);
        }
        // The average covers the 52 letters A-Z and a-z, and adding 26 rounds to nearest: a sum of
        // 338 gives 7, 337 gives 6.
        EXPECT_EQ(face.metrics.aveCharWidth, (letters + 26) / 52);
        EXPECT_EQ(face.metrics.maxCharWidth, widest);
    }
}

// For every size the platform asks for, the table holds the face that the size rule picks from the files.
TEST(DialogFaces, HoldTheNearestFaceOfEachDialogSize) {
    FreeTypeLibrary library;
    const std::vector<FontFile> files =
        larko::fontgen::FindFontFiles(library, larko::fontgen::SplitSearchPath(LARKO_FONT_DIRS));
    ASSERT_FALSE(files.empty());
    for (int points : win16::gdi::kDialogPointSizes)
        for (bool bold : {false, true}) {
            const int em = win16::gdi::EmOfPoints(points);
            const FontFile* file = larko::fontgen::NearestFile(files, em, win16::gdi::CellOfEm(em), bold);
            ASSERT_NE(file, nullptr);
            bool held = false;
            for (const win16::gdi::BitmapFace& face : win16::gdi::DialogFaces())
                held = held || (face.source == file->path && face.metrics.bold == file->bold);
            EXPECT_TRUE(held) << file->path << " for " << points << " points" << (bold ? " bold" : "");
        }
}

}  // namespace
