// Tests of the application object and AfxWinMain's start-up sequence.
#include "framework/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/platform_fixture.h"

namespace {

// Runs AfxWinMain on an application object that records which of its overrides are called and in
// what order, then compares that record, the returned code and the stored start-up values with the
// expected ones. A test sets initInstanceResult, quitCode or renameTo first, because InitInstance
// reads them during the call. With FALSE the run ends without the message loop; with TRUE
// InitInstance posts the quit itself, so the loop can end. The last test calls Run by hand with
// messages of its own.
class CSequenceApp : public CWinApp {
public:
    explicit CSequenceApp(LPCSTR name = nullptr) : CWinApp(name) {}

    std::vector<std::string> calls;
    BOOL initInstanceResult = TRUE;
    int quitCode = 0;
    // This and the next field are copies taken inside InitInstance, so they keep what was readable
    // at that moment even when renameTo replaces the name afterwards.
    std::string cmdLineSeen;
    std::string appNameAtInitInstance;
    LPCSTR renameTo = nullptr;

    BOOL InitApplication() override {
        calls.push_back("InitApplication");
        return TRUE;
    }
    BOOL InitInstance() override {
        calls.push_back("InitInstance");
        cmdLineSeen = m_lpCmdLine;
        // A std::string must not be built from a null pointer, so a missing name is recorded as
        // text and fails the comparison instead.
        appNameAtInitInstance = m_pszAppName != nullptr ? m_pszAppName : "(null)";
        if (renameTo != nullptr) m_pszAppName = renameTo;
        // Posted before Run starts, so the loop finds the quit waiting; without it Run would wait
        // for a message that never comes.
        if (initInstanceResult) PostQuitMessage(quitCode);
        return initInstanceResult;
    }
    int Run() override {
        calls.push_back("Run");
        return CWinApp::Run();
    }
    int ExitInstance() override {
        calls.push_back("ExitInstance");
        return CWinApp::ExitInstance();
    }
};

using AppTest = PlatformFixture;

char gCommandLine[] = "/s now";

}  // namespace

TEST_F(AppTest, TheObjectIsTheCurrentApplicationWhileItLives) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CSequenceApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(AppTest, AfxWinMainStoresTheStartUpValues) {
    CSequenceApp app;
    app.initInstanceResult = FALSE;
    AfxWinMain(HINSTANCE(0x11), HINSTANCE(0x22), gCommandLine, SW_SHOWMAXIMIZED);
    EXPECT_EQ(app.m_hInstance, HINSTANCE(0x11));
    EXPECT_EQ(app.m_hPrevInstance, HINSTANCE(0x22));
    // Both sides are char pointers, so this compares addresses: the object must hold the caller's
    // buffer itself. The text is compared through cmdLineSeen below.
    EXPECT_EQ(app.m_lpCmdLine, gCommandLine);
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWMAXIMIZED);
    EXPECT_EQ(app.cmdLineSeen, "/s now");
}

TEST_F(AppTest, InitInstanceFalseEndsAfterExitInstanceWithoutRun) {
    CSequenceApp app;
    app.initInstanceResult = FALSE;
    EXPECT_EQ(AfxWinMain(HINSTANCE(1), HINSTANCE(), gCommandLine, SW_SHOWNORMAL), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"InitApplication", "InitInstance", "ExitInstance"}));
}

TEST_F(AppTest, InitInstanceTrueRunsTheLoopUntilQuitAndEndsWithItsCode) {
    // The -1 shows that a negative code also comes back unchanged.
    for (int code : {0, 3, -1}) {
        CSequenceApp app;
        app.quitCode = code;
        EXPECT_EQ(AfxWinMain(HINSTANCE(1), HINSTANCE(), gCommandLine, SW_SHOWNORMAL), code);
        EXPECT_EQ(app.calls, (std::vector<std::string>{"InitApplication", "InitInstance", "Run", "ExitInstance"}));
    }
}

TEST_F(AppTest, InitApplicationRunsForTheFirstInstanceOnly) {
    CSequenceApp app;
    app.initInstanceResult = FALSE;
    // The second argument, a previous instance that is not null, is what makes the start-up skip
    // InitApplication.
    AfxWinMain(HINSTANCE(1), HINSTANCE(2), gCommandLine, SW_SHOWNORMAL);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"InitInstance", "ExitInstance"}));
}

TEST_F(AppTest, WithoutANameTheApplicationIsNamedAfterTheExecutable) {
    CSequenceApp app;
    app.initInstanceResult = FALSE;
    AfxWinMain(HINSTANCE(1), HINSTANCE(), gCommandLine, SW_SHOWNORMAL);
    // This test program's file name, without directory and extension.
    EXPECT_EQ(app.appNameAtInitInstance, "framework_tests");
    EXPECT_STREQ(app.m_pszExeName, "framework_tests");
    EXPECT_STREQ(AfxGetAppName(), "framework_tests");
}

TEST_F(AppTest, TheStartupNameOutlivesARenameInInitInstance) {
    CSequenceApp app;
    app.initInstanceResult = FALSE;
    app.renameTo = "Renamed";
    AfxWinMain(HINSTANCE(1), HINSTANCE(), gCommandLine, SW_SHOWNORMAL);
    EXPECT_STREQ(app.m_pszAppName, "Renamed");
    EXPECT_STREQ(AfxGetAppName(), "framework_tests");
}

TEST_F(AppTest, AGivenNameIsKept) {
    CSequenceApp app("Given");
    app.initInstanceResult = FALSE;
    AfxWinMain(HINSTANCE(1), HINSTANCE(), gCommandLine, SW_SHOWNORMAL);
    EXPECT_EQ(app.appNameAtInitInstance, "Given");
}

TEST_F(AppTest, RunDispatchesPostedMessagesBeforeTheQuit) {
    // Static, because a lambda used as a plain function pointer cannot capture a local; it is
    // cleared since it would outlive a repeated run.
    static std::vector<UINT> seen;
    seen.clear();
    WNDCLASS wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Leaves out the system's own messages, such as those sent while the window is created.
        if (m >= WM_USER) seen.push_back(m);
        return DefWindowProc(h, m, w, l);
    };
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "RunTestWindow";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND hWnd =
        CreateWindow("RunTestWindow", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), AfxGetInstanceHandle(), nullptr);
    ASSERT_TRUE(hWnd);

    CSequenceApp app;
    app.initInstanceResult = FALSE;  // only for the names; the loop is run by hand below
    AfxWinMain(HINSTANCE(1), HINSTANCE(), gCommandLine, SW_SHOWNORMAL);
    PostMessage(hWnd, WM_USER + 1, 0, 0);
    PostMessage(hWnd, WM_USER + 2, 0, 0);
    PostQuitMessage(5);
    EXPECT_EQ(app.Run(), 5);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    DestroyWindow(hWnd);
    UnregisterClass("RunTestWindow", AfxGetInstanceHandle());
}
