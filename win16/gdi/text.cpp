// Text: TextOut, GetTextExtent, GetTextMetrics, DrawText (alignment, word wrap, line breaks, '&' mnemonics)
// and GrayString, with the DC's text colour, background colour and background mode.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi/device_context.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/user/user.h"

using namespace win16::gdi;
using win16::backend::Rect;

namespace {

// A line of text as drawn: the characters and which of them carry a mnemonic underline.
struct Line {
    std::string text;
    std::vector<bool> underlined;
};

int WidthOf(Typeface& face, std::string_view text, int tabWidth = 0) {
    int width = 0;
    for (char c : text) {
        if (c == '\t' && tabWidth > 0)
            width = (width / tabWidth + 1) * tabWidth;
        else
            width += face.GlyphOf(static_cast<unsigned char>(c)).advance;
    }
    return width;
}

std::string_view Text(LPCSTR s, int count) {
    if (!s) return {};
    return count < 0 ? std::string_view(s) : std::string_view(s, static_cast<std::size_t>(count));
}

// Draws one line with the top of its cell at surface (x, y), clipped to `limit` (surface coordinates)
// and the DC's clip. OPAQUE fills the cell with the background colour first.
void DrawLine(const Canvas& canvas, Typeface& face, int x, int y, const Line& line, const Rect& limit,
              std::uint32_t colour, bool opaque, int tabWidth = 0) {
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
            pen = x + ((pen - x) / tabWidth + 1) * tabWidth;
            continue;
        }
        const Glyph& glyph = face.GlyphOf(c);
        placed.push_back({&glyph, pen, i < line.underlined.size() && line.underlined[i]});
        if (glyph.width > 0) {
            box.left = std::min(box.left, pen + glyph.left);
            box.right = std::max(box.right, pen + glyph.left + glyph.width);
            box.top = std::min(box.top, baseline - glyph.top);
            box.bottom = std::max(box.bottom, baseline - glyph.top + glyph.height);
        }
        pen += glyph.advance;
    }
    const Rect cell{x, y, pen, y + tm.tmHeight};
    box.right = std::max(box.right, pen);
    if (opaque) {
        box.left = std::min(box.left, cell.left);
    }
    const std::uint32_t background = ToPixel(canvas.Dc().bkColour);
    canvas.Paint(Intersect(box, limit), [&](const Rect& r) {
        if (opaque) {
            const Rect fill = Intersect(cell, r);
            for (int py = fill.top; py < fill.bottom; ++py)
                for (int px = fill.left; px < fill.right; ++px) canvas.Row(py)[px] = background;
        }
        for (const Placed& p : placed) {
            const Glyph& g = *p.glyph;
            const int left = p.x + g.left, top = baseline - g.top;
            const Rect ink = Intersect(Rect{left, top, left + g.width, top + g.height}, r);
            for (int py = ink.top; py < ink.bottom; ++py) {
                const std::uint8_t* bits = g.bits.data() + static_cast<std::ptrdiff_t>(py - top) * g.width - left;
                std::uint32_t* row = canvas.Row(py);
                for (int px = ink.left; px < ink.right; ++px)
                    if (bits[px]) row[px] = colour;
            }
            if (p.underlined) {
                const int uy = baseline + 1 < y + tm.tmHeight ? baseline + 1 : y + tm.tmHeight - 1;
                const Rect under = Intersect(Rect{p.x, uy, p.x + g.advance, uy + 1}, r);
                for (int px = under.left; px < under.right; ++px) canvas.Row(uy)[px] = colour;
            }
        }
    });
}

constexpr Rect kNoLimit{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

// Takes the '&' prefixes out of a run of text: "&x" underlines x, "&&" is one '&'.
Line StripPrefixes(std::string_view text, bool prefixes) {
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool underline = false;
        if (prefixes && text[i] == '&') {
            if (i + 1 >= text.size()) break;
            ++i;
            underline = text[i] != '&';
        }
        line.text.push_back(text[i]);
        line.underlined.push_back(underline);
    }
    return line;
}

// Splits into lines at line feeds (a CR before one is dropped) and, with DT_WORDBREAK, at the last blank
// that keeps a line within `width`; a word longer than the whole width stands on a line of its own.
std::vector<Line> LayOut(Typeface& face, std::string_view text, UINT format, int width, int tabWidth) {
    const bool prefixes = !(format & DT_NOPREFIX);
    std::vector<Line> lines;
    std::vector<std::string_view> paragraphs;
    if (format & DT_SINGLELINE) {
        paragraphs.push_back(text);
    } else {
        std::size_t start = 0;
        while (true) {
            std::size_t end = text.find('\n', start);
            std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
            paragraphs.push_back(part);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    for (std::string_view paragraph : paragraphs) {
        Line whole = StripPrefixes(paragraph, prefixes);
        if (format & DT_SINGLELINE) {
            for (char& c : whole.text)
                if (c == '\r' || c == '\n') c = ' ';
        }
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back(std::move(whole));
            continue;
        }
        std::size_t start = 0;
        const std::string& s = whole.text;
        while (true) {
            std::size_t end = start;
            std::size_t lastFit = std::string::npos;
            while (end <= s.size()) {
                std::size_t wordEnd = s.find(' ', end);
                if (wordEnd == std::string::npos) wordEnd = s.size();
                if (WidthOf(face, std::string_view(s).substr(start, wordEnd - start), tabWidth) > width &&
                    lastFit != std::string::npos)
                    break;
                lastFit = wordEnd;
                end = wordEnd + 1;
                if (wordEnd == s.size()) break;
            }
            Line line;
            line.text = s.substr(start, lastFit - start);
            line.underlined.assign(whole.underlined.begin() + static_cast<std::ptrdiff_t>(start),
                                   whole.underlined.begin() + static_cast<std::ptrdiff_t>(lastFit));
            lines.push_back(std::move(line));
            if (lastFit >= s.size()) break;
            start = lastFit;
            while (start < s.size() && s[start] == ' ') ++start;
            if (start >= s.size()) break;
        }
    }
    return lines;
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    COLORREF previous = dc->textColour;
    dc->textColour = clrref;
    return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    COLORREF previous = dc->bkColour;
    dc->bkColour = clrref;
    return previous;
}

int SetBkMode(HDC hdc, int fnBkMode) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || (fnBkMode != OPAQUE && fnBkMode != TRANSPARENT)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = fnBkMode;
    return previous;
}

BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas) return FALSE;
    const DeviceContext& dc = canvas->Dc();
    Line line{std::string(Text(lpszString, cbString < 0 ? 0 : cbString)), {}};
    DrawLine(*canvas, TypefaceOf(dc.font), nXStart + canvas->OffsetX(), nYStart + canvas->OffsetY(), line, kNoLimit,
             ToPixel(dc.textColour), dc.bkMode == OPAQUE);
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    Typeface& face = TypefaceOf(dc->font);
    const int width = WidthOf(face, Text(lpszString, cbString < 0 ? 0 : cbString));
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(face.Metrics().tmHeight)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !lptm) return FALSE;
    *lptm = TypefaceOf(dc->font).Metrics();
    return TRUE;
}

int DrawText(HDC hdc, LPCSTR lpsz, int cb, RECT* lprc, UINT fuFormat) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas || !lprc) return 0;
    const DeviceContext& dc = canvas->Dc();
    Typeface& face = TypefaceOf(dc.font);
    const TEXTMETRIC& tm = face.Metrics();
    const int tabWidth = (fuFormat & DT_EXPANDTABS) ? 8 * tm.tmAveCharWidth : 0;
    const std::vector<Line> lines = LayOut(face, Text(lpsz, cb), fuFormat, lprc->right - lprc->left, tabWidth);
    const int height = static_cast<int>(lines.size()) * tm.tmHeight;

    if (fuFormat & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, WidthOf(face, line.text, tabWidth));
        lprc->right = static_cast<SHORT>(lprc->left + widest);
        lprc->bottom = static_cast<SHORT>(lprc->top + height);
        return height;
    }

    int y = lprc->top;
    if (fuFormat & DT_SINGLELINE) {
        if (fuFormat & DT_VCENTER)
            y = lprc->top + (lprc->bottom - lprc->top - tm.tmHeight) / 2;
        else if (fuFormat & DT_BOTTOM)
            y = lprc->bottom - tm.tmHeight;
    }
    const int ox = canvas->OffsetX(), oy = canvas->OffsetY();
    const Rect limit = (fuFormat & DT_NOCLIP) ? kNoLimit
                                              : Rect{lprc->left + ox, lprc->top + oy, lprc->right + ox, lprc->bottom + oy};
    for (const Line& line : lines) {
        const int width = WidthOf(face, line.text, tabWidth);
        int x = lprc->left;
        if (fuFormat & DT_CENTER)
            x = lprc->left + (lprc->right - lprc->left - width) / 2;
        else if (fuFormat & DT_RIGHT)
            x = lprc->right - width;
        DrawLine(*canvas, face, x + ox, y + oy, line, limit, ToPixel(dc.textColour), dc.bkMode == OPAQUE, tabWidth);
        y += tm.tmHeight;
    }
    return height;
}

// Classic greyed text: the string in the grey brush's colour (grey 128 when no solid brush is given),
// without background, clipped to cx x cy when they are not 0. lpData is the string as a pointer token
// (win16::PointerToLParam); the output function of the classic call is not offered.
BOOL GrayString(HDC hdc, HBRUSH hbr, void*, LPARAM lpData, int cch, int x, int y, int cx, int cy) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    const auto* text = static_cast<const char*>(win16::LParamToPointer(lpData));
    if (!canvas || !text) return FALSE;
    const Brush* brush = LookupBrush(hbr);
    const std::uint32_t grey = brush && !brush->hollow ? brush->pixel : 0x808080;
    Typeface& face = TypefaceOf(canvas->Dc().font);
    const int ox = canvas->OffsetX(), oy = canvas->OffsetY();
    Line line{std::string(Text(text, cch == 0 ? -1 : cch)), {}};
    const Rect limit = cx && cy ? Rect{x + ox, y + oy, x + ox + cx, y + oy + cy} : kNoLimit;
    DrawLine(*canvas, face, x + ox, y + oy, line, limit, grey, false);
    return TRUE;
}
