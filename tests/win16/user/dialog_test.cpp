// Tests of the dialog manager: DialogBox and its modal loop, DefDlgProc, keyboard navigation, the default
// button, the system menu's Close, and the geometry of the saver's templates.
#include <gtest/gtest.h>

#include "tests/win16/user/dialog_fixture.h"
#include "win16/gdi/gdi.h"

namespace dialog_test {
namespace {

using DialogBoxTest = DialogFixture;

// No script is needed: without a template there is no dialog and no loop. The -1 differs from the
// 0 of a starved loop and from the button ids.
TEST_F(DialogBoxTest, MissingTemplateGivesMinusOne) { EXPECT_EQ(Run(4242), -1); }

TEST_F(DialogBoxTest, ReturnsTheResultGivenToEndDialog) {
    rec.endOn = {kMore};
    Script({[&] { ClickItem(kMore); }});
    EXPECT_EQ(Run(kEveryControl), kMore);
    // The handle in the recorder outlives the dialog, so it can show that the window was destroyed
    // before DialogBox returned.
    EXPECT_FALSE(IsWindow(rec.dlg));
}

TEST_F(DialogBoxTest, EndsOnlyOnceTheProcedureHasReturned) {
    // EndDialog from inside a command: the loop must not tear the dialog down under the procedure.
    rec.endOn = {IDOK};
    // The focus is in an edit field, so Enter goes to the default button. RecordingProc then calls
    // EndDialog while it is still handling WM_COMMAND.
    Script({[&] { ui().PressKey(VK_RETURN); }});
    EXPECT_EQ(Run(kEveryControl), IDOK);
    EXPECT_EQ(CommandIds(), std::vector<int>{IDOK});
}

LRESULT PlainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The caption makes the owner's client origin differ from its window corner, which the placement
// test needs. The window is made active so that a dialog has an activation to hand back. A session
// must exist before the call.
HWND MakeOwner() {
    WNDCLASS wc;
    wc.lpfnWndProc = PlainWndProc;
    wc.lpszClassName = "DialogTestOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("DialogTestOwner", "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 20, 30, 300, 200, HWND{},
                              HMENU{}, win16::ProgramInstance(), nullptr);
    SetActiveWindow(owner);
    return owner;
}

TEST_F(DialogBoxTest, DisablesTheOwnerWhileItRunsAndGivesTheActivationBack) {
    HWND owner = MakeOwner();
    ASSERT_TRUE(owner);
    bool ownerEnabledDuring = true;
    Script({[&] {
        // The owner is disabled only while the dialog runs, so its state is sampled from inside
        // the loop and checked after Run.
        ownerEnabledDuring = IsWindowEnabled(owner) != 0;
        ui().PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(Run(kEveryControl, owner), IDCANCEL);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogBoxTest, PlacesTheTemplateRelativeToTheOwnersClientArea) {
    HWND owner = MakeOwner();
    RECT dlgRect{}, client{}, item{};
    POINT ownerOrigin{};
    Script({[&] {
        // Everything is measured while the dialog is open, since Escape destroys it and its items
        // before Run returns.
        GetWindowRect(rec.dlg, &dlgRect);
        GetClientRect(rec.dlg, &client);
        GetWindowRect(Item(IDOK), &item);
        ClientToScreen(owner, &ownerOrigin);
        ui().PressKey(VK_ESCAPE);
    }});
    Run(kEveryControl, owner);
    // Template 50: at 10,10, client 200x110 dialog units of the 8-point dialog font.
    HDC dc = CreateCompatibleDC(HDC{});
    // Horizontal units are quarters of the average character width and vertical ones eighths of
    // the font height. With a font 6 wide and 13 high, 10,10 would be 15 and 16 pixels. The
    // product is formed before the division, so rounding happens once, downwards.
    SelectObject(dc, win16::gdi::DialogFont(8));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    DeleteDC(dc);
    EXPECT_EQ(dlgRect.left, ownerOrigin.x + 10 * tm.tmAveCharWidth / 4);
    EXPECT_EQ(dlgRect.top, ownerOrigin.y + 10 * tm.tmHeight / 8);
    EXPECT_EQ(client.right, 200 * tm.tmAveCharWidth / 4);
    EXPECT_EQ(client.bottom, 110 * tm.tmHeight / 8);
    EXPECT_EQ(item.right - item.left, 40 * tm.tmAveCharWidth / 4);
    EXPECT_EQ(item.bottom - item.top, 14 * tm.tmHeight / 8);
}

TEST_F(DialogBoxTest, QuitEndsTheLoopAndIsPostedAgain) {
    // The quit message ends the dialog with 0, not with the exit code. It is then posted again
    // with its 7, so that a message loop outside the dialog sees it too.
    Script({[&] { PostQuitMessage(7); }});
    EXPECT_EQ(Run(kEveryControl), 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
}

TEST_F(DialogBoxTest, InitDialogTrueFocusesTheFirstTabStopWithItsTextSelected) {
    int focus = 0;
    DWORD sel = 0;
    Script({[&] {
        // The text is set after the dialog has opened, so the focus has to leave the field and
        // come back for the selection to cover it. With lParam 0, a wParam of 0 moves to the next
        // stop and 1 to the previous one. "abc" is then selected from 0 to 3.
        SetDlgItemText(rec.dlg, kName, "abc");
        SendMessage(rec.dlg, WM_NEXTDLGCTL, 0, 0);
        SendMessage(rec.dlg, WM_NEXTDLGCTL, 1, 0);  // back to the first field by the dialog manager
        focus = FocusId();
        sel = static_cast<DWORD>(SendDlgItemMessage(rec.dlg, kName, EM_GETSEL, 0, 0));
    }});
    Run(kEveryControl);
    EXPECT_EQ(focus, kName);
    EXPECT_EQ(sel, static_cast<DWORD>(MAKELONG(0, 3)));
}

TEST_F(DialogBoxTest, InitDialogFalseKeepsTheFocusTheProcedureSet) {
    // FALSE tells the dialog manager to leave the focus alone. The second field is used because a
    // focus in the first could not be told from the default choice.
    rec.initAnswer = FALSE;
    rec.focusAtInit = kSecondField;
    int focus = 0;
    Script({[&] { focus = FocusId(); }});
    Run(kTwoFields);
    EXPECT_EQ(focus, kSecondField);
}

TEST_F(DialogBoxTest, InitDialogTrueGivesTheFirstTabStopToAHiddenTemplateOnceShown) {
    int focus = 0;
    // The procedure sets no focus here. The step runs once the loop is idle, by which time the
    // opening is finished.
    Script({[&] { focus = FocusId(); }});
    Run(kTwoFields);
    EXPECT_EQ(focus, kFirstField);
}

using DefDlgProcTest = DialogFixture;

TEST_F(DefDlgProcTest, CloseBecomesCancel) {
    HWND cancel{};
    Script({[&] {
        cancel = Item(IDCANCEL);
        SendMessage(rec.dlg, WM_CLOSE, 0, 0);
    }});
    EXPECT_EQ(Run(kEveryControl), IDCANCEL);
    EXPECT_EQ(CommandIds(), std::vector<int>{IDCANCEL});
    for (const Command& c : rec.commands)
        if (c.id == IDCANCEL) {
            // The command looks just like a click on the button, with BN_CLICKED and the button's
            // own handle, which was saved earlier because it cannot be looked up after the dialog
            // is gone.
            EXPECT_EQ(c, (Command{IDCANCEL, BN_CLICKED, cancel}));
        }
}

TEST_F(DefDlgProcTest, SetDefIdMovesTheDefaultButtonStyle) {
    LRESULT before = 0, after = 0;
    DWORD okStyle = 0, cancelStyle = 0;
    Script({[&] {
        before = SendMessage(rec.dlg, DM_GETDEFID, 0, 0);
        SendMessage(rec.dlg, DM_SETDEFID, IDCANCEL, 0);
        after = SendMessage(rec.dlg, DM_GETDEFID, 0, 0);
        // The low four bits of a button's style hold its type. Masking drops the tab stop,
        // visibility and other bits, which would spoil the comparison.
        okStyle = static_cast<DWORD>(GetWindowLong(Item(IDOK), GWL_STYLE)) & 0x0F;
        cancelStyle = static_cast<DWORD>(GetWindowLong(Item(IDCANCEL), GWL_STYLE)) & 0x0F;
        ui().PressKey(VK_RETURN);  // the focus is in the first field: Enter is the default button's
    }});
    EXPECT_EQ(Run(kEveryControl), IDCANCEL);
    // DM_GETDEFID packs a flag into the high word beside the id, so the low word alone is
    // compared.
    EXPECT_EQ(LOWORD(before), IDOK);
    EXPECT_EQ(LOWORD(after), IDCANCEL);
    EXPECT_EQ(okStyle, BS_PUSHBUTTON);
    EXPECT_EQ(cancelStyle, BS_DEFPUSHBUTTON);
}

TEST_F(DefDlgProcTest, GreyedCloseMakesAltF4AndSysCloseDoNothing) {
    UINT stateAfter = 0;
    // Closing is tried by key and by a direct system command, each in its own step so that its
    // effects are handled before the check. The last step enables the item and repeats the key,
    // which shows that the greying alone had stopped it.
    Script({
        [&] {
            HMENU menu = GetSystemMenu(rec.dlg, FALSE);
            EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
            stateAfter = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
            ui().PressKey(VK_F4, true);
        },
        [&] { SendMessage(rec.dlg, WM_SYSCOMMAND, SC_CLOSE, 0); },
        [&] {
            EXPECT_TRUE(CommandIds().empty());
            EnableMenuItem(GetSystemMenu(rec.dlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
            ui().PressKey(VK_F4, true);
        },
    });
    EXPECT_EQ(Run(kEveryControl), IDCANCEL);
    EXPECT_EQ(stateAfter, static_cast<UINT>(MF_GRAYED | MF_DISABLED));
}

TEST_F(DefDlgProcTest, SystemCommandsReachTheProcedureFirst) {
    Script({[&] { SendMessage(rec.dlg, WM_SYSCOMMAND, SC_TASKLIST, 0); }});
    Run(kEveryControl);
    // RecordingProc notes a message before deciding what to answer, so finding it here shows that
    // the procedure was asked although it left the command to the default.
    EXPECT_NE(std::find(rec.seen.begin(), rec.seen.end(), WM_SYSCOMMAND), rec.seen.end());
}

TEST_F(DefDlgProcTest, TaskSwitchKeysBecomeSystemCommands) {
    std::vector<WPARAM> commands;
    Script({[&] {
        ui().PressKey(VK_TAB, true);
        ui().PressKey(VK_TAB, true, true);
        ui().PressKey(VK_ESCAPE, true);
        ui().PressKey(VK_ESCAPE, false, false, true);
    }});
    Run(kEveryControl);
    for (const auto& m : session.MessagesTo(rec.dlg))
        if (m.message == WM_SYSCOMMAND) commands.push_back(m.wParam & 0xFFF0);
    // In order, these come from Alt+Tab, Alt+Shift+Tab, Alt+Esc and Ctrl+Esc.
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_NEXTWINDOW, SC_PREVWINDOW, SC_NEXTWINDOW, SC_TASKLIST}));
    EXPECT_TRUE(CommandIds().empty());  // Ctrl+Esc is no Cancel
}

TEST_F(DefDlgProcTest, DialogsAreWhiteUntilTheProgramSetsItsColours) {
    // The dialog's own background through WM_CTLCOLOR: a pixel of the client area left of the first label.
    std::uint32_t pixel = 0;
    Script({[&] {
        POINT p{2, 2};
        ClientToScreen(rec.dlg, &p);
        pixel = ui().Pixel(p.x, p.y);
    }});
    Run(kEveryControl);
    EXPECT_EQ(pixel, 0xFFFFFFu);
}

// A procedure that keeps the activation as the password prompt does: TRUE to the deactivating
// WM_NCACTIVATE and WM_ACTIVATE, and the task-switch commands swallowed.
BOOL HoldingProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    // These returns bypass RecordingProc, so the messages they answer do not appear in the
    // recorder.
    if ((msg == WM_NCACTIVATE || msg == WM_ACTIVATE) && wParam == 0) return TRUE;
    // Any nonzero answer means handled; the dialog's handle serves as one.
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_NEXTWINDOW) return static_cast<BOOL>(dlg.value);
    return RecordingProc(dlg, msg, wParam, lParam);
}

TEST_F(DefDlgProcTest, HandledMessagesAnswerZeroSoTheActivationStays) {
    HWND other = MakeOwner();
    LRESULT ncActivate = 1;
    HWND activeAfter{};
    HWND dlg{};
    Script({[&] {
        dlg = rec.dlg;
        // The procedure answers TRUE, but that only says "handled"; the sender receives the
        // message result, which is 0. For a deactivating WM_NCACTIVATE, 0 refuses the change, so
        // SetActiveWindow below leaves the dialog active. Starting ncActivate at 1 shows that the
        // 0 came from the call.
        ncActivate = SendMessage(rec.dlg, WM_NCACTIVATE, FALSE, 0);
        SetActiveWindow(other);
        activeAfter = GetActiveWindow();
        ui().PressKey(VK_ESCAPE);
    }});
    // DialogBox is called directly because Run passes RecordingProc, while this test needs
    // HoldingProc in front of it.
    EXPECT_EQ(DialogBox(win16::ProgramInstance(), kEveryControl, HWND{}, HoldingProc), IDCANCEL);
    EXPECT_EQ(ncActivate, 0);
    EXPECT_EQ(activeAfter, dlg);
}

TEST(SystemMenu, AWindowWithAReusedHandleStartsWithCloseEnabled) {
    auto make = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "SystemMenuTest";
        RegisterClass(&wc);
        return CreateWindow("SystemMenuTest", "", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 50, 50, HWND{}, HMENU{},
                            win16::ProgramInstance(), nullptr);
    };
    HWND first{};
    {
        // The inner scope ends the first session before the second begins, which lets the handle
        // value be used again.
        win16::testing::HeadlessSession session;
        first = make();
        EnableMenuItem(GetSystemMenu(first, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        EXPECT_FALSE(GetMenuState(GetSystemMenu(first, FALSE), SC_CLOSE, MF_BYCOMMAND) == MF_ENABLED);
    }
    win16::testing::HeadlessSession session;
    HWND second = make();
    // The test means something only if the handle is the same, so a different one stops it here.
    // The greyed state of the first window must not carry over to the second.
    ASSERT_EQ(second, first);
    EXPECT_EQ(GetMenuState(GetSystemMenu(second, FALSE), SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(GetMenuState(GetSystemMenu(second, FALSE), 0x1234, MF_BYCOMMAND), 0xFFFFu);  // no such item
}

// Keyboard navigation.
using NavigationTest = DialogFixture;

TEST_F(NavigationTest, TabAndShiftTabVisitReachableTabStopsAndWrap) {
    std::vector<int> forward, backward;
    auto focusId = [&] { return FocusId(); };
    std::vector<std::function<void()>> steps;
    // There are six reachable stops, so the seventh reading shows the wrap. Each step notes the
    // focus before pressing Tab, and the seventh press still moves it, from kName to kSecret,
    // which is where the backward list starts.
    for (int i = 0; i < 7; ++i)
        steps.push_back([&] {
            forward.push_back(focusId());
            ui().PressKey(VK_TAB);
        });
    for (int i = 0; i < 7; ++i)
        steps.push_back([&] {
            backward.push_back(focusId());
            ui().PressKey(VK_TAB, false, true);
        });
    Script(steps);
    Run(kEveryControl);
    // The disabled button 15 and the controls without WS_TABSTOP are skipped.
    EXPECT_EQ(forward, (std::vector<int>{kName, kSecret, kCheck, IDOK, IDCANCEL, kMore, kName}));
    EXPECT_EQ(backward, (std::vector<int>{kSecret, kName, kMore, IDCANCEL, IDOK, kCheck, kSecret}));
}

TEST_F(NavigationTest, ArrowKeysMoveWithinAGroup) {
    std::vector<int> seen;
    Script({
        [&] { SetFocus(Item(IDOK)); },
        [&] {
            // Each step first reads where the previous one left the focus. Down goes from OK to
            // Cancel and Up returns.
            seen.push_back(FocusId());
            ui().PressKey(VK_DOWN);
        },
        [&] {
            seen.push_back(FocusId());
            ui().PressKey(VK_UP);
        },
        [&] { seen.push_back(FocusId()); },
    });
    Run(kEveryControl);
    EXPECT_EQ(seen, (std::vector<int>{IDOK, IDCANCEL, IDOK}));
}

TEST_F(NavigationTest, EnterPressesTheFocusedPushButtonOtherwiseTheDefault) {
    // IDOK is left out of the ending commands, so the first Enter is recorded without closing the
    // dialog and the second can be tested in the same run.
    rec.endOn = {kMore};
    Script({
        [&] { ui().PressKey(VK_RETURN); },  // focus in the first field: the default OK
        [&] {
            SetFocus(Item(kMore));
            ui().PressKey(VK_RETURN);
        },
    });
    EXPECT_EQ(Run(kEveryControl), kMore);
    EXPECT_EQ(CommandIds(), (std::vector<int>{IDOK, kMore}));
}

TEST_F(NavigationTest, TheFocusedPushButtonLooksDefault) {
    UINT okCode = 0, moreCode = 0;
    Script({[&] {
        // A nonzero lParam makes wParam the handle of the control to focus, instead of a
        // direction. The default look moves along with the focus: OK loses it and kMore gains it.
        SendMessage(rec.dlg, WM_NEXTDLGCTL, Item(kMore).value, 1);
        okCode = static_cast<UINT>(SendMessage(Item(IDOK), WM_GETDLGCODE, 0, 0));
        moreCode = static_cast<UINT>(SendMessage(Item(kMore), WM_GETDLGCODE, 0, 0));
    }});
    Run(kEveryControl);
    EXPECT_TRUE(okCode & DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(moreCode & DLGC_DEFPUSHBUTTON);
}

TEST_F(NavigationTest, EscapeIsCancel) {
    Script({[&] { ui().PressKey(VK_ESCAPE); }});
    EXPECT_EQ(Run(kEveryControl), IDCANCEL);
    EXPECT_EQ(CommandIds(), std::vector<int>{IDCANCEL});
}

TEST_F(NavigationTest, AltLetterReachesTheControlItUnderlines) {
    int afterLabel = 0;
    DWORD sel = 0;
    UINT checkAfter = 0;
    Script({
        [&] {
            SetDlgItemText(rec.dlg, kSecret, "xyz");
            ui().PressKey('S', true);  // the label "&Secret:" hands the focus to its field
        },
        [&] {
            afterLabel = FocusId();
            sel = static_cast<DWORD>(SendDlgItemMessage(rec.dlg, kSecret, EM_GETSEL, 0, 0));
            ui().PressKey('C', true);  // the check box toggles
        },
        [&] {
            checkAfter = IsDlgButtonChecked(rec.dlg, kCheck);
            // This key and the next share a step; had the disabled button reacted, its id would
            // stand between kCheck and kMore in the commands.
            ui().PressKey('D', true);  // disabled: nothing
            ui().PressKey('M', true);  // a push button is clicked
        },
    });
    // The recorder is consulted while the dialog runs, so setting this after Script but before Run
    // is early enough.
    rec.endOn = {kMore};
    EXPECT_EQ(Run(kEveryControl), kMore);
    EXPECT_EQ(afterLabel, kSecret);
    // Reaching the field through its label selects the whole text, here the three letters of
    // "xyz".
    EXPECT_EQ(sel, static_cast<DWORD>(MAKELONG(0, 3)));
    EXPECT_EQ(checkAfter, 1u);
    EXPECT_EQ(CommandIds(), (std::vector<int>{kCheck, kMore}));
}

TEST_F(NavigationTest, DisabledControlsIgnoreClicks) {
    // The click goes through the real mouse path at the button's centre. The dialog stays open
    // until the script runs out, so a late command would be counted as well.
    Script({[&] { ClickItem(kDisabled); }});
    Run(kEveryControl);
    EXPECT_EQ(CountCommands(kDisabled, BN_CLICKED), 0);
}

}  // namespace
}  // namespace dialog_test
