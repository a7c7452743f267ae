// Text: TextOut, GetTextExtent, GetTextMetrics, DrawText (alignment, word wrap, line breaks, '&' mnemonics)
// with the DC's text colour, background colour and background mode.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi/device_context.h"
#include "win16/gdi/font.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/text_run.h"

using namespace win16::gdi;
using win16::backend::Rect;

namespace {

// Takes the '&' prefixes out of a run of text: "&x" underlines x, "&&" is one '&'.
Line StripPrefixes(std::string_view text, bool prefixes) {
    // text and underlined grow together, one flag per character kept, so LayOut can cut both at
    // the same offsets. "&File" becomes "File" with the flag on F.
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool underline = false;
        if (prefixes && text[i] == '&') {
            // A lone '&' at the end has nothing to underline and is dropped.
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
        // Empty parts are kept: "a\n" gives "a" and an empty paragraph, which still counts as a
        // line in DrawText's height.
        std::size_t start = 0;
        while (true) {
            std::size_t end = text.find('\n', start);
            std::string_view part =
                text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
            paragraphs.push_back(part);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    }
    for (std::string_view paragraph : paragraphs) {
        // The prefixes go before anything is measured, so an '&' that is not drawn takes no room
        // when lines are broken.
        Line whole = StripPrefixes(paragraph, prefixes);
        if (format & DT_SINGLELINE) {
            for (char& c : whole.text)
                if (c == '\r' || c == '\n') c = ' ';
        }
        // DT_SINGLELINE wins over DT_WORDBREAK.
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            lines.push_back(std::move(whole));
            continue;
        }
        // Greedy filling: each round of the outer loop makes one line from start. With room for
        // five equal characters, "aa bb cc" tries "aa", "aa bb" and "aa bb cc", goes back to
        // lastFit 5 and then starts again at "cc".
        std::size_t start = 0;
        const std::string& s = whole.text;
        while (true) {
            std::size_t end = start;
            std::size_t lastFit = std::string::npos;
            while (end <= s.size()) {
                std::size_t wordEnd = s.find(' ', end);
                if (wordEnd == std::string::npos) wordEnd = s.size();
                // The candidate is measured from the line's start, since a tab's width depends on
                // where it stands. The first candidate is taken even when too wide, so lastFit is
                // set before the line is cut.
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
            // The blanks at the break belong to neither line. Skipping them also moves start
            // forward when the line just made was empty, which keeps the loop from standing still.
            start = lastFit;
            while (start < s.size() && s[start] == ' ') ++start;
            if (start >= s.size()) break;
        }
    }
    return lines;
}

}  // namespace

// The colour is kept as a COLORREF and turned into a pixel only when text is drawn. A failed
// lookup gives 0, which is also the value of black.
COLORREF SetTextColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    COLORREF previous = dc->textColour;
    dc->textColour = clrref;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    const DeviceContext* dc = LookupDC(hdc);
    return dc ? dc->textColour : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    COLORREF previous = dc->bkColour;
    dc->bkColour = clrref;
    return previous;
}

// An unknown mode leaves the DC as it was. The 0 returned then is neither OPAQUE nor TRANSPARENT,
// so callers can tell failure from a previous mode.
int SetBkMode(HDC hdc, int fnBkMode) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || (fnBkMode != OPAQUE && fnBkMode != TRANSPARENT)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = fnBkMode;
    return previous;
}

// Draws without tab expansion or mnemonics: the flags stay empty, which DrawLine takes as no
// underline, and an '&' is drawn like other characters.
BOOL TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas) return FALSE;
    const DeviceContext& dc = canvas->Dc();
    // A negative count is made 0 here because Text would otherwise read up to the terminator.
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
    // Width in the low word, height in the high word, each cut to 16 bits: 100 by 16 gives
    // 0x00100064. An empty string still has the font's height.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(face.Metrics().tmHeight)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !lptm) return FALSE;
    *lptm = TypefaceOf(dc->font).Metrics();
    return TRUE;
}

// Lays the text out first, then either measures or draws those same lines, so the height returned
// is the same with and without DT_CALCRECT.
int DrawText(HDC hdc, LPCSTR lpsz, int cb, RECT* lprc, UINT fuFormat) {
    std::optional<Canvas> canvas = Canvas::Open(hdc);
    if (!canvas || !lprc) return 0;
    const DeviceContext& dc = canvas->Dc();
    Typeface& face = TypefaceOf(dc.font);
    const TEXTMETRIC& tm = face.Metrics();
    // Tab stops stand every eight average characters, 56 pixels for an average of 7. A width of 0
    // makes a tab an ordinary character in both measuring and drawing.
    const int tabWidth = (fuFormat & DT_EXPANDTABS) ? 8 * tm.tmAveCharWidth : 0;
    const std::vector<Line> lines = LayOut(face, Text(lpsz, cb), fuFormat, lprc->right - lprc->left, tabWidth);
    const int height = static_cast<int>(lines.size()) * tm.tmHeight;

    // Only right and bottom change, and nothing is drawn. With DT_WORDBREAK the incoming width has
    // already decided the breaks, so the caller must set left and right beforehand; a word wider
    // than that makes the rectangle grow.
    if (fuFormat & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, WidthOf(face, line.text, tabWidth));
        lprc->right = static_cast<SHORT>(lprc->left + widest);
        lprc->bottom = static_cast<SHORT>(lprc->top + height);
        return height;
    }

    int y = lprc->top;
    // Vertical alignment applies to a single line only. With top 10, bottom 40 and a height of 16,
    // DT_VCENTER gives y = 10 + (30 - 16) / 2 = 17.
    if (fuFormat & DT_SINGLELINE) {
        if (fuFormat & DT_VCENTER)
            y = lprc->top + (lprc->bottom - lprc->top - tm.tmHeight) / 2;
        else if (fuFormat & DT_BOTTOM)
            y = lprc->bottom - tm.tmHeight;
    }
    // The caller's rectangle is in DC coordinates while DrawLine wants surface ones, so text
    // position and limit must be shifted by the same offsets.
    const int ox = canvas->OffsetX(), oy = canvas->OffsetY();
    const Rect limit = (fuFormat & DT_NOCLIP)
                           ? kNoLimit
                           : win16::backend::Offset({lprc->left, lprc->top, lprc->right, lprc->bottom}, ox, oy);
    for (const Line& line : lines) {
        // Each line is aligned by its own width, measured with the tab width used for the layout.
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
