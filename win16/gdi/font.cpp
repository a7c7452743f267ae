// Fonts: CreateFont and DialogFont, and the match of a logical font to a built-in bitmap face.
#include "win16/gdi/font.h"

#include <map>
#include <memory>
#include <tuple>

#include "win16/gdi/font_sizes.h"
#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {
namespace {

// The em and cell asked for by a logical font.
std::pair<int, int> WantedSize(const Font& font) {
    if (font.height < 0) return {-font.height, CellOfEm(-font.height)};
    if (font.height > 0) return {font.height * 5 / 6 > 0 ? font.height * 5 / 6 : 1, font.height};
    const int em = EmOfPoints(font.bold ? kSystemFontPoints : kDefaultPoints);
    return {em, CellOfEm(em)};
}

// The nearest face of the weight asked for, or of the other weight when the table has none.
const BitmapFace& NearestFace(int em, int cell, bool bold) {
    const BitmapFace* best = nullptr;
    auto distance = [&](const BitmapFace& f) { return SizeDistance(f.metrics.em, f.metrics.cell, em, cell); };
    for (const BitmapFace& f : DialogFaces())
        if (f.metrics.bold == bold && (!best || distance(f) < distance(*best))) best = &f;
    if (!best)
        for (const BitmapFace& f : DialogFaces())
            if (!best || distance(f) < distance(*best)) best = &f;
    return *best;
}

constexpr Glyph kControlGlyph{};

}  // namespace

Typeface::Typeface(const BitmapFace& bitmapFace, int cell) : face_(bitmapFace) {
    const FaceMetrics& face = bitmapFace.metrics;
    int ascent = face.ascent;
    if (ascent + face.descent < cell) ascent = cell - face.descent;
    const int height = ascent + face.descent;
    metrics_.tmAscent = static_cast<SHORT>(ascent);
    metrics_.tmDescent = face.descent;
    metrics_.tmHeight = static_cast<SHORT>(height);
    metrics_.tmInternalLeading = static_cast<SHORT>(height > face.em ? height - face.em : 0);
    metrics_.tmExternalLeading = 0;
    metrics_.tmAveCharWidth = face.aveCharWidth;
    metrics_.tmMaxCharWidth = face.maxCharWidth;
    metrics_.tmWeight = static_cast<SHORT>(face.bold ? FW_BOLD : FW_NORMAL);
}

const Glyph& Typeface::GlyphOf(unsigned char c) const {
    return c < kFirstGlyph ? kControlGlyph : face_.glyphs[c - kFirstGlyph];
}

Typeface& TypefaceOf(HFONT hfont) {
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<Typeface>> cache;
    const Font* font = LookupFont(hfont);
    const Font fallback{0, false};
    if (!font) font = &fallback;
    const auto [em, cell] = WantedSize(*font);
    auto& slot = cache[{em, cell, font->bold}];
    if (!slot) slot = std::make_unique<Typeface>(NearestFace(em, cell, font->bold), cell);
    return *slot;
}

HFONT DialogFont(int pointSize, bool bold) {
    static std::map<std::pair<int, bool>, HFONT> made;
    HFONT& h = made[{pointSize, bold}];
    if (!LookupFont(h)) h = AddFont(Font{-EmOfPoints(pointSize > 0 ? pointSize : kDefaultPoints), bold});
    return h;
}

}  // namespace win16::gdi

// Every face name maps to the one dialog face; width, angles, italics and the rest are not offered.
HFONT CreateFont(int nHeight, int, int, int, int fnWeight, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, LPCSTR) {
    return win16::gdi::AddFont(win16::gdi::Font{nHeight, fnWeight >= 600});
}
