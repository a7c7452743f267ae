// Fonts: which built-in face a logical font gets, its cell and metrics, and the characters it covers.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/win16/gdi/screen_fixture.h"

using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// Selects the font into a DC over a throwaway 1x1 screen and reads the metrics back from that DC.
// Nothing is drawn, so the screen can be as small as possible. The result is a copy and outlives
// both the DC and the screen.
TEXTMETRIC MetricsOf(HFONT font) {
    MemoryScreen screen(1, 1);
    WholeScreenDC dc(screen);
    SelectObject(dc, font);
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    return tm;
}

// Stands in for comparing faces: two fonts count as the same when these seven fields agree. The
// remaining TEXTMETRIC fields are left out, so a difference there does not fail a test.
bool SameMetrics(const TEXTMETRIC& a, const TEXTMETRIC& b) {
    return a.tmHeight == b.tmHeight && a.tmAscent == b.tmAscent && a.tmDescent == b.tmDescent &&
           a.tmInternalLeading == b.tmInternalLeading && a.tmAveCharWidth == b.tmAveCharWidth &&
           a.tmMaxCharWidth == b.tmMaxCharWidth && a.tmWeight == b.tmWeight;
}

// Only height and weight vary. A positive height asks for a cell of that many pixels, a negative
// one for an em of that many, and 0 for the default size.
HFONT Create(int height, int weight) {
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
}

TEST(Fonts, StockAndCreatedFontsOfOneSizeShareTheirFace) {
    const TEXTMETRIC dialog = MetricsOf(win16::gdi::DialogFont(8));
    EXPECT_TRUE(SameMetrics(MetricsOf(GetStockObject(ANSI_VAR_FONT)), dialog));
    EXPECT_TRUE(SameMetrics(MetricsOf(Create(-11, FW_NORMAL)), dialog));  // 8 points at 96 dpi: an 11-pixel em
    EXPECT_TRUE(SameMetrics(MetricsOf(Create(0, FW_NORMAL)), dialog));
    const TEXTMETRIC caption = MetricsOf(win16::gdi::DialogFont(10, true));
    EXPECT_TRUE(SameMetrics(MetricsOf(GetStockObject(SYSTEM_FONT)), caption));
    // 10 points at 96 dpi are 10 * 96 / 72 = 13.3, so a 13-pixel em.
    EXPECT_TRUE(SameMetrics(MetricsOf(Create(-13, FW_BOLD)), caption));
    EXPECT_EQ(caption.tmWeight, FW_BOLD);
    EXPECT_EQ(MetricsOf(Create(-13, FW_NORMAL)).tmWeight, FW_NORMAL);
}

TEST(Fonts, ATallerCellIsAddedAboveTheFace) {
    const TEXTMETRIC face = MetricsOf(win16::gdi::DialogFont(10));
    for (int cell : {24, 40}) {
        const TEXTMETRIC tall = MetricsOf(Create(cell, FW_NORMAL));
        EXPECT_EQ(tall.tmHeight, cell);
        EXPECT_EQ(tall.tmAscent + tall.tmDescent, cell);
        // The descent stays that of the plain face, so all the extra rows must land in the ascent.
        EXPECT_EQ(tall.tmDescent, face.tmDescent);
        // The em height (cell minus internal leading) is the same before and after. If the face
        // had a 16-pixel cell with 3 of leading, a 24-pixel cell would have 24 - 13 = 11.
        EXPECT_EQ(tall.tmInternalLeading, tall.tmHeight - (face.tmHeight - face.tmInternalLeading));
    }
}

struct Extent {
    int width, height;
};
Extent ExtentOf(const char* s, int count) {
    MemoryScreen screen(1, 1);
    WholeScreenDC dc(screen);
    SelectObject(dc, win16::gdi::DialogFont(8));
    // The extent comes packed in one DWORD: width in the low word, height in the high word.
    const DWORD e = GetTextExtent(dc, s, count);
    return {LOWORD(e), HIWORD(e)};
}

// Ink pixels that TextOut of `s` leaves on a white screen.
int InkOf(const char* s) {
    MemoryScreen screen(60, 30);
    screen.Fill(0xFFFFFF);
    WholeScreenDC dc(screen);
    SelectObject(dc, win16::gdi::DialogFont(8));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 5, 5, s, static_cast<int>(std::strlen(s)));
    int ink = 0;
    for (std::uint32_t p : screen.Pixels()) ink += p != 0xFFFFFF;
    return ink;
}

TEST(Fonts, ControlCharactersHaveNoWidthAndNoInk) {
    const char controls[] = "\x01\x09\x0A\x0D\x1F";
    EXPECT_EQ(ExtentOf(controls, 5).width, 0);
    EXPECT_EQ(InkOf(controls), 0);
    // The literal is split because b is a hex digit: written as one piece, \x01b would be read as
    // a single escape.
    EXPECT_EQ(ExtentOf("a\x01"
                       "b",
                       3)
                  .width,
              ExtentOf("ab", 2).width);
}

TEST(Fonts, TheUpperHalfOfLatin1IsDrawn) {
    for (const char* s : {"\xC4", "\xE9", "\xDF", "\xA9", "\xFF"}) {
        // The cast through unsigned char prints the character code, 196 for \xC4, where a signed
        // char would give a negative number.
        EXPECT_GT(ExtentOf(s, 1).width, 0) << static_cast<int>(static_cast<unsigned char>(s[0]));
        EXPECT_GT(InkOf(s), 0) << static_cast<int>(static_cast<unsigned char>(s[0]));
    }
    EXPECT_EQ(InkOf(" \xA0"), 0);  // the blank and the no-break space
    // No ink does not mean no width: the no-break space still moves the text on, unlike the
    // control characters above.
    EXPECT_GT(ExtentOf("\xA0", 1).width, 0);
}

}  // namespace
