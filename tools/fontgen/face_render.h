// A dialog face rendered without anti-aliasing into the glyph bitmaps and metrics of GDI's built-in table
// (win16/gdi/font_table.h), ready to be written out as source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/fontgen/font_files.h"
#include "win16/gdi/font_table.h"

namespace larko::fontgen {

struct RenderedFace {
    std::string source;
    win16::gdi::FaceMetrics metrics;
    std::vector<win16::gdi::Glyph> glyphs;  // kGlyphCount, from kFirstGlyph on; offsets into `bits`
    std::vector<std::uint8_t> bits;
};

// One row of a FreeType bitmap as the table keeps it: `width` bits, most significant leftmost, in whole
// bytes. A 1-bit row is taken as it is (bits past the width cleared); an 8-bit one is ink from 128 on.
std::vector<std::uint8_t> PackRow(const unsigned char* row, int width, bool monochrome);

// The face of `file` at its own size (fixed-size files) or at `em` pixels (scalable ones); nullopt with
// `error` set when the file cannot be opened at that size.
std::optional<RenderedFace> RenderFace(FreeTypeLibrary& library, const FontFile& file, int em, std::string& error);

}  // namespace larko::fontgen
