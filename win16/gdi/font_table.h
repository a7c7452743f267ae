// The dialog faces as bitmap fonts, as the classic platform's were: rendered at build time from a Debian
// font by tools/fontgen and linked in as a generated source of constant tables, so that every backend
// shows the same pixels and no font library runs in the program. Internal to win16/gdi: font.cpp picks a
// face from the table; the generated source defines DialogFaces().
#pragma once

#include <cstdint>
#include <span>

namespace win16::gdi {

// The table covers Windows ANSI (Latin-1) from the blank on; control characters draw nothing.
inline constexpr int kFirstGlyph = 0x20;
inline constexpr int kGlyphCount = 0x100 - kFirstGlyph;

// One character. (left, top) is the offset of its top-left pixel from the pen position on the baseline
// (top grows up). Its `height` rows start at `offset` in the face's bits, each `width` bits rounded up to
// whole bytes, the most significant bit leftmost, 1 where ink is.
struct Glyph {
    std::int16_t advance = 0;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t offset = 0;
};

constexpr int RowBytes(const Glyph& glyph) { return (glyph.width + 7) / 8; }

// A face's weight, size and classic metrics.
struct FaceMetrics {
    bool bold = false;
    std::int16_t em = 0;  // pixels per em
    std::int16_t cell = 0;  // ascender + descender as the font file gives them (the size choice)
    std::int16_t ascent = 0;  // above and below the baseline, rounded up to whole pixels
    std::int16_t descent = 0;
    std::int16_t aveCharWidth = 0;  // the mean advance of the 52 letters, rounded: the dialog base units
    std::int16_t maxCharWidth = 0;
};

struct BitmapFace {
    FaceMetrics metrics;
    std::span<const Glyph, kGlyphCount> glyphs;
    std::span<const std::uint8_t> bits;
    const char* source = "";  // the font file it was rendered from
};

// Whether pixel (x, y) of the glyph, counted from its top-left, is ink.
constexpr bool InkAt(const BitmapFace& face, const Glyph& glyph, int x, int y) {
    const std::uint8_t byte = face.bits[glyph.offset + static_cast<std::size_t>(y * RowBytes(glyph) + x / 8)];
    return ((byte >> (7 - x % 8)) & 1) != 0;
}

// The faces made at build time, in the order the tool found their files (a tie in the size choice goes
// to the first). Never empty: the build fails when no font is found.
std::span<const BitmapFace> DialogFaces();

}  // namespace win16::gdi
