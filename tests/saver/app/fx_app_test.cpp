// The application frame: the command-line rule, the single-instance rule, the start hooks, the frame's own
// configuration ("Do config") and its own saver (a black, cursor-less, top-most window over the screen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/saver/app/saver_fixture.h"

namespace {

using frame_test::kScreenHeight;
using frame_test::kScreenWidth;

// Runs the application frame from its command line to its exit code and checks which mode starts,
// which hooks are asked and what is left behind. Apart from the first test, which asks the
// command-line rule directly, the tests share the fixture's app object and its hooks list, which
// records the hooks in the order they were reached. Then, Press and Move only queue steps, and
// RunProgram plays them while the program waits for input. The script is therefore written before
// RunProgram, and the checks after it see the state at the end.
TEST(FxAppCommandLine, SaverModeOnlyWhenTheDecidingCharacterIsAnS) {
    const struct {
        const char* line;
        bool saver;
    } cases[] = {
        {"/s", true},      {"-S", true}, {"s", true},   {"S", true},    {"/save", true},
        {"-s 1234", true}, {"", false},  {"/c", false}, {" /s", false}, {"-", false},
        {"//s", false},    {"x", false}, {"/", false},  {"c", false},   {"/p 42", false},
    };
    CFxApp app;
    // One leading '/' or '-' is skipped and the next character decides. "//s" fails because the
    // second slash is the deciding character, " /s" fails because the space is, and "/" has
    // nothing left to decide.
    for (const auto& c : cases) {
        // The member takes a writable char*, so the const literal is copied into a string that
        // lives through the call.
        std::string line = c.line;
        app.m_lpCmdLine = line.data();
        EXPECT_EQ(app.IsSaverCommandLine() != FALSE, c.saver) << '"' << c.line << '"';
    }
}

class FxApp : public frame_test::SaverFixture {};

TEST_F(FxApp, ASecondInstanceEndsAtOnceAndShowsNothingInEitherMode) {
    for (const char* line : {"/s", ""}) {
        app.hooks.clear();
        session.ClearMessages();
        // The second argument is the previous instance; a value that is not null is enough to make
        // this run the second one.
        EXPECT_EQ(RunProgram(line, HINSTANCE(0x2222)), 0) << line;
        EXPECT_TRUE(app.hooks.empty()) << line;
        EXPECT_EQ(app.m_pMainWnd, nullptr) << line;
        // An empty member shows that the instance rule is applied before the strings are loaded.
        EXPECT_TRUE(app.m_strSaverSection.IsEmpty()) << "strings were loaded for " << line;
        EXPECT_TRUE(session.Messages().empty()) << line;
        EXPECT_TRUE(ui().TopLevels().empty()) << line;
    }
}

// Calls InitInstance directly with the members set by hand, because RunProgram gives back only an
// exit code and would not show the FALSE.
TEST_F(FxApp, InitInstanceWithAPreviousInstanceReturnsFalse) {
    std::string line = "/s";
    app.m_lpCmdLine = line.data();
    app.m_hPrevInstance = HINSTANCE(0x2222);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(app.hooks.empty());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(ui().TopLevels().empty());
}

TEST_F(FxApp, CanStartRefusingEndsTheProgramWithoutPrepareStartWindowOrDialog) {
    app.canStart = FALSE;
    for (const char* line : {"/s", ""}) {
        // Emptied so that the exact comparison below covers this run alone and not the run before
        // it.
        app.hooks.clear();
        EXPECT_EQ(RunProgram(line), 0) << line;
        EXPECT_EQ(app.hooks, std::vector<std::string>{"CanStart"}) << line;
        EXPECT_EQ(app.m_pMainWnd, nullptr) << line;
        EXPECT_TRUE(ui().TopLevels().empty()) << line;
    }
    // The strings are loaded before the hooks are asked.
    EXPECT_EQ(std::string(app.m_strSaverSection), "ScreenSaver.Larko");
}

TEST_F(FxApp, PrepareStartRefusingEndsTheProgramWithoutEitherMode) {
    app.prepareStart = FALSE;
    EXPECT_EQ(RunProgram("/s"), 0);
    // The list ends at PrepareStart, so neither RunSaver nor Configure was reached.
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"CanStart", "PrepareStart"}));
    EXPECT_TRUE(ui().TopLevels().empty());
}

TEST_F(FxApp, ConfigurationShowsDoConfigUnderTheSaverSectionAndEndsOnOk) {
    Then([&] {
        const HWND box = Front();
        ASSERT_TRUE(box);
        EXPECT_EQ(Text(box), "ScreenSaver.Larko");
        EXPECT_EQ(StaticTexts(box), "Do config");
        EXPECT_TRUE(ShowsAnIcon(box));
        EXPECT_TRUE(GetDlgItem(box, IDOK));
        EXPECT_FALSE(GetWindow(box, GW_OWNER)) << "no main window exists to own the box";
        EXPECT_EQ(Dialogs().size(), 1u);
    });
    // Closes the box after the checks above have been played; without this key the box would wait
    // until the script ran out.
    Press(VK_RETURN);
    EXPECT_EQ(RunProgram(""), 0);
    EXPECT_FALSE(ui().Starved()) << "the message box was still up when the script ran out";
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"CanStart", "PrepareStart", "Configure"}));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(FxApp, TheStringsGoToTheMembersAndTheApplicationNameBecomesTheSaverSection) {
    // Refusing at the first hook ends the run once the strings are loaded, so no script is needed
    // to close anything.
    app.canStart = FALSE;
    RunProgram("/s");
    EXPECT_EQ(std::string(app.m_strPWProtectedKey), "PWProtected");
    EXPECT_EQ(std::string(app.m_strIniFile), "control.ini");
    EXPECT_EQ(std::string(app.m_strPasswordSection), "ScreenSaver");
    EXPECT_EQ(std::string(app.m_strPasswordKey), "Password");
    EXPECT_EQ(std::string(app.m_strChangePasswordCaption), "Change Password");
    EXPECT_EQ(std::string(app.m_strHelpFile), "control.hlp");
    EXPECT_EQ(std::string(app.m_strSaverSection), "ScreenSaver.Larko");
    EXPECT_STREQ(app.m_pszAppName, "ScreenSaver.Larko");
}

// The frame alone: CFxApp's own window class, CFxWnd.
TEST_F(FxApp, TheFramesSaverIsABlackCursorlessTopMostWindowOverTheWholeScreen) {
    // Shared by the queued steps and the last check: the first step fills it while the saver is
    // up, and after the run it tells whether that window was destroyed.
    HWND saver;
    Then([&] {
        saver = Saver();
        ASSERT_TRUE(saver);
        EXPECT_EQ(app.m_pMainWnd->GetRuntimeClass(), RUNTIME_CLASS(CFxWnd));
        EXPECT_EQ(ClassOf(saver), "WindowsScreenSaverClass");
        // Equality rather than a mask, so a border or caption bit would fail too. The cast is
        // needed because WS_POPUP is the top bit, which makes the returned long negative.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(saver, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
        EXPECT_TRUE(static_cast<DWORD>(GetWindowLong(saver, GWL_EXSTYLE)) & WS_EX_TOPMOST);
        const RECT rc = RectOf(saver);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.right, kScreenWidth);
        EXPECT_EQ(rc.bottom, kScreenHeight);
        EXPECT_EQ(Front(), saver);
        EXPECT_EQ(GetFocus(), saver);
        ASSERT_EQ(ui().TopLevels().size(), 1u);
        EXPECT_TRUE(ui().TopLevels()[0].window.topmost);
        EXPECT_TRUE(ui().TopLevels()[0].window.fullScreen);
    });
    Then([&] {
        EXPECT_FALSE(ui().CursorVisible());
        // Counted over the whole screen so that a failure gives one message with a total, not one
        // for each pixel.
        int lit = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) lit += ui().Pixel(x, y) != 0;
        EXPECT_EQ(lit, 0) << "pixels that are not black";
        // Shows that the black pixels were read while the saver was still up.
        EXPECT_TRUE(IsWindow(saver));
    });
    Move(101, 100);
    EXPECT_EQ(RunProgram("/s"), 0);
    ExpectEndedByTheSaver();
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"CanStart", "PrepareStart", "RunSaver"}));
    EXPECT_FALSE(IsWindow(saver));
}

TEST_F(FxApp, AnotherSaverWindowClassNamedByTheApplicationIsTheOneCreated) {
    // Has to be set before RunProgram, since the class is read when the saver window is created.
    app.m_pSaverWndClass = RUNTIME_CLASS(CProbeWnd);
    Then([&] { EXPECT_EQ(app.m_pMainWnd->GetRuntimeClass(), RUNTIME_CLASS(CProbeWnd)); });
    // A key ends the saver here, where the test above uses a mouse movement.
    Press('A');
    EXPECT_EQ(RunProgram("-S"), 0);
    ExpectEndedByTheSaver();
}

TEST_F(FxApp, AFrameworkExceptionWhileTheSaverStartsIsReportedOnceAndEndsTheProgram) {
    app.m_pSaverWndClass = RUNTIME_CLASS(CThrowingProbeWnd);
    Then([&] {
        const HWND box = Front();
        ASSERT_TRUE(box);
        EXPECT_EQ(Text(box), "ScreenSaver.Larko");
        EXPECT_EQ(StaticTexts(box), "Unable to create screen saver");
        EXPECT_TRUE(ShowsAnIcon(box));
        EXPECT_FALSE(GetWindow(box, GW_OWNER));
    });
    // A single Return is queued, so a second box would find the script empty and show up as
    // Starved below.
    Press(VK_RETURN);
    EXPECT_EQ(RunProgram("/s"), 0);
    EXPECT_FALSE(ui().Starved()) << "the message box was not there, or came back";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(CThrowingProbeWnd::s_nLiving, 0) << "the window object was left behind";
}

TEST_F(FxApp, AWindowThatCannotBeCreatedEndsTheProgramSilently) {
    app.m_pSaverWndClass = RUNTIME_CLASS(CRefusingProbeWnd);
    // Nothing is queued, so any box or window that waited for input would starve.
    EXPECT_EQ(RunProgram("/s"), 0);
    EXPECT_FALSE(ui().Starved()) << "something waited for input";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(ui().TopLevels().empty());
    EXPECT_EQ(CRefusingProbeWnd::s_nLiving, 0) << "the window object was left behind";
}

TEST_F(FxApp, AWindowClassThatCannotBeRegisteredEndsTheProgramSilently) {
    WNDCLASS taken;
    taken.lpfnWndProc = DefWindowProc;
    taken.lpszClassName = "WindowsScreenSaverClass";
    // Takes the frame's class name first, so that the frame's own registration fails; without this
    // success the test would prove nothing.
    ASSERT_NE(RegisterClass(&taken), 0);
    app.m_pSaverWndClass = RUNTIME_CLASS(CRefusingProbeWnd);
    EXPECT_EQ(RunProgram("/s"), 0);
    EXPECT_FALSE(ui().Starved()) << "something waited for input";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(ui().TopLevels().empty());
    // RunSaver was reached, so the program ended while starting the saver and not because a hook
    // refused.
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"CanStart", "PrepareStart", "RunSaver"}));
}

}  // namespace
