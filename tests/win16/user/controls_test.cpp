// Tests of the controls inside a dialog: buttons and check boxes, scroll bars, statics, and the item helpers
// that reach them (edit fields: edit_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win16/user/dialog_fixture.h"
#include "win16/gdi/gdi.h"

namespace dialog_test {
namespace {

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
