// One line of text drawn on a canvas: glyph placement, the OPAQUE cell, mnemonic underlines.
#include "win16/gdi/text_run.h"

#include <algorithm>

#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {

using backend::Rect;

// Measures and draws a line with the same pen rules, so the width measured here is the distance
// DrawLine's pen travels. DrawLine works in two steps: it places the glyphs and gathers the box
// they touch, then paints that box through the canvas, background first and ink over it. Changing
// how the pen moves in one function means changing the other, or alignment and wrapping no longer
// match the drawing.
int WidthOf(Typeface& face, std::string_view text, int tabWidth) {
    int width = 0;
    for (char c : text) {
        // A tab always moves on: with stops every 56, width 50 goes to 56 and width 56 to 112.
        if (c == '\t' && tabWidth > 0)
            width = (width / tabWidth + 1) * tabWidth;
        else
            width += face.GlyphOf(static_cast<unsigned char>(c)).advance;
    }
    return width;
}

std::string_view Text(LPCSTR s, int count) {
    // A null pointer gives an empty view whatever the count. Otherwise the view borrows the
    // caller's characters, and a count of 0 or more is not checked against the terminator.
    if (!s) return {};
    return count < 0 ? std::string_view(s) : std::string_view(s, static_cast<std::size_t>(count));
}

void DrawLine(const Canvas& canvas, Typeface& face, int x, int y, const Line& line, const Rect& limit,
              std::uint32_t colour, bool opaque, int tabWidth) {
    const TEXTMETRIC& tm = face.Metrics();
    const int baseline = y + tm.tmAscent;
    struct Placed {
        const Glyph* glyph;
        int x;
        bool underlined;
    };
    std::vector<Placed> placed;
    int pen = x;
    Rect box{x, y, x, y + tm.tmHeight};
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line.text[i]);
        if (c == '\t' && tabWidth > 0) {
            // Stops count from the line's start, not from the surface edge: x 10, pen 40 and stops
            // of 56 give 66.
            pen = x + ((pen - x) / tabWidth + 1) * tabWidth;
            continue;
        }
        const Glyph& glyph = face.GlyphOf(c);
        // The glyph's address is kept until painting, so it must stay valid while later characters
        // are looked up.
        placed.push_back({&glyph, pen, i < line.underlined.size() && line.underlined[i]});
        // Ink may reach outside the advance cell, for instance left of the pen when glyph.left is
        // negative, so the box grows with it.
        if (glyph.width > 0) {
            box.left = std::min(box.left, pen + glyph.left);
            box.right = std::max(box.right, pen + glyph.left + glyph.width);
            box.top = std::min(box.top, baseline - glyph.top);
            box.bottom = std::max(box.bottom, baseline - glyph.top + glyph.height);
        }
        pen += glyph.advance;
    }
    const Rect cell{x, y, pen, y + tm.tmHeight};
    // Underlines and the opaque cell span the whole advance, even past the last ink.
    box.right = std::max(box.right, pen);
    if (opaque) {
        box.left = std::min(box.left, cell.left);
    }
    const std::uint32_t background = ToPixel(canvas.Dc().bkColour);
    canvas.Paint(Intersect(box, limit), [&](const Rect& r) {
        if (opaque) {
            // The whole cell is filled before the first glyph, so ink overhanging into a neighbour
            // is not wiped out.
            const Rect fill = Intersect(cell, r);
            for (int py = fill.top; py < fill.bottom && fill.left < fill.right; ++py)
                std::fill(canvas.At(fill.left, py), canvas.At(fill.right, py), background);
        }
        for (const Placed& p : placed) {
            const Glyph& g = *p.glyph;
            const int left = p.x + g.left, top = baseline - g.top;
            const Rect ink = Intersect(Rect{left, top, left + g.width, top + g.height}, r);
            for (int py = ink.top; py < ink.bottom; ++py) {
                std::uint32_t* row = canvas.At(ink.left, py);
                for (int px = ink.left; px < ink.right; ++px)
                    if (face.Ink(g, px - left, py - top)) row[px - ink.left] = colour;
            }
            if (p.underlined) {
                // One row below the baseline, but kept within the cell: ascent 13 of height 16
                // gives row 14, ascent 16 of 16 gives row 15.
                const int uy = baseline + 1 < y + tm.tmHeight ? baseline + 1 : y + tm.tmHeight - 1;
                const Rect under = Intersect(Rect{p.x, uy, p.x + g.advance, uy + 1}, r);
                if (under.left < under.right && under.top < under.bottom)
                    std::fill(canvas.At(under.left, uy), canvas.At(under.right, uy), colour);
            }
        }
    });
}

}  // namespace win16::gdi
