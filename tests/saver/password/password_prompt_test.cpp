// The password prompt (dialog 2001) and its incorrect-password notice (dialog 2002), run modally as the
// password gate runs them and driven through the real input path: their end codes, their look, how they
// hold on to the activation, and the system commands they swallow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/saver/app/saver_fixture.h"

namespace {

using frame_test::kScreenHeight;
using frame_test::kScreenWidth;

// Each test first queues a script with Type, Press, Click and Then, and only afterwards calls
// RunPrompt, whose modal loop plays the steps in order. The blocks given to Then therefore run
// while the dialog is up, and locals they capture by reference stay alive because RunPrompt
// returns before the test does. The script has to end the dialogs it opens: one still up when the
// steps run out fails the test.
class PasswordPrompt : public frame_test::SaverFixture {
protected:
    void SetUp() override {
        SaverFixture::SetUp();
        // The grey set here is what the look test later reads back as a pixel: 192 is 0xC0 in each
        // channel, so 0xC0C0C0.
        app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
        app.LoadAppStrings();
    }
    // The prompt as the gate runs it, through a procedure instance; its end code.
    int RunPrompt(HWND owner = HWND()) {
        // The procedure instance has to outlive the dialog, which calls it for its messages, so it
        // is freed only after DialogBox has returned the end code.
        const HINSTANCE instance = AfxGetInstanceHandle();
        DLGPROC proc = MakeProcInstance(DLGGETPASSWORD, instance);
        const int result = DialogBox(instance, IDD_GET_PASSWORD, owner, proc);
        FreeProcInstance(proc);
        EXPECT_FALSE(ui().Starved()) << "a dialog was still up when the script ran out";
        return result;
    }
    // A wrong password: the notice comes up over the prompt.
    void OpenTheNotice() {
        // This only queues the steps, so it must come before RunPrompt and needs an empty field
        // and a stored password other than "wrong". The ASSERT leaves just its own block; the
        // script goes on after a failure.
        Type("wrong");
        Press(VK_RETURN);
        Then([&] { ASSERT_TRUE(IsNotice(Front())); });
    }
    // The notice is recognised by its owner: a window that is not itself a prompt but is owned by
    // one. The null test comes first, so no owner is looked up when no window is in front.
    static bool IsNotice(HWND hwnd) { return hwnd && !IsPrompt(hwnd) && IsPrompt(GetWindow(hwnd, GW_OWNER)); }
};

// What is typed and how the prompt is left, and its end code.
struct EndCase {
    const char* what;
    // Null leaves the Password line out altogether, while "" writes the line with nothing after
    // the equals sign. Both accept an empty entry.
    const char* stored;  // null: no password stored
    const char* typed;
    enum Leave { Enter, ClickOk, Esc, ClickCancel, EnterThenNoticeOk } leave;
    int code;
};

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class PromptEnds : public PasswordPrompt, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PromptEnds, WithOneOnlyForTheStoredPassword) {
    const EndCase& c = GetParam();
    // The parentheses around the choice are needed because + binds tighter than ?:. The password
    // is stored in its encoded form, as the prompt compares it.
    PutIni(std::string("[ScreenSaver.Larko]\nPWProtected=1\n") +
           (c.stored != nullptr ? std::string("[ScreenSaver]\nPassword=") + Encoded(c.stored) + "\n" : ""));
    Type(c.typed);
    switch (c.leave) {
    case EndCase::Enter:
        Press(VK_RETURN);
        break;
    case EndCase::ClickOk:
        Click(IDOK);
        break;
    case EndCase::Esc:
        Press(VK_ESCAPE);
        break;
    case EndCase::ClickCancel:
        Click(IDCANCEL);
        break;
    case EndCase::EnterThenNoticeOk:
        Press(VK_RETURN);
        // The check is queued between Enter and the click, so the click on OK goes to the notice
        // and not to the prompt beneath it.
        Then([&] { EXPECT_TRUE(IsNotice(Front())) << "no notice after a wrong password"; });
        Click(IDOK);
        break;
    }
    EXPECT_EQ(RunPrompt(), c.code);
    EXPECT_TRUE(Dialogs().empty());
}

// In the last case 23 letters are typed, a to w; the field keeps the first 20, a to t, which equal
// the stored password, so the code is 1. "secrets" stays within the limit and fails on its one
// extra letter.
INSTANTIATE_TEST_SUITE_P(PasswordPrompt, PromptEnds,
                         ::testing::Values(EndCase{"rightWithEnter", "secret", "secret", EndCase::Enter, 1},
                                           EndCase{"rightWithOk", "secret", "secret", EndCase::ClickOk, 1},
                                           EndCase{"otherLetterCase", "Secret", "sECRET", EndCase::Enter, 1},
                                           EndCase{"latinOneLetterCase", "caf\xe9", "CAF\xc9", EndCase::Enter, 1},
                                           EndCase{"wrong", "secret", "secrets", EndCase::EnterThenNoticeOk, 0},
                                           EndCase{"emptyAgainstStored", "secret", "", EndCase::EnterThenNoticeOk, 0},
                                           EndCase{"rightThenEsc", "secret", "secret", EndCase::Esc, 0},
                                           EndCase{"rightThenCancel", "secret", "secret", EndCase::ClickCancel, 0},
                                           EndCase{"noneStoredEmpty", nullptr, "", EndCase::Enter, 1},
                                           EndCase{"noneStoredTyped", nullptr, "x", EndCase::EnterThenNoticeOk, 0},
                                           EndCase{"emptyStoredEmpty", "", "", EndCase::Enter, 1},
                                           // The field takes 20 characters: what is typed beyond them is lost.
                                           EndCase{"beyondTheLimit", "abcdefghijklmnopqrst", "abcdefghijklmnopqrstuvw",
                                                   EndCase::Enter, 1}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.what); });

TEST_F(PasswordPrompt, OpensCentredGreyWithTheFocusInTheFieldAndItsCloseGreyed) {
    ProtectWith("secret");
    Then([&] {
        const HWND prompt = Front();
        ASSERT_TRUE(IsPrompt(prompt));
        EXPECT_EQ(Text(prompt), "Larko");
        const RECT rc = RectOf(prompt);
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        // Screen and window are halved separately, which matters for odd sizes: on a screen 640
        // wide a prompt 301 wide starts at 320 - 150 = 170, where (640 - 301) / 2 would give 169.
        EXPECT_EQ(rc.left, kScreenWidth / 2 - w / 2);
        EXPECT_EQ(rc.top, kScreenHeight / 2 - h / 2);
        EXPECT_TRUE(GetMenuState(GetSystemMenu(prompt, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_EQ(GetFocus(), GetDlgItem(prompt, IDC_PASSWORD_FIELD));
        EXPECT_TRUE(GetWindowLong(GetDlgItem(prompt, IDC_PASSWORD_FIELD), GWL_STYLE) & ES_PASSWORD);
        // The reply carries the default button's id in its low word and a flag in the high word,
        // hence the LOWORD.
        EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessage(prompt, DM_GETDEFID, 0, 0))), IDOK);
        EXPECT_EQ(Text(GetDlgItem(prompt, IDOK)), "OK");
        EXPECT_EQ(Text(GetDlgItem(prompt, IDCANCEL)), "Cancel");
        EXPECT_TRUE(ShowsAnIcon(prompt));
        // Light grey, as the application set its dialogs: a point of the client area left of the texts.
        POINT blank{4, 40};
        // The point is given in client coordinates, but the pixel is read from the screen.
        ClientToScreen(prompt, &blank);
        EXPECT_EQ(ui().Pixel(blank.x, blank.y), 0xC0C0C0u);
    });
    Press(VK_ESCAPE);
    EXPECT_EQ(RunPrompt(), 0);
}

// Over the saver on two monitors side by side, the middle of the screen is the edge between them.
TEST_F(PasswordPrompt, OpensInTheMiddleOfThePrimaryMonitor) {
    // The primary monitor is the right half, so its middle lies at three quarters of the full
    // width: for 640, the half from 320 to 640 has its middle at 480. The tolerance of 1 below
    // absorbs the rounding when an odd size is halved.
    ui().SetPrimaryMonitor({kScreenWidth / 2, 0, kScreenWidth, kScreenHeight});
    ProtectWith("secret");
    Then([&] {
        const RECT rc = RectOf(Front());
        EXPECT_NEAR((rc.left + rc.right) / 2, kScreenWidth * 3 / 4, 1);
        EXPECT_NEAR((rc.top + rc.bottom) / 2, kScreenHeight / 2, 1);
    });
    Press(VK_ESCAPE);
    EXPECT_EQ(RunPrompt(), 0);
}

TEST_F(PasswordPrompt, TheNoticeOpensOverThePromptAtItsTemplatePlaceWithTheFocusOnOk) {
    ProtectWith("secret");
    OpenTheNotice();
    Then([&] {
        const HWND notice = Front();
        const HWND prompt = GetWindow(notice, GW_OWNER);
        EXPECT_EQ(Text(notice), "Larko");
        EXPECT_EQ(StaticTexts(notice), "Incorrect password;\n\nCheck your screen saver password and try again.");
        EXPECT_EQ(GetFocus(), GetDlgItem(notice, IDOK));
        EXPECT_TRUE(ShowsAnIcon(notice));
        EXPECT_FALSE(IsWindowEnabled(prompt));
        // The template's place, (8, 16), is in dialog units. MapDialogRect turns it into pixels by
        // the prompt's font, and the origin of the prompt's client area is then added, since an
        // owned dialog is placed relative to its owner. The zero width and height are not used.
        RECT place{8, 16, 0, 0};
        MapDialogRect(prompt, &place);
        POINT origin{0, 0};
        ClientToScreen(prompt, &origin);
        EXPECT_EQ(RectOf(notice).left, origin.x + place.left);
        EXPECT_EQ(RectOf(notice).top, origin.y + place.top);
    });
    Press(VK_ESCAPE);  // any command ends the notice; the prompt then ends with 0
    EXPECT_EQ(RunPrompt(), 0);
}

// The right password is in the field when the close arrives, so the 0 shows that closing does not
// count as an entry.
TEST_F(PasswordPrompt, AWmCloseEndsThePromptWithZero) {
    ProtectWith("secret");
    Type("secret");
    Then([&] { SendMessage(Front(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(RunPrompt(), 0);
}

TEST_F(PasswordPrompt, AWmCloseEndsTheNoticeAndThenThePromptWithZero) {
    ProtectWith("secret");
    OpenTheNotice();
    Then([&] { SendMessage(Front(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(RunPrompt(), 0);
}

TEST_F(PasswordPrompt, AltF4AndTheCloseCommandDoNothingAtThePrompt) {
    ProtectWith("secret");
    // Declared outside the blocks because the first one sets it and later ones compare against it.
    HWND prompt;
    Then([&] { prompt = Front(); });
    Press(VK_F4, /*alt=*/true);
    // Three ways to close are tried: the key, the system command sent directly and a close request
    // from the screen. The end code 1 then proves that the prompt outlived them all, as a closed
    // one would have given 0.
    Then([&] {
        EXPECT_EQ(Front(), prompt);
        SendMessage(prompt, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(Front(), prompt);
        ui().RequestClose(prompt.value);
    });
    Type("secret");
    Press(VK_RETURN);
    EXPECT_EQ(RunPrompt(), 1) << "the prompt was closed before the password was typed";
}

// The notice answers SC_CLOSE with 0, so the command goes on to the default handling and closes
// it, unlike at the prompt.
TEST_F(PasswordPrompt, AltF4ClosesTheNoticeAndThenThePromptEndsWithZero) {
    ProtectWith("secret");
    OpenTheNotice();
    Press(VK_F4, /*alt=*/true);
    EXPECT_EQ(RunPrompt(), 0);
}

// The procedures' answers to WM_SYSCOMMAND: nonzero swallows the command.
TEST_F(PasswordPrompt, SwallowsTheTaskSwitchingCommandsAndTheNoticeLetsThePromptGiveThemUp) {
    ProtectWith("secret");
    const struct {
        UINT command;
        // When this is set, the expected answer is the window handle cut down to a BOOL, and the 0
        // in the next column is just a filler. noticeHandle and notice pair up in the same way.
        bool handleWhileAlone;  // the prompt's own handle, else the value below
        BOOL prompt;  // without the notice
        BOOL promptUnderNotice;
        bool noticeHandle;
        BOOL notice;
    } cases[] = {
        {SC_NEXTWINDOW, true, 0, 0, true, 0},   {SC_PREVWINDOW, true, 0, 0, true, 0},
        {SC_CLOSE, false, 1, 1, false, 0},      {SC_TASKLIST, false, 1, 1, false, 1},
        {SC_HOTKEY, false, 1, 1, false, 1},     {SC_MINIMIZE, false, 0, 0, false, 0},
        {SC_SCREENSAVE, false, 0, 0, false, 0},
    };
    Then([&] {
        const HWND prompt = Front();
        for (const auto& c : cases) {
            const BOOL expected = c.handleWhileAlone ? static_cast<BOOL>(prompt.value) : c.prompt;
            // The procedure is called directly to see its own answer; SendMessage would return
            // what the dialog manager makes of it.
            EXPECT_EQ(DLGGETPASSWORD(prompt, WM_SYSCOMMAND, c.command, 0), expected) << std::hex << c.command;
        }
    });
    OpenTheNotice();
    Then([&] {
        const HWND notice = Front();
        const HWND prompt = GetWindow(notice, GW_OWNER);
        for (const auto& c : cases) {
            // With the notice up, the prompt answers 0 to the two window-switching commands it
            // swallowed while alone, but still answers 1 to SC_CLOSE, SC_TASKLIST and SC_HOTKEY.
            EXPECT_EQ(DLGGETPASSWORD(prompt, WM_SYSCOMMAND, c.command, 0), c.promptUnderNotice)
                << std::hex << c.command;
            const BOOL expected = c.noticeHandle ? static_cast<BOOL>(notice.value) : c.notice;
            EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_SYSCOMMAND, c.command, 0), expected) << std::hex << c.command;
        }
    });
    Press(VK_RETURN);
    EXPECT_EQ(RunPrompt(), 0);
}

TEST_F(PasswordPrompt, HoldsOnToTheActivationUntilTheNoticeTakesIt) {
    ProtectWith("secret");
    Then([&] {
        const HWND prompt = Front();
        // For all three messages a wParam of FALSE means deactivation. Only that direction is held
        // back; becoming active goes on to the default handling.
        for (UINT message : {WM_ACTIVATE, WM_ACTIVATEAPP, WM_NCACTIVATE}) {
            EXPECT_EQ(DLGGETPASSWORD(prompt, message, FALSE, 0), TRUE) << message;
            EXPECT_EQ(DLGGETPASSWORD(prompt, message, TRUE, 0), FALSE) << message;
        }
        // The dialog manager answers a handled WM_NCACTIVATE with 0, which refuses the deactivation.
        EXPECT_EQ(SendMessage(prompt, WM_NCACTIVATE, FALSE, 0), 0);
        const HWND other = ShowOtherWindow();
        EXPECT_EQ(GetActiveWindow(), prompt);
        // SetActiveWindow returns the previously active window on success, so null means that the
        // switch was refused.
        EXPECT_EQ(SetActiveWindow(other), HWND());
        EXPECT_EQ(GetActiveWindow(), prompt);
        DestroyWindow(other);
        ui().LoseFocus();
    });
    // A step of its own, so that the dialog's loop goes on with the focus lost before the check.
    // The focus is given back before the wrong password is typed.
    Then([&] {
        EXPECT_TRUE(IsPrompt(GetActiveWindow()));
        ui().GainFocus();
    });
    OpenTheNotice();
    Then([&] {
        const HWND notice = Front();
        const HWND prompt = GetWindow(notice, GW_OWNER);
        for (UINT message : {WM_ACTIVATE, WM_ACTIVATEAPP, WM_NCACTIVATE})
            EXPECT_EQ(DLGGETPASSWORD(prompt, message, FALSE, 0), FALSE) << message;
        // The prompt has to let go here, or the notice could not become active.
        EXPECT_NE(SendMessage(prompt, WM_NCACTIVATE, FALSE, 0), 0);
        // The notice holds on to it until its first command, and leaves the other activation messages alone.
        EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_NCACTIVATE, FALSE, 0), TRUE);
        EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_NCACTIVATE, TRUE, 0), FALSE);
        EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_ACTIVATE, FALSE, 0), FALSE);
        EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_ACTIVATEAPP, FALSE, 0), FALSE);
        EXPECT_EQ(SendMessage(notice, WM_NCACTIVATE, FALSE, 0), 0);
        const HWND other = ShowOtherWindow();
        EXPECT_EQ(GetActiveWindow(), notice);
        DestroyWindow(other);
        // Its first command ends it, and from then on it lets the activation go.
        EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_COMMAND, IDOK, 0), TRUE);
        // The command has only marked the dialog to end; its window lives on until the procedure's
        // caller gets back to the modal loop, so the handle can still be used. This also ends the
        // notice without any further key in the script.
        EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_NCACTIVATE, FALSE, 0), FALSE);
    });
    EXPECT_EQ(RunPrompt(), 0);
}

TEST_F(PasswordPrompt, ThePasswordFieldTakesTwentyCharacters) {
    ProtectWith("secret");
    Type("abcdefghijklmnopqrstuvwxyz");
    // All 26 letters are typed, and the last six are dropped.
    Then([&] { EXPECT_EQ(GetWindowTextLength(GetDlgItem(Front(), IDC_PASSWORD_FIELD)), 20); });
    Press(VK_ESCAPE);
    EXPECT_EQ(RunPrompt(), 0);
}

// The prompt over the saver, the way the gate opens it: a WM_CLOSE to it is a Cancel.
class PromptOverTheSaver : public frame_test::SaverFixture {
protected:
    void SetUp() override {
        SaverFixture::SetUp();
        // Set before the program starts, so that the saver window is created as the probe class,
        // which can tell whether it is closing.
        app.m_pSaverWndClass = RUNTIME_CLASS(CProbeWnd);
    }
};

// The script is played by the whole program here, not by RunPrompt: the first key brings up the
// prompt, and its close leaves the saver in front. Emptying the settings then takes the protection
// away, so the second key ends the saver without a prompt.
TEST_F(PromptOverTheSaver, AWmCloseToThePromptKeepsTheSaverRunning) {
    ProtectWith("secret");
    Press('A');
    Then([&] {
        ASSERT_TRUE(IsPrompt(Front()));
        SendMessage(Front(), WM_CLOSE, 0, 0);
    });
    Then([&] {
        EXPECT_TRUE(Dialogs().empty());
        EXPECT_EQ(Front(), Saver());
        EXPECT_FALSE(Probe()->Closing());
        PutIni("");
    });
    Press('A');
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

}  // namespace
