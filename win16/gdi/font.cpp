// Fonts through FreeType: the dialog face found in LARKO_FONT_DIRS (the bitmap Helvetica of xfonts-100dpi,
// or else DejaVu Sans rendered without anti-aliasing), CreateFont and DialogFont, and the glyph cache.
#include "win16/gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "win16/gdi/gdi_objects.h"

#ifndef LARKO_FONT_DIRS
#define LARKO_FONT_DIRS "/usr/share/fonts/X11/100dpi:/usr/share/fonts/truetype/dejavu"
#endif

namespace win16::gdi {
namespace {

constexpr int EmOfPoints(int points) { return (points * 96 + 36) / 72; }
// Classic cells hold about a fifth of the em above the capitals (internal leading): 8-point MS Sans Serif
// is an 11-pixel em in a 13-pixel cell. A face whose cell is smaller gets the difference added on top.
constexpr int CellOfEm(int em) { return em + em / 5; }
constexpr int kDefaultPoints = 8;        // ANSI_VAR_FONT and CreateFont with height 0
constexpr int kSystemFontPoints = 10;    // the bold system font of captions

struct FontFile {
    std::string path;
    bool bold = false;
    bool scalable = false;
    int em = 0;     // fixed-size faces
    int cell = 0;
};

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

std::vector<std::string> FontDirectories() {
    std::vector<std::string> dirs;
    std::string list = LARKO_FONT_DIRS;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) dirs.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

// Bitmap Helvetica in every size found; DejaVu Sans only when there is none.
const std::vector<FontFile>& FontFiles() {
    static const std::vector<FontFile> files = [] {
        std::vector<FontFile> found;
        FT_Library lib = Library();
        if (!lib) return found;
        const std::vector<std::string> dirs = FontDirectories();
        for (const std::string& dir : dirs)
            for (const char* weight : {"R", "B"})
                for (const char* size : {"08", "10", "12", "14", "18", "24"}) {
                    std::string path = dir + "/helv" + weight + size + ".pcf.gz";
                    FT_Face face = nullptr;
                    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) continue;
                    if (face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0)
                        found.push_back({path, weight[0] == 'B', false, static_cast<int>(face->size->metrics.y_ppem),
                                         static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6)});
                    FT_Done_Face(face);
                }
        if (found.empty()) {
            for (const std::string& dir : dirs)
                for (bool bold : {false, true}) {
                    std::string path = dir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
                    FT_Face face = nullptr;
                    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) continue;
                    FT_Done_Face(face);
                    found.push_back({path, bold, true, 0, 0});
                }
        }
        if (found.empty())
            std::fprintf(stderr,
                         "larko: no dialog font found in %s; text is not drawn (install xfonts-100dpi or "
                         "fonts-dejavu-core)\n",
                         LARKO_FONT_DIRS);
        return found;
    }();
    return files;
}

class FreeTypeFace final : public Typeface {
public:
    FreeTypeFace(FT_Face face, int em, int cell, bool bold) : face_(face) {
        const FT_Size_Metrics& m = face->size->metrics;
        int ascent = static_cast<int>((m.ascender + 63) >> 6);
        const int descent = static_cast<int>((-m.descender + 63) >> 6);
        if (ascent + descent < cell) {
            padding_ = cell - ascent - descent;
            ascent += padding_;
        }
        metrics_.tmAscent = static_cast<SHORT>(ascent);
        metrics_.tmDescent = static_cast<SHORT>(descent);
        metrics_.tmHeight = static_cast<SHORT>(ascent + descent);
        metrics_.tmInternalLeading = static_cast<SHORT>(ascent + descent > em ? ascent + descent - em : 0);
        metrics_.tmExternalLeading = 0;
        metrics_.tmWeight = static_cast<SHORT>(bold ? FW_BOLD : FW_NORMAL);
        // The average over the 52 letters, the measure the dialog base units are taken from.
        int letters = 0, widest = 0;
        for (int c = 'A'; c <= 'Z'; ++c) letters += GlyphOf(static_cast<unsigned char>(c)).advance;
        for (int c = 'a'; c <= 'z'; ++c) letters += GlyphOf(static_cast<unsigned char>(c)).advance;
        for (int c = 32; c < 256; ++c)
            if (GlyphOf(static_cast<unsigned char>(c)).advance > widest) widest = GlyphOf(static_cast<unsigned char>(c)).advance;
        metrics_.tmAveCharWidth = static_cast<SHORT>((letters + 26) / 52);
        metrics_.tmMaxCharWidth = static_cast<SHORT>(widest);
    }
    ~FreeTypeFace() override { FT_Done_Face(face_); }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    const Glyph& GlyphOf(unsigned char c) override {
        if (!glyphs_[c]) glyphs_[c] = Render(c);
        return *glyphs_[c];
    }

private:
    std::unique_ptr<Glyph> Render(unsigned char c) {
        auto glyph = std::make_unique<Glyph>();
        if (c < 32) return glyph;
        if (FT_Load_Char(face_, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) return glyph;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph->left = slot->bitmap_left;
        glyph->top = slot->bitmap_top;
        glyph->width = static_cast<int>(bitmap.width);
        glyph->height = static_cast<int>(bitmap.rows);
        glyph->bits.assign(static_cast<std::size_t>(glyph->width) * glyph->height, 0);
        for (int y = 0; y < glyph->height; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (int x = 0; x < glyph->width; ++x) {
                const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0
                                                                          : row[x] >= 128;
                glyph->bits[static_cast<std::size_t>(y) * glyph->width + x] = ink ? 1 : 0;
            }
        }
        return glyph;
    }

    FT_Face face_;
    int padding_ = 0;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

// Without a font file: nothing is drawn, every character is half an em wide.
class MissingFace final : public Typeface {
public:
    MissingFace(int em, bool bold) {
        blank_.advance = em / 2 > 0 ? em / 2 : 1;
        metrics_.tmHeight = static_cast<SHORT>(CellOfEm(em));
        metrics_.tmDescent = static_cast<SHORT>(em / 5);
        metrics_.tmAscent = static_cast<SHORT>(metrics_.tmHeight - metrics_.tmDescent);
        metrics_.tmInternalLeading = static_cast<SHORT>(metrics_.tmHeight - em);
        metrics_.tmAveCharWidth = metrics_.tmMaxCharWidth = static_cast<SHORT>(blank_.advance);
        metrics_.tmWeight = static_cast<SHORT>(bold ? FW_BOLD : FW_NORMAL);
    }
    const Glyph& GlyphOf(unsigned char c) override { return c < 32 ? control_ : blank_; }

private:
    Glyph blank_;
    Glyph control_;
};

// The em and cell asked for by a logical font.
std::pair<int, int> WantedSize(const Font& font) {
    if (font.height < 0) return {-font.height, CellOfEm(-font.height)};
    if (font.height > 0) return {font.height * 5 / 6 > 0 ? font.height * 5 / 6 : 1, font.height};
    const int em = EmOfPoints(font.bold ? kSystemFontPoints : kDefaultPoints);
    return {em, CellOfEm(em)};
}

std::unique_ptr<Typeface> OpenTypeface(int em, int cell, bool bold) {
    const std::vector<FontFile>& files = FontFiles();
    const FontFile* best = nullptr;
    auto distance = [&](const FontFile& f) {
        if (f.scalable) return 0;
        return f.cell <= cell ? std::abs(f.em - em) * 2 : std::abs(f.em - em) * 2 + 1;
    };
    for (const FontFile& f : files) {
        if (f.bold != bold) continue;
        if (!best || distance(f) < distance(*best)) best = &f;
    }
    if (!best)
        for (const FontFile& f : files)
            if (!best || distance(f) < distance(*best)) best = &f;
    FT_Face face = nullptr;
    if (best && FT_New_Face(Library(), best->path.c_str(), 0, &face) == 0) {
        const bool sized = best->scalable ? FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) == 0
                                          : FT_Select_Size(face, 0) == 0;
        if (sized) return std::make_unique<FreeTypeFace>(face, best->scalable ? em : best->em, cell, bold);
        FT_Done_Face(face);
    }
    return std::make_unique<MissingFace>(em, bold);
}

}  // namespace

Typeface& TypefaceOf(HFONT hfont) {
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<Typeface>> cache;
    const Font* font = LookupFont(hfont);
    const Font fallback{0, false};
    if (!font) font = &fallback;
    const auto [em, cell] = WantedSize(*font);
    auto& slot = cache[{em, cell, font->bold}];
    if (!slot) slot = OpenTypeface(em, cell, font->bold);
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
