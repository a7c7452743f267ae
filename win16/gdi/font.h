// The platform's one dialog face: a logical font (any face name, a size, bold or not) maps to the built-in
// bitmap face of the nearest size, with its metrics. Internal to win16/gdi: used by text.cpp; the public API
// is CreateFont, DialogFont, GetTextMetrics.
#pragma once

#include "win16/gdi/font_table.h"
#include "win16/gdi/gdi.h"

namespace win16::gdi {

class Typeface {
public:
    // `cell` is the cell height asked for: a face whose own cell is smaller gets the difference on top.
    Typeface(const BitmapFace& bitmapFace, int cell);
    // Classic metrics: height = ascent + descent; internal leading is the part of the height above the em.
    const TEXTMETRIC& Metrics() const { return metrics_; }
    // Characters are Windows ANSI (Latin-1) codes; a control character has no ink and no advance.
    const Glyph& GlyphOf(unsigned char c) const;
    // Whether pixel (x, y) of one of this face's glyphs, counted from the glyph's top-left, is ink.
    bool Ink(const Glyph& glyph, int x, int y) const { return InkAt(face_, glyph, x, y); }

private:
    const BitmapFace& face_;
    TEXTMETRIC metrics_;
};

// The typeface for a font object (a stock font or one from CreateFont / DialogFont).
Typeface& TypefaceOf(HFONT font);

}  // namespace win16::gdi
