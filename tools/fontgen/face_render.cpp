// Rendering a dialog face's Latin-1 glyphs and taking its classic metrics.
#include "tools/fontgen/face_render.h"

#include <algorithm>

namespace larko::fontgen {

using win16::gdi::Glyph;
using win16::gdi::kFirstGlyph;
using win16::gdi::kGlyphCount;

// Renders a range of characters from a font face into 1-bit glyphs and derives the face's metrics
// from them. RenderFace opens the face at a size, then renders the glyphs in character order; each
// appends its packed rows to one shared bit buffer and keeps the offset where they begin. The
// average and maximum widths come last, as they are computed from the finished glyphs. PackRow
// brings either kind of source row, 1-bit or one byte per pixel, to the same form with the
// leftmost pixel in the highest bit.
std::vector<std::uint8_t> PackRow(const unsigned char* row, int width, bool monochrome) {
    std::vector<std::uint8_t> packed(static_cast<std::size_t>((width + 7) / 8), 0);
    for (int x = 0; x < width; ++x) {
        const bool ink = monochrome ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0 : row[x] >= 128;
        if (ink) packed[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return packed;
}

namespace {

// A character that the face cannot load has no ink and no advance.
Glyph RenderGlyph(FT_Face face, unsigned char c, std::vector<std::uint8_t>& bits) {
    Glyph glyph;
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType gives advances in 64ths of a pixel; adding 32 rounds to the nearest, so 480 (7.5
    // pixels) becomes 8.
    glyph.advance = static_cast<std::int16_t>((slot->advance.x + 32) >> 6);
    glyph.left = static_cast<std::int16_t>(slot->bitmap_left);
    glyph.top = static_cast<std::int16_t>(slot->bitmap_top);
    glyph.width = static_cast<std::uint16_t>(bitmap.width);
    glyph.height = static_cast<std::uint16_t>(bitmap.rows);
    // Taken before the rows are added, so it points at this glyph's first byte.
    glyph.offset = static_cast<std::uint32_t>(bits.size());
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        const std::vector<std::uint8_t> packed =
            PackRow(row, static_cast<int>(bitmap.width), bitmap.pixel_mode == FT_PIXEL_MODE_MONO);
        // The rows have to be copied now, because the face has a single glyph slot and the next
        // load replaces its bitmap.
        bits.insert(bits.end(), packed.begin(), packed.end());
    }
    return glyph;
}

}  // namespace

std::optional<RenderedFace> RenderFace(FreeTypeLibrary& library, const FontFile& file, int em, std::string& error) {
    SizedFace sized(library, file.path, file.scalable, em);
    if (!sized) {
        error = file.path + ": cannot be opened at " + std::to_string(em) + " pixels";
        return std::nullopt;
    }
    FT_Face face = sized.get();
    RenderedFace out;
    out.source = file.path;
    const FT_Size_Metrics& m = face->size->metrics;
    win16::gdi::FaceMetrics& metrics = out.metrics;
    metrics.bold = file.bold;
    // A face that does not scale keeps its own size, whatever size was asked for.
    metrics.em = static_cast<std::int16_t>(file.scalable ? em : file.em);
    metrics.cell = static_cast<std::int16_t>((m.ascender - m.descender) >> 6);
    // Rounds up to whole pixels: 848 / 64 is 13.25 and gives 14. The descender is negative in
    // FreeType, so the next line changes its sign before doing the same.
    metrics.ascent = static_cast<std::int16_t>((m.ascender + 63) >> 6);
    metrics.descent = static_cast<std::int16_t>((-m.descender + 63) >> 6);
    for (int c = kFirstGlyph; c < kFirstGlyph + kGlyphCount; ++c)
        out.glyphs.push_back(RenderGlyph(face, static_cast<unsigned char>(c), out.bits));
    // The index is the distance from the first glyph, which holds because the loop above added one
    // glyph for every character, even those that failed to load.
    auto advance = [&](int c) {
        return static_cast<int>(out.glyphs[static_cast<std::size_t>(c - kFirstGlyph)].advance);
    };
    int letters = 0;
    for (int c = 'A'; c <= 'Z'; ++c) letters += advance(c) + advance(c - 'A' + 'a');
    // The mean over the 52 letters, rounded to the nearest: a sum of 390 is 7.5 per letter and
    // gives 416 / 52 = 8.
    metrics.aveCharWidth = static_cast<std::int16_t>((letters + 26) / 52);
    for (const Glyph& g : out.glyphs) metrics.maxCharWidth = std::max(metrics.maxCharWidth, g.advance);
    return out;
}

}  // namespace larko::fontgen
