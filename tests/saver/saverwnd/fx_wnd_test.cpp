// The saver window frame, run as the whole program on the headless backend: which input ends the saver,
// the password gate in front of the close, the refused deactivation and the swallowed system commands (the
// watchdog: fx_wnd_watchdog_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/saver/saverwnd/fx_wnd_fixture.h"

namespace frame_test {
namespace {

// The first mouse-move message is the platform's own, made when the saver comes up under the still cursor:
// it only records where the cursor is. A move to that place does nothing; a move by one pixel ends the saver.
TEST_F(FxWnd, TheFirstMoveMessageOnlyRecordsTheCursorAndAMoveToThatPlaceDoesNothing) {
    // Filled in by a step while the saver is up and read after RunProgram, when the window is
    // gone. The steps hold it by reference and run inside RunProgram, so it has to live in the
    // test body.
    HWND saver;
    Then([&] {
        saver = Saver();
        const auto moves = session.MessagesTo(saver);
        int posted = 0;
        // Counts the posted moves alone; one delivered by SendMessage carries the sent mark.
        for (const auto& m : moves) posted += m.message == WM_MOUSEMOVE && !m.sent;
        EXPECT_EQ(posted, 1) << "the platform's move when the saver came up under the cursor";
        EXPECT_EQ(Probe()->Cursor().x, kScreenWidth / 2);
        EXPECT_EQ(Probe()->Cursor().y, kScreenHeight / 2);
        EXPECT_FALSE(Probe()->Closing());
        EXPECT_EQ(Probe()->Defaulted(WM_MOUSEMOVE), 1);
    });
    Move(kScreenWidth / 2, kScreenHeight / 2);
    Then([&] {
        // The coordinates the message carries are not looked at: the cursor has not moved.
        SendMessage(saver, WM_MOUSEMOVE, 0, MAKELPARAM(7, 9));
        EXPECT_FALSE(Probe()->Closing());
        // Three by now: the platform's move, the posted move to the same place and the one sent
        // above. None of them ended the saver, and each was passed on.
        EXPECT_EQ(Probe()->Defaulted(WM_MOUSEMOVE), 3);
        EXPECT_TRUE(SentCloses().empty());
    });
    Move(kScreenWidth / 2, kScreenHeight / 2 + 1);
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
    // Four moves: the three without effect and the one-pixel move, which leads to WM_CLOSE.
    // Default processing of WM_CLOSE destroys the window, which brings WM_DESTROY and then
    // WM_NCDESTROY.
    EXPECT_EQ(SaverMessages(saver, {WM_MOUSEMOVE, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_CLOSE, WM_DESTROY,
                                 WM_NCDESTROY}));
    EXPECT_EQ(Probe()->Defaulted(WM_CLOSE), 1) << "WM_CLOSE is left to default processing";
}

// Wherever the cursor stands when the saver comes up, one movement by a single pixel, the first real one,
// ends it.
class OnePixelMove : public FxWnd, public ::testing::WithParamInterface<POINT> {};

TEST_P(OnePixelMove, TheFirstRealMovementEndsTheSaver) {
    const POINT start = GetParam();
    // Set before the program starts, so that the platform's first move message finds the cursor at
    // this place.
    ui().SetCursorPosition(start.x, start.y);
    HWND saver;
    Then([&] {
        saver = Saver();
        // Has to hold before the mouse moves: the one pixel is measured against this recorded
        // place.
        EXPECT_EQ(Probe()->Cursor(), start);
        ui().MoveMouse(start.x + 1, start.y);
    });
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
    EXPECT_FALSE(IsWindow(saver));
    EXPECT_EQ(SaverMessages(saver, {WM_MOUSEMOVE, WM_CLOSE, WM_DESTROY}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_CLOSE, WM_DESTROY}));
}

// The last start is one column short of the right edge, so the move to start.x + 1 still lands on
// the screen: from kScreenWidth - 2 to kScreenWidth - 1, the last column.
INSTANTIATE_TEST_SUITE_P(FxWnd, OnePixelMove,
                         ::testing::Values(POINT{kScreenWidth / 2, kScreenHeight / 2}, POINT{0, 0},
                                           POINT{kScreenWidth - 2, kScreenHeight - 1}),
                         [](const ::testing::TestParamInfo<POINT>& info) {
                             return "At" + std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// One press, without protection: the saver ends, and the press itself gets no default processing.
struct PressCase {
    const char* what;
    // A plain function pointer, which a lambda without captures converts to; its auto& parameter
    // becomes the headless backend.
    void (*press)(win16::backend::HeadlessBackend&);
    UINT message;
};

class PressEndsTheSaver : public FxWnd, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressEndsTheSaver, AtOnceWithExitCodeZero) {
    HWND saver;
    Then([&] {
        saver = Saver();
        GetParam().press(ui());
    });
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
    EXPECT_EQ(SaverMessages(saver, {GetParam().message, WM_CLOSE, WM_DESTROY}),
              (std::vector<UINT>{GetParam().message, WM_CLOSE, WM_DESTROY}));
    EXPECT_EQ(Probe()->Defaulted(GetParam().message), 0);
}

// A modifier alone is enough, as it arrives as a key message of its own. Alt and a key held with
// it come as WM_SYSKEYDOWN; Alt+F4 ends the saver by that message, since SC_CLOSE is swallowed.
INSTANTIATE_TEST_SUITE_P(
    FxWnd, PressEndsTheSaver,
    ::testing::Values(
        PressCase{"left", [](auto& ui) { ui.ButtonDown(win16::backend::MouseButton::Left); }, WM_LBUTTONDOWN},
        PressCase{"middle", [](auto& ui) { ui.ButtonDown(win16::backend::MouseButton::Middle); }, WM_MBUTTONDOWN},
        PressCase{"right", [](auto& ui) { ui.ButtonDown(win16::backend::MouseButton::Right); }, WM_RBUTTONDOWN},
        PressCase{"letter", [](auto& ui) { ui.PressKey('Q'); }, WM_KEYDOWN},
        PressCase{"shift", [](auto& ui) { ui.KeyDown(VK_SHIFT, false, true); }, WM_KEYDOWN},
        PressCase{"ctrl", [](auto& ui) { ui.KeyDown(VK_CONTROL, false, false, true); }, WM_KEYDOWN},
        PressCase{"alt", [](auto& ui) { ui.KeyDown(VK_MENU, true); }, WM_SYSKEYDOWN},
        PressCase{"altF4", [](auto& ui) { ui.KeyDown(VK_F4, true); }, WM_SYSKEYDOWN}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.what); });

// Protection is on only for the value 1 of "PWProtected".
struct FlagCase {
    const char* what;
    const char* ini;
    bool prompt;
};

class ProtectionFlag : public FxWnd, public ::testing::WithParamInterface<FlagCase> {};

// A value that does not protect lets the first press end the saver. Where the prompt comes up, the
// file is emptied beneath it and Escape pressed; the second press then ends the saver without a
// password, which shows that the flag is read again for a new close request.
TEST_P(ProtectionFlag, OnlyTheValueOneBringsUpThePrompt) {
    if (GetParam().ini != nullptr) PutIni(GetParam().ini);
    Press('A');
    if (GetParam().prompt) {
        Then([&] {
            EXPECT_TRUE(IsPrompt(Front()));
            PutIni("");  // protection off for the next press
        });
        Press(VK_ESCAPE);
        Then([&] { ExpectSaverRunning(); });
        Press('A');
    }
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

// The value is read as a leading number, so 1abc counts as 1. It has to equal 1: 2 and -1 do not
// protect, and neither does the key in another section.
INSTANTIATE_TEST_SUITE_P(FxWnd, ProtectionFlag,
                         ::testing::Values(FlagCase{"one", "[ScreenSaver.Larko]\nPWProtected=1\n", true},
                                           FlagCase{"oneWithTrailingText", "[ScreenSaver.Larko]\nPWProtected=1abc\n",
                                                    true},
                                           FlagCase{"two", "[ScreenSaver.Larko]\nPWProtected=2\n", false},
                                           FlagCase{"zero", "[ScreenSaver.Larko]\nPWProtected=0\n", false},
                                           FlagCase{"minusOne", "[ScreenSaver.Larko]\nPWProtected=-1\n", false},
                                           FlagCase{"text", "[ScreenSaver.Larko]\nPWProtected=abc\n", false},
                                           FlagCase{"missingKey", "[ScreenSaver.Larko]\nMiliSecond=90\n", false},
                                           FlagCase{"otherSection", "[ScreenSaver]\nPWProtected=1\n", false},
                                           FlagCase{"noFile", nullptr, false}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.what); });

TEST_F(FxWnd, ProtectedInputBringsUpThePromptOverTheSaverCentredWithItsCloseGreyed) {
    ProtectWith("secret");
    // The cursor starts at the centre of the screen, so this is a real movement and asks for the
    // password.
    Move(11, 10);
    Then([&] {
        const HWND prompt = Front();
        ASSERT_TRUE(IsPrompt(prompt));
        EXPECT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(GetWindow(prompt, GW_OWNER), Saver());
        ASSERT_FALSE(ui().TopLevels().empty());
        EXPECT_EQ(ui().TopLevels().front().window.id, prompt.value) << "the prompt is not above the saver";
        // A modal dialog disables its owner, so mouse and keyboard input cannot reach the saver
        // while the prompt is up.
        EXPECT_FALSE(IsWindowEnabled(Saver()));
        EXPECT_TRUE(Probe()->Closing());
        // Allowed here because a close is under way; without one the saver refuses the
        // deactivation, as RefusesTheDeactivationWhileNoCloseIsUnderWay checks.
        EXPECT_TRUE(Probe()->Deactivated());
        EXPECT_EQ(Probe()->Activated(), prompt);

        const RECT rc = RectOf(prompt);
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        // Each half is rounded down by itself: on a screen 640 wide, a prompt 301 wide would start
        // at 320 - 150 = 170.
        EXPECT_EQ(rc.left, kScreenWidth / 2 - w / 2);
        EXPECT_EQ(rc.top, kScreenHeight / 2 - h / 2);
        EXPECT_TRUE(GetMenuState(GetSystemMenu(prompt, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_EQ(GetFocus(), GetDlgItem(prompt, IDC_PASSWORD_FIELD));
        EXPECT_EQ(StaticTexts(prompt),
                  "The screen saver you are using is password protected.  You must type in the screen saver "
                  "password to turn off the screen saver.Password:");
    });
    // Escape takes the prompt down and leaves the saver running; EndWithPassword then presses a
    // key to get a fresh prompt.
    Press(VK_ESCAPE);
    EndWithPassword("secret");
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

// Cancel in either form: the saver runs on, and movement is measured from where the cursor was then.
class CancelAtThePrompt : public FxWnd, public ::testing::WithParamInterface<bool> {};

TEST_P(CancelAtThePrompt, KeepsTheSaverAndMeasuresTheNextMoveFromTheCursorThen) {
    const bool escape = GetParam();
    ProtectWith("secret");
    Move(101, 100);
    Then([&] { ASSERT_TRUE(IsPrompt(Front())); });
    Move(300, 50);  // over no window that takes input: the saver is disabled
    if (escape) {
        Press(VK_ESCAPE);
    } else {
        Click(IDCANCEL);
    }
    // Filled in by the next step and used in the one after it, so it has to outlive them both.
    POINT then{};
    Then([&] {
        ExpectSaverRunning();
        // Asked of the system instead of assumed to be (300, 50), so the check holds for both ways
        // of cancelling.
        GetCursorPos(&then);
        EXPECT_EQ(Probe()->Cursor().x, then.x);
        EXPECT_EQ(Probe()->Cursor().y, then.y);
        EXPECT_TRUE(SentCloses().empty());
        // A move to the recorded place; its effect is checked in the next step, after the message
        // has been handled.
        ui().MoveMouse(then.x, then.y);
    });
    Then([&] {
        EXPECT_TRUE(Dialogs().empty()) << "a move to the recorded place asked for the password";
        ui().MoveMouse(then.x + 1, then.y);
    });
    Then([&] { EXPECT_TRUE(IsPrompt(Front())) << "a move from the recorded place did not ask again"; });
    Type("secret");
    Press(VK_RETURN);
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

INSTANTIATE_TEST_SUITE_P(FxWnd, CancelAtThePrompt, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Esc" : "CancelButton");
});

TEST_F(FxWnd, AGateThatRefusesGivesTheFocusBackAndTheNextInputAsksAgain) {
    Then([&] {
        // The probe answers in place of the password prompt, so the refusal is tested without a
        // dialog.
        Probe()->m_nGateAnswer = FALSE;
        // SendMessage returns after the saver has handled the key, so the gate has already
        // answered when the next line counts.
        SendMessage(Saver(), WM_KEYDOWN, 'A', 0);
        EXPECT_EQ(Probe()->m_nGateCalls, 1);
        ExpectSaverRunning();
        Probe()->m_nGateAnswer = TRUE;
    });
    Press('A');
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
    // One call per input: the refusal also cleared the close under way, which otherwise would have
    // kept the second press from asking.
    EXPECT_EQ(Probe()->m_nGateCalls, 2);
}

TEST_F(FxWnd, AWrongPasswordShowsTheNoticeAndTheSaverRunsOn) {
    ProtectWith("secret");
    Press('A');
    Type("wrong");
    Press(VK_RETURN);
    Then([&] {
        const HWND notice = Front();
        ASSERT_FALSE(IsPrompt(notice));
        ASSERT_EQ(Dialogs().size(), 2u);
        // The notice belongs to the prompt, which is still open beneath it, so the owners form a
        // chain from notice to prompt to saver.
        const HWND prompt = GetWindow(notice, GW_OWNER);
        EXPECT_TRUE(IsPrompt(prompt));
        EXPECT_EQ(StaticTexts(notice), kIncorrectText);
        EXPECT_EQ(GetFocus(), GetDlgItem(notice, IDOK));
        EXPECT_GT(RectOf(notice).left, RectOf(prompt).left);
        EXPECT_GT(RectOf(notice).top, RectOf(prompt).top);
    });
    // Return presses OK, which has the focus. The prompt goes with the notice: ExpectSaverRunning
    // wants no dialog left.
    Press(VK_RETURN);
    Then([&] { ExpectSaverRunning(); });
    EndWithPassword("secret");  // one attempt per prompt: the next input asks again
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

class RightPassword : public FxWnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(RightPassword, InAnyLetterCaseEndsTheSaverWithExitCodeZero) {
    ProtectWith("Secret");
    HWND saver;
    Then([&] { saver = Saver(); });
    Move(6, 6);
    Type(GetParam());
    Press(VK_RETURN);
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
    EXPECT_FALSE(IsWindow(saver));
    // One close and one destroy: accepting the password does not raise a second close request.
    EXPECT_EQ(SaverMessages(saver, {WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
}

INSTANTIATE_TEST_SUITE_P(FxWnd, RightPassword, ::testing::Values("secret", "SECRET", "sEcReT", "Secret"));

// What may become of control.ini while a protected saver runs that leaves nothing to read: no answer, so the
// prompt still comes up and still wants the password as stored at the start, not the empty default.
struct GoneCase {
    const char* what;
    void (*make)(const std::filesystem::path& ini);
};

class IniGoneWhileProtected : public FxWnd, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(IniGoneWhileProtected, KeepsTheFlagAndThePasswordAsLastRead) {
    ProtectWith("secret");
    // Done as a step, with the saver already running, so the flag and the password have been read
    // from the intact file.
    Then([&] { GetParam().make(IniPath()); });
    Press('A');
    Then([&] { ASSERT_TRUE(IsPrompt(Front())) << "the saver ended unasked"; });
    // An empty entry is the telling one: with no password stored it passes, so it would end the
    // saver here if a failed read counted as an empty file.
    Press(VK_RETURN);
    Then([&] { EXPECT_EQ(StaticTexts(Front()), kIncorrectText) << "the empty password passed"; });
    Press(VK_RETURN);
    Then([&] { ExpectSaverRunning(); });
    EndWithPassword("secret");
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

INSTANTIATE_TEST_SUITE_P(
    FxWnd, IniGoneWhileProtected,
    ::testing::Values(GoneCase{"movedAway",
                               [](const std::filesystem::path& ini) {
                                   std::filesystem::rename(ini, ini.string() + ".moved");
                               }},
                      GoneCase{"deleted", [](const std::filesystem::path& ini) { std::filesystem::remove(ini); }},
                      GoneCase{"directoryInItsPlace",
                               [](const std::filesystem::path& ini) {
                                   // The file has to go first, since a directory cannot be created
                                   // where a file has the name. What is left exists but cannot be
                                   // read as a file.
                                   std::filesystem::remove(ini);
                                   std::filesystem::create_directory(ini);
                               }}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.what); });

// A file that reads is an answer: one that no longer protects ends the saver at the next input, and one that
// came back protected after it was gone asks again.
TEST_F(FxWnd, AFileThatReadsAgainIsTheAnswer) {
    ProtectWith("secret");
    Then([&] { std::filesystem::remove(IniPath()); });
    Press('A');
    Then([&] { ASSERT_TRUE(IsPrompt(Front())); });
    Press(VK_ESCAPE);
    // A readable file overrides what was remembered, so the next press needs no password.
    Then([&] { PutIni("[ScreenSaver.Larko]\nPWProtected=0\n"); });
    Press('A');
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

TEST_F(FxWnd, WithNoPasswordStoredOnlyAnEmptyEntryPasses) {
    PutIni("[ScreenSaver.Larko]\nPWProtected=1\n");
    Press('A');
    // Protection without a stored password means that the password is empty: x is refused, and
    // Return in an empty field is accepted further down.
    Type("x");
    Press(VK_RETURN);
    Then([&] { EXPECT_EQ(StaticTexts(Front()), kIncorrectText); });
    Press(VK_RETURN);
    Then([&] { ExpectSaverRunning(); });
    EndWithPassword("");
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

TEST_F(FxWnd, LosingTheApplicationsActivationIsACloseRequest) {
    // Reaches the saver as WM_ACTIVATEAPP with FALSE, and with no protection set it ends the
    // program just as a press does.
    Then([&] { ui().LoseFocus(); });
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

TEST_F(FxWnd, NoSecondPromptWhileOneIsUp) {
    ProtectWith("secret");
    Press('A');
    Move(400, 30);
    Then([&] {
        ASSERT_TRUE(IsPrompt(Front()));
        // The disabled saver gets no mouse input, so its recorded place is still the starting one.
        EXPECT_EQ(Probe()->Cursor().x, kScreenWidth / 2) << "a move under the prompt was recorded";
        ui().LoseFocus();
    });
    Then([&] {
        EXPECT_EQ(Probe()->Cursor().x, 400) << "losing the activation records the cursor";
        EXPECT_EQ(Probe()->Cursor().y, 30);
        EXPECT_EQ(Dialogs().size(), 1u);
        EXPECT_TRUE(IsPrompt(Front())) << "the prompt gave up the activation";
        // The deactivation message is handled without default processing, so the count stays where
        // the start left it.
        EXPECT_EQ(Probe()->Defaulted(WM_ACTIVATEAPP), 1) << "only the start's WM_ACTIVATEAPP(TRUE)";
        // Further close requests while the gate is asked: none opens a prompt; a press then gets default
        // processing.
        SendMessage(Saver(), WM_ACTIVATEAPP, FALSE, 0);
        SendMessage(Saver(), WM_KEYDOWN, 'B', 0);
        SendMessage(Saver(), WM_LBUTTONDOWN, 0, 0);
        const int movesDefaulted = Probe()->Defaulted(WM_MOUSEMOVE);
        // The cursor itself has to move, as the saver goes by its position and ignores the
        // coordinates in the message.
        ui().SetCursorPosition(410, 40);
        SendMessage(Saver(), WM_MOUSEMOVE, 0, MAKELPARAM(410, 40));
        EXPECT_EQ(Probe()->Defaulted(WM_MOUSEMOVE), movesDefaulted) << "a refused move went on to default";
        // Still the call from the first press: the lost activation, the key, the button and the
        // move found a close under way and did not ask the gate.
        EXPECT_EQ(Probe()->m_nGateCalls, 1);
        EXPECT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Probe()->Defaulted(WM_KEYDOWN), 1);
        EXPECT_EQ(Probe()->Defaulted(WM_LBUTTONDOWN), 1);
        ui().GainFocus();
    });
    Press(VK_ESCAPE);
    Then([&] { ExpectSaverRunning(); });
    EndWithPassword("secret");
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

TEST_F(FxWnd, RefusesTheDeactivationWhileNoCloseIsUnderWay) {
    Then([&] {
        const HWND saver = Saver();
        // By the rules of Windows, answering 0 to WM_NCACTIVATE with FALSE keeps the window
        // active.
        EXPECT_EQ(SendMessage(saver, WM_NCACTIVATE, FALSE, 0), 0);
        EXPECT_EQ(Probe()->Defaulted(WM_NCACTIVATE), 1) << "only the activation at the start";
        const HWND other = ShowOtherWindow();
        EXPECT_EQ(GetActiveWindow(), saver);
        // A null handle reports that the activation did not change: the saver refused to give it
        // up.
        EXPECT_EQ(SetActiveWindow(other), HWND());
        EXPECT_EQ(GetActiveWindow(), saver);
        EXPECT_FALSE(Probe()->Deactivated());
        EXPECT_NE(SendMessage(saver, WM_NCACTIVATE, TRUE, 0), 0);
        DestroyWindow(other);
    });
    Press('A');
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

TEST_F(FxWnd, SwallowsScreenSaveAndCloseAndLeavesOtherSystemCommandsToDefault) {
    const struct {
        UINT command;
        bool swallowed;
    } cases[] = {
        {SC_SCREENSAVE, true}, {SC_CLOSE, true},     {SC_MINIMIZE, false},
        {SC_KEYMENU, false},   {SC_TASKLIST, false}, {SC_MOVE, false},
    };
    Then([&] {
        const HWND saver = Saver();
        for (const auto& c : cases) {
            // The count adds up over the commands, so it starts anew for each case.
            Probe()->ClearDefaulted();
            // SC_CLOSE passed on to default processing would become WM_CLOSE, which destroys the
            // window, so swallowing it keeps the saver up.
            SendMessage(saver, WM_SYSCOMMAND, c.command, 0);
            EXPECT_EQ(Probe()->Defaulted(WM_SYSCOMMAND), c.swallowed ? 0 : 1) << std::hex << c.command;
            EXPECT_TRUE(IsWindow(saver)) << std::hex << c.command;
        }
        EXPECT_TRUE(SentCloses().empty());
        // The window manager's close request arrives as SC_CLOSE.
        ui().RequestClose(saver.value);
    });
    // A separate step, so that the request has been handled before the saver is looked at.
    Then([&] {
        EXPECT_TRUE(IsWindow(Saver()));
        EXPECT_FALSE(Probe()->Closing());
    });
    Press('A');
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
}

}  // namespace
}  // namespace frame_test
