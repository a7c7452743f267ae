// Tests of the controls inside a dialog: edit fields, buttons and check boxes, scroll bars, and the item
// helpers that reach them.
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

TEST_F(EditTest, LimitTextRefusesPastTheLimitWithMaxText) {
    std::string text;
    Script({
        [&] {
            // The limit is posted, so it takes effect when the modal loop dispatches it after this
            // step. The typing sits in a step of its own for that reason; the limit is then in
            // place before the first letter arrives.
            PostMessage(Item(kName), EM_LIMITTEXT, 20, 0);
            SetFocus(Item(kName));
        },
        [&] { ui().Type("abcdefghijklmnopqrstuvwxy"); },
        [&] { text = Text(kName); },
    });
    Run(kEveryControl);
    EXPECT_EQ(text, "abcdefghijklmnopqrst");
    // Of the 25 letters a to y, the first 20 (a to t) fit and each of the other 5 is refused with
    // its own EN_MAXTEXT.
    EXPECT_EQ(CountCommands(kName, EN_MAXTEXT), 5);
}

TEST_F(EditTest, TheDefaultLimitTakesLongTexts) {
    std::string text;
    // No step sets the focus: the recording procedure answers TRUE to WM_INITDIALOG, so the dialog
    // opens with the focus in kName and the typing lands there.
    Script({[&] { ui().Type(std::string(40, 'q')); }, [&] { text = Text(kName); }});
    Run(kEveryControl);
    EXPECT_EQ(text, std::string(40, 'q'));
    EXPECT_EQ(CountCommands(kName, EN_MAXTEXT), 0);
}

// The cases run in one dialog and build on each other, so their order matters: typing leaves "ab",
// backspace "a", Home and Delete "", then the two SetDlgItemText calls give "new" and "" again.
// Moving or inserting a case changes the starting text of those after it.
TEST_F(EditTest, EveryChangeNotifiesUpdateThenChange) {
    struct Case {
        const char* what;
        std::function<void(EditTest&)> act;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"typing", [](EditTest& t) { t.ui().Type("ab"); }, "ab"},
        {"backspace", [](EditTest& t) { t.ui().PressKey(VK_BACK); }, "a"},
        {"delete",
         [](EditTest& t) {
             t.ui().PressKey(VK_HOME);
             t.ui().PressKey(VK_DELETE);
         },
         ""},
        {"SetDlgItemText", [](EditTest& t) { SetDlgItemText(t.rec.dlg, kName, "new"); }, "new"},
        {"emptying", [](EditTest& t) { SetDlgItemText(t.rec.dlg, kName, ""); }, ""},
    };
    std::vector<std::function<void()>> steps;
    // Both result vectors get their full size before the steps are built, because the steps write
    // into them by index.
    std::vector<std::pair<int, int>> counts(cases.size());  // (EN_UPDATE, EN_CHANGE) per case
    std::vector<std::string> texts(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The index is captured by value: the steps run later, inside Run, when the loop variable
        // no longer exists. What the steps take by reference, such as the cases and the results,
        // outlives Run.
        steps.push_back([&, i] {
            // Clearing here makes the counts belong to this case alone and also drops the focus
            // notifications from the opening of the dialog.
            rec.commands.clear();
            cases[i].act(*this);
        });
        // The results are read in a step of their own, since keys given to the backend reach the
        // field when the loop handles them, after the acting step has returned.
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
    // Typing "ab" is two changes, one per letter, hence two pairs; replacing or emptying the whole
    // text through SetDlgItemText is a single change.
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
            // Home puts the caret before the "h" and two Shift+Right presses select "he". The
            // typed "J" replaces that selection, leaving "J" and "llo".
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
        // SendMessage returns after the field has handled the character, so the text can be read
        // in the same step, unlike after keys that go through the backend.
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
    // The rectangle is in screen coordinates, as Pixel expects, with right and bottom exclusive.
    // Pixels are listed row by row, so two results match only if the rectangles have the same size
    // and picture.
    RECT r;
    GetWindowRect(hwnd, &r);
    std::vector<std::uint32_t> out;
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
            // Focus on the check box keeps the caret out of both fields; otherwise it could show
            // up in the pixels being compared.
            SetFocus(Item(kCheck));
        },
        [&] {
            // The new texts are painted between the steps, so the screen is read one step after
            // they were set. "xy" replaces "ab" only once the pixels and the text of "ab" have
            // been saved.
            ab = PixelsOf(*this, Item(kSecret));
            plain = PixelsOf(*this, Item(kName));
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
    // The starting values lie outside any field, so the first ink pixel replaces them through min
    // and max. A blank field keeps them, with right below left and no columns. Right and bottom
    // are exclusive: ink in columns 3 to 9 gives left 3 and right 10.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    std::vector<int> columns;  // the client columns holding ink
};

Ink InkOf(DialogFixture& t, HWND field) {
    RECT rc;
    GetClientRect(field, &rc);
    // The client origin is converted to screen coordinates once and added to every read, because
    // Pixel takes screen positions while the results stay relative to the client area.
    POINT o{0, 0};
    ClientToScreen(field, &o);
    Ink ink;
    for (int x = 0; x < rc.right; ++x) {
        bool any = false;
        for (int y = 0; y < rc.bottom; ++y) {
            // Whatever is not pure white counts as ink, including a caret or a selection, so
            // callers move the focus out of the field first.
            if (t.ui().Pixel(o.x + x, o.y + y) != 0xFFFFFFu) {
                any = true;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
        // A column is stored once however many ink pixels it holds, and in ascending order, which
        // RunWidths depends on.
        if (any) ink.columns.push_back(x);
    }
    return ink;
}

// Runs of consecutive columns: one per star.
std::vector<int> RunWidths(const std::vector<int>& columns) {
    std::vector<int> widths;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A first column or a gap opens a new run at width 0, and the line below counts the column
        // into it. Columns 3, 4, 5, 8, 9 give widths 3 and 2; an empty list gives no runs. Opening
        // a run for the first column also ensures that back() has an element.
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
            // The height measured here on kSecret also serves the centring check of kName below,
            // so the two fields need equal client heights.
            GetClientRect(Item(kSecret), &rc);
            HDC dc = GetDC(Item(kSecret));
            // A DC does not start out with the control's font. Selecting the one WM_GETFONT
            // reports makes the metrics describe the face the field uses, and the star widths are
            // judged against them.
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
    // ASSERT stops the test here when stars touch or one is missing, as the width checks that
    // follow assume one run per star.
    ASSERT_EQ(runs.size(), 3u) << "three separate stars";
    for (int w : runs) {
        EXPECT_GE(w, tm.tmAveCharWidth - 1);
        EXPECT_LE(w, tm.tmAveCharWidth + 1);
    }
    EXPECT_GE(stars.bottom - stars.top, tm.tmAveCharWidth - 1) << "as tall as they are wide";
    // A single line stands in the middle of the field, give or take the face's leading.
    EXPECT_LE(std::abs(text.top - (rc.bottom - text.bottom)), tm.tmInternalLeading + 2);
    // The gap above the ink is compared with the gap below it. With ink from 5 to 11 in a field 18
    // high, the gaps are 5 and 7 and the difference is 2.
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
            // The strip searched is 14 columns wide and stays 2 pixels inside the window rectangle
            // on the top, right and bottom, so that the field's border is not taken for a letter.
            for (int y = rc.top + 2; y < rc.bottom - 2; ++y)
                for (int x = rc.right - 16; x < rc.right - 2; ++x) inkNearTheRightEdge |= ui().Pixel(x, y) == 0x000000u;
            length = Text(kName).size();
        },
    });
    Run(kEveryControl);
    // All 20 letters are still in the text, so the field scrolled its view and did not refuse the
    // ones that did not fit.
    EXPECT_EQ(length, 20u);
    EXPECT_TRUE(inkNearTheRightEdge);
}

TEST_F(EditTest, FocusNotifications) {
    // The dialog opens with the focus in kName, so this one move yields both the loss there and
    // the gain in kSecret.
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
            // The click lands near the right edge, past the end of the six short letters, so the
            // caret goes behind the last one.
            ui().Click(rc.right - 3, (rc.top + rc.bottom) / 2);
        },
        [&] { sel = static_cast<DWORD>(SendDlgItemMessage(rec.dlg, kSecret, EM_GETSEL, 0, 0)); },
    });
    Run(kEveryControl);
    // Equal start and end mean a caret without a selection. Had the click selected everything, as
    // a move by the dialog manager does, the answer would be 0 and 6.
    EXPECT_EQ(sel, static_cast<DWORD>(MAKELONG(6, 6)));
}

using ButtonTest = DialogFixture;

TEST_F(ButtonTest, ClickSendsClickedOnReleaseInside) {
    Script({
        [&] {
            POINT p = CentreOf(Item(kMore));
            ui().MoveMouse(p.x, p.y);
            ui().ButtonDown();
        },
        [&] {
            EXPECT_EQ(CountCommands(kMore, BN_CLICKED), 0);  // not on the press
            ui().ButtonUp();
        },
        [&] {
            // Pressed, then released outside: no click.
            POINT p = CentreOf(Item(kMore));
            ui().MoveMouse(p.x, p.y);
            ui().ButtonDown();
            // Sixty pixels further down the pointer has left the button, so this release must not
            // count.
            ui().MoveMouse(p.x, p.y + 60);
            ui().ButtonUp();
        },
    });
    Run(kEveryControl);
    EXPECT_EQ(CountCommands(kMore, BN_CLICKED), 1);
}

TEST_F(ButtonTest, CheckBoxTogglesOnClickAndSpace) {
    // The three readings are 1 after the click, 0 after the space bar and 1 after CheckDlgButton,
    // which takes effect at once and can be read in the same step.
    std::vector<UINT> checks;
    Script({
        [&] { ClickItem(kCheck); },
        [&] {
            checks.push_back(IsDlgButtonChecked(rec.dlg, kCheck));
            ui().PressKey(VK_SPACE);  // the click gave it the focus
        },
        [&] {
            checks.push_back(IsDlgButtonChecked(rec.dlg, kCheck));
            CheckDlgButton(rec.dlg, kCheck, 1);
            checks.push_back(IsDlgButtonChecked(rec.dlg, kCheck));
        },
    });
    Run(kEveryControl);
    EXPECT_EQ(checks, (std::vector<UINT>{1, 0, 1}));
    EXPECT_EQ(CountCommands(kCheck, BN_CLICKED), 2);  // CheckDlgButton sends none
}

TEST_F(ButtonTest, SpacePressesTheFocusedPushButton) {
    // With kMore as the ending command, Run returns its id only if the key really pressed the
    // button; had nothing happened, the script would run out and Run would give 0.
    rec.endOn = {kMore};
    Script({[&] {
        SetFocus(Item(kMore));
        ui().PressKey(VK_SPACE);
    }});
    EXPECT_EQ(Run(kEveryControl), kMore);
}

using ScrollBarTest = DialogFixture;

TEST_F(ScrollBarTest, ArrowsSendLineCodesThenEndScroll) {
    HWND bar{};
    Script({
        [&] {
            // The handle is saved while the dialog exists, because the check after Run compares it
            // with the one in each recorded message.
            bar = Item(kBar);
            SetScrollRange(Item(kBar), SB_CTL, 0, 10, FALSE);
            // Position 5 is in the middle of 0 to 10, so both arrows have room to move.
            SetScrollPos(Item(kBar), SB_CTL, 5, FALSE);
            RECT rc;
            GetWindowRect(Item(kBar), &rc);
            ui().Click((rc.left + rc.right) / 2, rc.top + 3);
            ui().Click((rc.left + rc.right) / 2, rc.bottom - 3);
        },
    });
    Run(kEveryControl);
    ASSERT_EQ(rec.scrolls.size(), 4u);
    EXPECT_EQ(rec.scrolls[0].code, SB_LINEUP);
    EXPECT_EQ(rec.scrolls[1].code, SB_ENDSCROLL);
    EXPECT_EQ(rec.scrolls[2].code, SB_LINEDOWN);
    EXPECT_EQ(rec.scrolls[3].code, SB_ENDSCROLL);
    for (const Scroll& s : rec.scrolls) EXPECT_EQ(s.bar, bar);
}

TEST_F(ScrollBarTest, ShaftPagesAndTheThumbTracks) {
    Script({
        [&] {
            SetScrollRange(Item(kBar), SB_CTL, 0, 100, FALSE);
            SetScrollPos(Item(kBar), SB_CTL, 0, TRUE);
        },
        [&] {
            RECT rc;
            GetWindowRect(Item(kBar), &rc);
            const int x = (rc.left + rc.right) / 2;
            const int width = rc.right - rc.left;
            // The arrows are taken to be as tall as the bar is wide, so this point is 3 pixels
            // above the down arrow. The recording procedure does not call SetScrollPos, so the
            // thumb stays at 0 after the page code and the drag can find it under the up arrow.
            ui().Click(x, rc.bottom - width - 3);  // the shaft below the thumb
            // The thumb sits right below the up arrow at position 0; drag it to the bottom.
            ui().MoveMouse(x, rc.top + width + width / 2);
            ui().ButtonDown();
            ui().MoveMouse(x, rc.bottom);
            ui().ButtonUp();
        },
    });
    Run(kEveryControl);
    ASSERT_GE(rec.scrolls.size(), 5u);
    EXPECT_EQ(rec.scrolls[0].code, SB_PAGEDOWN);
    EXPECT_EQ(rec.scrolls[1].code, SB_ENDSCROLL);
    EXPECT_EQ(rec.scrolls[2].code, SB_THUMBTRACK);
    // The number of SB_THUMBTRACK messages is left open, so the closing pair is counted from the
    // end. Position 100, the top of the range, shows that the drag reached the bottom.
    const std::size_t n = rec.scrolls.size();
    EXPECT_EQ(rec.scrolls[n - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(rec.scrolls[n - 2].pos, 100);
    EXPECT_EQ(rec.scrolls[n - 1].code, SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, PositionIsKeptWithinTheRange) {
    struct Case {
        int set, expected;
    };
    const std::vector<Case> cases = {{5, 10}, {10, 10}, {95, 95}, {200, 200}, {500, 200}, {-3, 10}};
    std::vector<int> got, previous;
    int lo = 0, hi = 0;
    Script({[&] {
        HWND bar = Item(kBar);
        SetScrollRange(bar, SB_CTL, 10, 200, FALSE);
        GetScrollRange(bar, SB_CTL, &lo, &hi);
        for (const Case& c : cases) {
            // SetScrollPos returns the position held before the call. The first value is 10
            // although nothing has been set yet, so setting the range has already brought the
            // position inside it.
            previous.push_back(SetScrollPos(bar, SB_CTL, c.set, FALSE));
            got.push_back(GetScrollPos(bar, SB_CTL));
        }
        SetScrollRange(bar, SB_CTL, 1, 20, FALSE);  // a narrower range pulls the position in
        got.push_back(GetScrollPos(bar, SB_CTL));
    }});
    Run(kEveryControl);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 200);
    // Below the range, 5 and -3 become 10; above it, 500 becomes 200. The seventh value is read
    // after the range has changed to 1 to 20.
    EXPECT_EQ(got, (std::vector<int>{10, 10, 95, 200, 200, 10, 10}));
    EXPECT_EQ(previous, (std::vector<int>{10, 10, 10, 95, 200, 200}));
}

TEST_F(ScrollBarTest, DisabledBarIgnoresClicks) {
    Script({[&] {
        SetScrollRange(Item(kBar), SB_CTL, 0, 10, FALSE);
        EnableWindow(Item(kBar), FALSE);
        RECT rc;
        GetWindowRect(Item(kBar), &rc);
        // This is the spot that gives SB_LINEUP on an enabled bar, so the empty record comes from
        // the disabling and not from a missed click.
        ui().Click((rc.left + rc.right) / 2, rc.top + 3);
    }});
    Run(kEveryControl);
    EXPECT_TRUE(rec.scrolls.empty());
}

using DialogItemsTest = DialogFixture;

TEST_F(DialogItemsTest, IntegersRoundTripSignedAndUnsigned) {
    struct Case {
        UINT value;
        BOOL fSigned;
        const char* text;
    };
    const std::vector<Case> cases = {
        {90, TRUE, "90"}, {static_cast<UINT>(-5), TRUE, "-5"}, {65535, FALSE, "65535"}, {0, TRUE, "0"}};
    std::vector<std::string> texts;
    std::vector<UINT> back;
    std::vector<BOOL> translated;
    Script({[&] {
        for (const Case& c : cases) {
            SetDlgItemInt(rec.dlg, kNumber, c.value, c.fSigned);
            texts.push_back(Text(kNumber));
            // The flag starts as the opposite of what is expected, here and for "12x" below, so a
            // call that fails to write it is noticed.
            BOOL ok = FALSE;
            back.push_back(GetDlgItemInt(rec.dlg, kNumber, &ok, c.fSigned));
            translated.push_back(ok);
        }
        // Trailing letters make the whole text invalid: the result is 0 with the flag FALSE, not
        // 12. This adds one entry beyond the table, which is why it is checked through back().
        SetDlgItemText(rec.dlg, kNumber, "12x");
        BOOL ok = TRUE;
        back.push_back(GetDlgItemInt(rec.dlg, kNumber, &ok, TRUE));
        translated.push_back(ok);
    }});
    Run(kEveryControl);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(texts[i], cases[i].text);
        EXPECT_EQ(back[i], cases[i].value);
        EXPECT_TRUE(translated[i]);
    }
    EXPECT_EQ(back.back(), 0u);
    EXPECT_FALSE(translated.back());
}

TEST_F(DialogItemsTest, ItemsAndIdsAndTheIconStatic) {
    HWND missing{};
    int id = 0;
    LRESULT icon = 0;
    Script({[&] {
        missing = GetDlgItem(rec.dlg, 999);
        id = GetDlgCtrlID(Item(kMore));
        icon = SendDlgItemMessage(rec.dlg, 20, STM_GETICON, 0, 0);
    }});
    Run(kEveryControl);
    EXPECT_FALSE(missing);
    EXPECT_EQ(id, kMore);
    EXPECT_NE(icon, 0);  // "#100" loaded the module's icon 100
}

// The icon static loads its icon each time its dialog opens and never frees it, as the classic one did: the
// module's icon is one shared resource, so that a prompt opened again and again takes no more memory.
TEST(LoadIcon, AModuleIconIsLoadedOnceAndOutlivesDestroyIcon) {
    const HICON icon = LoadIcon(win16::ProgramInstance(), 100);
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(win16::ProgramInstance(), 100), icon);
    // DestroyIcon reports success but the shared icon stays: the next LoadIcon returns the same
    // handle.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(LoadIcon(win16::ProgramInstance(), 100), icon);
    EXPECT_TRUE(DestroyIcon(icon));
}

// The parent's client area as the screen shows it, with a wrapping left-aligned static of the given width.
std::vector<std::uint32_t> ParentWithStatic(int staticWidth) {
    // The session ends with this function, so each call draws on a fresh screen and can register
    // the class again.
    win16::testing::HeadlessSession session(200, 100);
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "StaticWrapParent";
    RegisterClass(&wc);
    HWND parent = CreateWindow("StaticWrapParent", "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, nullptr, nullptr,
                               win16::ProgramInstance(), nullptr);
    CreateWindow("STATIC", "aaa bbb ccc ddd eee fff ggg hhh", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, staticWidth, 80,
                 parent, nullptr, win16::ProgramInstance(), nullptr);
    // The windows are painted while the session runs its messages, so the pixels are read after it
    // has gone idle.
    session.RunUntilIdle();
    std::vector<std::uint32_t> out;
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 110; ++x) out.push_back(session.Backend().Pixel(x, y));
    return out;
}

TEST(StaticText, WrapsWithinTheVisiblePartOfItsParent) {
    const std::vector<std::uint32_t> fitting = ParentWithStatic(100);
    // The parent is 100 pixels wide, so a static of 180 is cut off at 100 and must break its lines
    // exactly as one of 100 does.
    EXPECT_EQ(ParentWithStatic(180), fitting);
    EXPECT_NE(ParentWithStatic(60), fitting);  // the comparison does see where the text wraps
}

TEST(WinHelp, HasNoViewerSoHelpIsNotStartedButQuitSucceeds) {
    EXPECT_EQ(WinHelp(HWND{}, "control.hlp", HELP_CONTEXT, 9000), FALSE);
    // With no viewer running, there is nothing to close, and quitting counts as done.
    EXPECT_EQ(WinHelp(HWND{}, "control.hlp", HELP_QUIT, 0), TRUE);
}

}  // namespace
}  // namespace dialog_test
