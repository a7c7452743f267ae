// Text: metrics and extents agree with what is drawn; DrawText alignment, wrapping, mnemonics, clipping.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "tests/win16/gdi/screen_fixture.h"

using win16::backend::Rect;
using win16::gdi::testing::MemoryScreen;
using win16::gdi::testing::WholeScreenDC;

namespace {

// Neither the default text colour (black) nor the default background (white), so ink and filled
// cells both stand out.
constexpr std::uint32_t kPaper = 0xC0C0C0;

// Draws with the 8-point dialog font, black on transparent, on a fresh grey screen; returns the pixels.
std::vector<std::uint32_t> Render(const std::function<void(HDC)>& draw, int width = 200, int height = 60) {
    // The default width of 200 matters to callers: several tests index the returned pixels as y *
    // 200 + x.
    MemoryScreen screen(width, height);
    screen.Fill(kPaper);
    WholeScreenDC dc(screen);
    SelectObject(dc, win16::gdi::DialogFont(8));
    SetBkMode(dc, TRANSPARENT);
    draw(dc);
    // Returned as a copy, since the screen itself is gone when the function ends.
    return screen.Pixels();
}

struct Extent {
    int width, height;
};
Extent ExtentOf(const char* s) {
    // Measures on a screen of its own. A test may call this while its own screen is alive, because
    // that one becomes current again on return.
    MemoryScreen screen(1, 1);
    WholeScreenDC dc(screen);
    SelectObject(dc, win16::gdi::DialogFont(8));
    DWORD e = GetTextExtent(dc, s, static_cast<int>(std::strlen(s)));
    return {LOWORD(e), HIWORD(e)};
}
TEXTMETRIC DialogMetrics(bool bold = false) {
    MemoryScreen screen(1, 1);
    WholeScreenDC dc(screen);
    // The bold variant is also larger, 10 points instead of 8, so both height and weight differ
    // between the two results.
    SelectObject(dc, win16::gdi::DialogFont(bold ? 10 : 8, bold));
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    return tm;
}

TEST(GetTextMetrics, DialogFontHasTheClassicCell) {
    const TEXTMETRIC tm = DialogMetrics();
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GE(tm.tmAveCharWidth, 5);
    EXPECT_LE(tm.tmAveCharWidth, 7);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    const TEXTMETRIC bold = DialogMetrics(true);
    EXPECT_GT(bold.tmHeight, tm.tmHeight);
    EXPECT_EQ(bold.tmWeight, FW_BOLD);
}

TEST(GetTextExtent, AddsUpAndHasTheCellHeight) {
    const Extent ok = ExtentOf("OK"), cancel = ExtentOf("Cancel"), both = ExtentOf("OKCancel");
    // Widths simply add up: no kerning or extra space appears where the two words meet.
    EXPECT_EQ(ok.width + cancel.width, both.width);
    EXPECT_GT(ok.width, 0);
    EXPECT_EQ(ok.height, DialogMetrics().tmHeight);
    // The dialog base units come from the average width: 52 letters measure about 52 of them.
    const Extent letters = ExtentOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width is a whole number, so it can be off by up to half a pixel per letter: 52 *
    // 0.5 = 26.
    EXPECT_NEAR(letters.width, 52 * DialogMetrics().tmAveCharWidth, 26);
}

TEST(TextOut, InkStaysInsideTheCellAndOnlyTheCellIsReported) {
    MemoryScreen screen(120, 40);
    screen.Fill(kPaper);
    WholeScreenDC dc(screen);
    SelectObject(dc, win16::gdi::DialogFont(8));
    SetBkMode(dc, TRANSPARENT);
    const Extent e = ExtentOf("Traval");
    TextOut(dc, 10, 12, "Traval", 6);
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const std::uint32_t p = screen.At(x, y);
            // Pixels are either paper or pure text colour; smoothed edges would fail here.
            EXPECT_TRUE(p == kPaper || p == 0u);
            if (p != 0u) continue;
            ++ink;
            EXPECT_TRUE(x >= 10 && x < 10 + e.width && y >= 12 && y < 12 + e.height) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
    // One call gives one report for the whole string, not one per character. The assertion also
    // protects the index below.
    ASSERT_EQ(screen.invalidated.size(), 1u);
    const Rect r = screen.invalidated[0];
    // The horizontal bounds are loose: the rectangle may start left of the cell and may end one
    // pixel short of the extent. The vertical bounds are exact.
    EXPECT_LE(r.left, 10);
    EXPECT_GE(r.right, 10 + e.width - 1);
    EXPECT_EQ(r.top, 12);
    EXPECT_EQ(r.bottom, 12 + e.height);
}

TEST(TextOut, OpaqueModeFillsTheCellWithTheBackgroundColour) {
    MemoryScreen screen(60, 30);
    screen.Fill(kPaper);
    WholeScreenDC dc(screen);
    SelectObject(dc, win16::gdi::DialogFont(8));
    // No SetBkMode here, as a new DC starts out opaque. RGB puts red in the low byte while screen
    // pixels have blue there, so this colour reads back as 0x000080.
    SetBkColor(dc, RGB(0, 0, 128));
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 5, 5, "OK", 2);
    const Extent e = ExtentOf("OK");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            // The cell is half-open: the columns and rows at its far edges must still be paper.
            const bool inCell = x >= 5 && x < 5 + e.width && y >= 5 && y < 5 + e.height;
            const std::uint32_t p = screen.At(x, y);
            if (inCell)
                EXPECT_TRUE(p == 0x000080u || p == 0xFFFFFFu) << x << "," << y;
            else
                EXPECT_EQ(p, kPaper) << x << "," << y;
        }
}

// The negative values are markers, needed because the text's size is known only when the test runs
// and measures it.
struct AlignCase {
    UINT format;
    int expectedX;  // -1: centred, -2: right-aligned, else the x of the text
    int expectedY;  // -1: vertically centred
};

class DrawTextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(DrawTextAlignment, DrawsWhereTextOutWouldAtTheAlignedPoint) {
    const AlignCase c = GetParam();
    const RECT rect{20, 10, 180, 50};
    const Extent e = ExtentOf("Cancel");
    // The rectangle is 160 wide. For a text 34 wide, centring gives 20 + 126 / 2 = 83 and right
    // alignment 180 - 34 = 146.
    const int x = c.expectedX == -1 ? 20 + (160 - e.width) / 2 : c.expectedX == -2 ? 180 - e.width : c.expectedX;
    // The rectangle is 40 high, so the 13-pixel cell starts at 10 + 27 / 2 = 23, rounded down.
    const int y = c.expectedY == -1 ? 10 + (40 - e.height) / 2 : c.expectedY;
    const auto drawn = Render([&](HDC dc) {
        // DrawText takes a pointer it may write through, so it gets a copy of the rectangle. The
        // -1 means the string ends at its terminator, and the result is the height of the text.
        RECT r = rect;
        EXPECT_EQ(DrawText(dc, "Cancel", -1, &r, c.format), e.height);
    });
    const auto expected = Render([&](HDC dc) { TextOut(dc, x, y, "Cancel", 6); });
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(DrawText, DrawTextAlignment,
                         ::testing::Values(AlignCase{DT_LEFT, 20, 10}, AlignCase{DT_CENTER, -1, 10},
                                           AlignCase{DT_RIGHT, -2, 10},
                                           AlignCase{DT_CENTER | DT_VCENTER | DT_SINGLELINE, -1, -1},
                                           AlignCase{DT_LEFT | DT_VCENTER, 20, 10}));  // VCENTER needs SINGLELINE

TEST(DrawText, WordBreakWrapsAtBlanksWithinTheWidth) {
    const char* text = "one two three";
    // Room for the first two words and 2 pixels more, so the third word has to wrap.
    const int width = ExtentOf("one two").width + 2;
    const int cell = DialogMetrics().tmHeight;
    RECT calc{0, 0, static_cast<SHORT>(width), 0};
    // DT_CALCRECT only measures and stores the size in `calc`, so the rendered pixels are ignored.
    // The zero starting height does not limit the result.
    Render([&](HDC dc) { EXPECT_EQ(DrawText(dc, text, -1, &calc, DT_WORDBREAK | DT_CALCRECT), 2 * cell); });
    EXPECT_EQ(calc.bottom, 2 * cell);
    // The rectangle shrinks to the longest line, without the blank at which the text was broken.
    EXPECT_EQ(calc.right, ExtentOf("one two").width);
    const auto drawn = Render([&](HDC dc) {
        RECT r{0, 0, static_cast<SHORT>(width), 60};
        DrawText(dc, text, -1, &r, DT_WORDBREAK);
    });
    // The blank at the break is dropped, so the second line starts flush at x = 0, one cell lower.
    const auto expected = Render([&](HDC dc) {
        TextOut(dc, 0, 0, "one two", 7);
        TextOut(dc, 0, cell, "three", 5);
    });
    EXPECT_EQ(drawn, expected);
}

TEST(DrawText, LineFeedsBreakLinesUnlessSingleLine) {
    const int cell = DialogMetrics().tmHeight;
    RECT calc{0, 0, 200, 0};
    // A carriage return and line feed together count as one break, so this makes three lines, not
    // four.
    Render([&](HDC dc) { DrawText(dc, "ab\ncd\r\nef", -1, &calc, DT_CALCRECT); });
    EXPECT_EQ(calc.bottom, 3 * cell);
    RECT single{0, 0, 200, 0};
    // With DT_SINGLELINE the line feed starts no new row, and the height stays one cell.
    Render([&](HDC dc) { DrawText(dc, "ab\ncd", -1, &single, DT_CALCRECT | DT_SINGLELINE); });
    EXPECT_EQ(single.bottom, cell);
}

TEST(DrawText, AmpersandUnderlinesTheNextCharacterOnly) {
    const TEXTMETRIC tm = DialogMetrics();
    const int s = ExtentOf("S").width;
    const auto drawn = Render([&](HDC dc) {
        RECT r{10, 10, 190, 40};
        DrawText(dc, "&Set", -1, &r, DT_LEFT);
    });
    auto expected = Render([&](HDC dc) { TextOut(dc, 10, 10, "Set", 3); });
    // The underline lies one row below the first row under the ascent and is as wide as the whole
    // character cell, not just its ink.
    const int underlineY = 10 + tm.tmAscent + 1;
    for (int x = 10; x < 10 + s; ++x) expected[static_cast<std::size_t>(underlineY) * 200 + x] = 0;
    EXPECT_EQ(drawn, expected);

    // With DT_NOPREFIX the ampersand is an ordinary character: it is drawn, and nothing is
    // underlined.
    const auto noPrefix = Render([&](HDC dc) {
        RECT r{10, 10, 190, 40};
        DrawText(dc, "&Set", -1, &r, DT_LEFT | DT_NOPREFIX);
    });
    EXPECT_EQ(noPrefix, Render([&](HDC dc) { TextOut(dc, 10, 10, "&Set", 4); }));
    // A doubled ampersand draws a single one and underlines nothing.
    const auto doubled = Render([&](HDC dc) {
        RECT r{10, 10, 190, 40};
        DrawText(dc, "a&&b", -1, &r, DT_LEFT);
    });
    EXPECT_EQ(doubled, Render([&](HDC dc) { TextOut(dc, 10, 10, "a&b", 3); }));
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    const char* text = "The screen saver you are using is password protected.";
    // Counts changed pixels outside the 50x20 rectangle. One 13-pixel line fits its height, so any
    // overflow comes from the text running past the right edge.
    auto inkOutside = [&](UINT format) {
        const auto pixels = Render([&](HDC dc) {
            RECT r{10, 10, 60, 30};
            DrawText(dc, text, -1, &r, format);
        });
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                if (pixels[static_cast<std::size_t>(y) * 200 + x] != kPaper && (x < 10 || x >= 60 || y < 10 || y >= 30))
                    ++count;
        return count;
    };
    EXPECT_EQ(inkOutside(DT_LEFT | DT_SINGLELINE), 0);
    // Shows that the text really is too long for the rectangle; without this, the zero above would
    // prove nothing.
    EXPECT_GT(inkOutside(DT_LEFT | DT_SINGLELINE | DT_NOCLIP), 0);
}

}  // namespace
