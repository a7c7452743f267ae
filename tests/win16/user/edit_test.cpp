// Tests of the edit control inside a dialog: the text limit, notifications, typing and selection, the
// password field's stars, scrolling to the caret, focus and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/win16/user/dialog_fixture.h"
#include "win16/gdi/gdi.h"

namespace dialog_test {
namespace {

using EditTest = DialogFixture;

// Twenty-five letters go in against a limit of 20, so a to t stay, and each of the last five is
// refused with its own EN_MAXTEXT.
TEST_F(EditTest, LimitTextRefusesPastTheLimitWithMaxText) {
    std::string text;
    // Script only stores the steps; they run inside Run, so locals captured by reference must
    // outlive that call, and results are checked after it.
    Script({
        [&] {
            // The limit is posted, so it takes effect when the modal loop dispatches it, which
            // happens before the next step types.
            PostMessage(Item(kName), EM_LIMITTEXT, 20, 0);
            SetFocus(Item(kName));
        },
        [&] { ui().Type("abcdefghijklmnopqrstuvwxy"); },
        [&] { text = Text(kName); },
    });
    Run(kEveryControl);
    EXPECT_EQ(text, "abcdefghijklmnopqrst");
    EXPECT_EQ(CountCommands(kName, EN_MAXTEXT), 5);
}

TEST_F(EditTest, TheDefaultLimitTakesLongTexts) {
    std::string text;
    // No SetFocus is needed: RecordingProc answers WM_INITDIALOG with TRUE, which leaves the
    // initial focus to the dialog, and the test counts on it landing in kName.
    Script({[&] { ui().Type(std::string(40, 'q')); }, [&] { text = Text(kName); }});
    Run(kEveryControl);
    EXPECT_EQ(text, std::string(40, 'q'));
    EXPECT_EQ(CountCommands(kName, EN_MAXTEXT), 0);
}

TEST_F(EditTest, EveryChangeNotifiesUpdateThenChange) {
    struct Case {
        const char* what;
        std::function<void(EditTest&)> act;
        std::string text;
    };
    // The cases share one dialog and build on each other, so their order matters: the text goes
    // from "ab" to "a", then empty, "new" and empty again.
    const std::vector<Case> cases = {
        {"typing", [](EditTest& t) { t.ui().Type("ab"); }, "ab"},
        {"backspace", [](EditTest& t) { t.ui().PressKey(VK_BACK); }, "a"},
        {"delete",
         [](EditTest& t) {
             // After the backspace the caret stands behind the "a"; Delete removes what follows
             // the caret, so Home has to come first.
             t.ui().PressKey(VK_HOME);
             t.ui().PressKey(VK_DELETE);
         },
         ""},
        {"SetDlgItemText", [](EditTest& t) { SetDlgItemText(t.rec.dlg, kName, "new"); }, "new"},
        {"emptying", [](EditTest& t) { SetDlgItemText(t.rec.dlg, kName, ""); }, ""},
    };
    std::vector<std::function<void()>> steps;
    std::vector<std::pair<int, int>> counts(cases.size());  // (EN_UPDATE, EN_CHANGE) per case
    std::vector<std::string> texts(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The index is captured by value because the loop variable is gone by the time the step
        // runs.
        steps.push_back([&, i] {
            // Forgets what earlier cases and the opening of the dialog recorded, so that the
            // counts and the first command belong to this case alone.
            rec.commands.clear();
            cases[i].act(*this);
        });
        // A separate step, because keys pushed by the case reach the field only when the loop runs
        // between steps.
        steps.push_back([&, i] {
            counts[i] = {CountCommands(kName, EN_UPDATE), CountCommands(kName, EN_CHANGE)};
            texts[i] = Text(kName);
            // EN_UPDATE comes before EN_CHANGE for each change.
            if (!rec.commands.empty()) {
                EXPECT_EQ(rec.commands.front().code, static_cast<UINT>(EN_UPDATE)) << cases[i].what;
            }
        });
    }
    Script(steps);
    Run(kEveryControl);
    // Two typed letters are two changes, hence two of each; setting "new" is one change however
    // many letters it has.
    const std::vector<std::pair<int, int>> expected = {{2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(counts[i], expected[i]) << cases[i].what;
        EXPECT_EQ(texts[i], cases[i].text) << cases[i].what;
    }
}

TEST_F(EditTest, SelectionReplacedByTyping) {
    std::string text;
    Script({
        [&] { ui().Type("hello"); },
        [&] {
            // Home puts the caret at 0 and two Shift+Right select "he"; the J then replaces both
            // letters, leaving "Jllo".
            ui().PressKey(VK_HOME);
            ui().PressKey(VK_RIGHT, false, true);
            ui().PressKey(VK_RIGHT, false, true);
            ui().Type("J");
        },
        [&] { text = Text(kName); },
    });
    Run(kEveryControl);
    EXPECT_EQ(text, "Jllo");
}

TEST_F(EditTest, ControlCharactersAreNotTyped) {
    std::string text;
    Script({[&] {
        // Sent straight to the control, the characters bypass the dialog's keyboard handling,
        // where Tab would move the focus, and are handled before the text is read in the same
        // step.
        SendMessage(Item(kName), WM_CHAR, 0x01, 0);
        SendMessage(Item(kName), WM_CHAR, '\t', 0);
        SendMessage(Item(kName), WM_CHAR, 'k', 0);
        text = Text(kName);
    }});
    Run(kEveryControl);
    EXPECT_EQ(text, "k");
}

// The screen pixels of a control's window rectangle.
std::vector<std::uint32_t> PixelsOf(DialogFixture& t, HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    std::vector<std::uint32_t> out;
    // Right and bottom are exclusive; two results are equal only if the rectangles hold equally
    // many pixels with the same colours in the same order.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(t.ui().Pixel(x, y));
    return out;
}

TEST_F(EditTest, PasswordFieldShowsStarsAndKeepsTheText) {
    std::string text;
    // Two letters show as the same two stars whatever they are, and not as the letters.
    std::vector<std::uint32_t> ab, xy, plain;
    Script({
        [&] {
            SetDlgItemText(rec.dlg, kName, "ab");
            SetDlgItemText(rec.dlg, kSecret, "ab");
            // With the focus elsewhere, no caret gets into the pixels compared.
            SetFocus(Item(kCheck));
        },
        [&] {
            ab = PixelsOf(*this, Item(kSecret));
            plain = PixelsOf(*this, Item(kName));
            // Read before the field is set to "xy", whose stars are painted before the next step
            // captures them.
            text = Text(kSecret);
            SetDlgItemText(rec.dlg, kSecret, "xy");
        },
        [&] { xy = PixelsOf(*this, Item(kSecret)); },
    });
    Run(kEveryControl);
    EXPECT_EQ(ab, xy);
    EXPECT_NE(ab, plain);
    EXPECT_EQ(text, "ab");
}

// Where a field's ink lies, in its client coordinates.
struct Ink {
    // Starting values that the first ink pixel replaces; right and bottom end up one past the ink,
    // and a field without ink keeps all four.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    std::vector<int> columns;  // the client columns holding ink
};

Ink InkOf(DialogFixture& t, HWND field) {
    RECT rc;
    GetClientRect(field, &rc);
    POINT o{0, 0};
    ClientToScreen(field, &o);
    Ink ink;
    // Columns form the outer loop so that each is stored once and in ascending order, as RunWidths
    // needs.
    for (int x = 0; x < rc.right; ++x) {
        bool any = false;
        for (int y = 0; y < rc.bottom; ++y) {
            if (t.ui().Pixel(o.x + x, o.y + y) != 0xFFFFFFu) {
                any = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
        if (any) ink.columns.push_back(x);
    }
    return ink;
}

// Runs of consecutive columns: one per star.
std::vector<int> RunWidths(const std::vector<int>& columns) {
    std::vector<int> widths;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The first column or a gap opens a new run, so back() always has an element: columns 3,
        // 4, 5, 8, 9 give widths 3 and 2.
        if (i == 0 || columns[i] != columns[i - 1] + 1) widths.push_back(0);
        ++widths.back();
    }
    return widths;
}

TEST_F(EditTest, TextAndStarsStandInsideTheBorderAndStarsAreCharacterWide) {
    Ink text, stars;
    TEXTMETRIC tm;
    RECT rc;
    Script({
        [&] {
            SetDlgItemText(rec.dlg, kName, "Hi");
            SetDlgItemText(rec.dlg, kSecret, "abc");
            SetFocus(Item(kCheck));  // no caret in the fields
        },
        [&] {
            text = InkOf(*this, Item(kName));
            stars = InkOf(*this, Item(kSecret));
            // The centring checks use this rectangle for kName as well, so they rely on both
            // fields being equally tall.
            GetClientRect(Item(kSecret), &rc);
            HDC dc = GetDC(Item(kSecret));
            // A fresh DC has the system font selected; without the field's own font the metrics
            // would describe other characters than the stars.
            SelectObject(dc, HGDIOBJ{static_cast<std::uint16_t>(SendMessage(Item(kSecret), WM_GETFONT, 0, 0))});
            GetTextMetrics(dc, &tm);
            ReleaseDC(Item(kSecret), dc);
        },
    });
    Run(kEveryControl);
    EXPECT_GE(text.left, 3) << "the text keeps off the left border";
    EXPECT_GE(stars.left, 3);
    EXPECT_LE(stars.left, 4);
    const std::vector<int> runs = RunWidths(stars.columns);
    ASSERT_EQ(runs.size(), 3u) << "three separate stars";
    for (int w : runs) {
        EXPECT_GE(w, tm.tmAveCharWidth - 1);
        EXPECT_LE(w, tm.tmAveCharWidth + 1);
    }
    EXPECT_GE(stars.bottom - stars.top, tm.tmAveCharWidth - 1) << "as tall as they are wide";
    // A single line stands in the middle of the field, give or take the face's leading.
    EXPECT_LE(std::abs(text.top - (rc.bottom - text.bottom)), tm.tmInternalLeading + 2);
    // Compares the space above the ink with the space below: in a field 20 high, ink from 4 to 17
    // leaves 4 and 3, a difference of 1.
    EXPECT_LE(std::abs(stars.top - (rc.bottom - stars.bottom)), tm.tmInternalLeading + 2);
}

TEST_F(EditTest, ScrollsSoThatTheCaretStaysVisible) {
    // Twenty wide letters do not fit an 80-unit field; the last one typed must be on screen, in the field.
    bool inkNearTheRightEdge = false;
    std::size_t length = 0;
    Script({
        [&] { ui().Type("WWWWWWWWWWWWWWWWWWWW"); },
        [&] {
            RECT rc;
            GetWindowRect(Item(kName), &rc);
            // Searches a strip 14 pixels wide at the right edge, staying 2 pixels inside the
            // window so that the border is not taken for ink.
            for (int y = rc.top + 2; y < rc.bottom - 2; ++y)
                for (int x = rc.right - 16; x < rc.right - 2; ++x) inkNearTheRightEdge |= ui().Pixel(x, y) == 0x000000u;
            length = Text(kName).size();
        },
    });
    Run(kEveryControl);
    // Scrolling moves only the view; the letters out of sight are still in the text.
    EXPECT_EQ(length, 20u);
    EXPECT_TRUE(inkNearTheRightEdge);
}

TEST_F(EditTest, FocusNotifications) {
    // The focus starts in kName, so this one move takes it from there and gives it to kSecret.
    Script({[&] { SetFocus(Item(kSecret)); }});
    Run(kEveryControl);
    EXPECT_EQ(CountCommands(kName, EN_KILLFOCUS), 1);
    EXPECT_EQ(CountCommands(kSecret, EN_SETFOCUS), 1);
}

TEST_F(EditTest, ClickPlacesTheCaretWithoutSelectingAll) {
    DWORD sel = 0;
    Script({
        [&] { SetDlgItemText(rec.dlg, kSecret, "abcdef"); },
        [&] {
            RECT rc;
            GetWindowRect(Item(kSecret), &rc);
            // Just inside the right edge, beyond the six letters, so the caret should go to the
            // end.
            ui().Click(rc.right - 3, (rc.top + rc.bottom) / 2);
        },
        [&] { sel = static_cast<DWORD>(SendDlgItemMessage(rec.dlg, kSecret, EM_GETSEL, 0, 0)); },
    });
    Run(kEveryControl);
    // EM_GETSEL packs the start in the low word and the end in the high one: 6 and 6 is a bare
    // caret after "abcdef", while a full selection would give 0 and 6.
    EXPECT_EQ(sel, static_cast<DWORD>(MAKELONG(6, 6)));
}

}  // namespace
}  // namespace dialog_test
