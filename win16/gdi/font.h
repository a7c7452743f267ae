// The platform's one dialog face, through FreeType: a logical font (any face name, a size, bold or not)
// maps to a typeface of the nearest available pixel size, with its metrics and a cache of rendered glyphs.
// Internal to win16/gdi: used by text.cpp; the public API is CreateFont, DialogFont, GetTextMetrics.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "win16/gdi/gdi.h"

namespace win16::gdi {

// One character, rendered without anti-aliasing: `bits` holds width * height bytes, 1 where ink is.
// (left, top) is the offset of its top-left pixel from the pen position on the baseline (top grows up).
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;
};

class Typeface {
public:
    virtual ~Typeface() = default;
    // Classic metrics: height = ascent + descent; internal leading is the part of the height above the em.
    const TEXTMETRIC& Metrics() const { return metrics_; }
    // Characters are Windows ANSI (Latin-1) codes. A typeface without a font file draws nothing and
    // measures every character at the average width, so that layouts still come out.
    virtual const Glyph& GlyphOf(unsigned char c) = 0;

protected:
    TEXTMETRIC metrics_;
};

// The typeface for a font object (a stock font or one from CreateFont / DialogFont); never null.
Typeface& TypefaceOf(HFONT font);

}  // namespace win16::gdi
