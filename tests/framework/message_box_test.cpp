// Tests of AfxMessageBox: the icon rule, and on the platform the caption and the owner of the box.
#include "framework/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/app.h"
#include "framework/wnd.h"
#include "tests/framework/platform_fixture.h"

TEST(AfxMessageBoxStyle, AnOkBoxWithoutIconGetsTheExclamationIcon) {
    struct Case {
        UINT type;
        UINT expected;
    };
    // MB_OK is 0, so an OK box cannot be found by testing for a bit: the button part of the style
    // has to be zero. Modality bits lie outside that part, which is why the system modal row also
    // gains the icon.
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OK | MB_SYSTEMMODAL, MB_OK | MB_SYSTEMMODAL | MB_ICONEXCLAMATION},
        {MB_OK | MB_ICONHAND, MB_OK | MB_ICONHAND},  // an icon named is kept
        {MB_OK | MB_ICONASTERISK, MB_OK | MB_ICONASTERISK},
        {MB_OKCANCEL, MB_OKCANCEL},  // only OK boxes get the icon
        {MB_YESNO, MB_YESNO},
    };
    for (const Case& c : cases) EXPECT_EQ(afx::MessageBoxStyle(c.type), c.expected) << std::hex << c.type;
}

namespace {

// What the box looked like while it was up, read by a timer callback that then closes it.
struct SeenBox {
    // This separates a box that was inspected and had no owner from a callback that found no box,
    // since the other fields look alike in both cases.
    bool seen = false;
    std::string caption;
    HWND owner;
};
// The result is global because a timer callback has no argument through which a test could pass
// its own object.
SeenBox gSeen;

void InspectAndCloseTheBox(HWND, UINT, UINT idTimer, DWORD) {
    // A timer repeats until it is killed, so it is stopped first to keep it from firing again on a
    // later window.
    KillTimer(HWND(), idTimer);
    const HWND box = GetActiveWindow();
    if (!box) return;
    gSeen.seen = true;
    char caption[64] = {};
    GetWindowText(box, caption, sizeof caption);
    gSeen.caption = caption;
    gSeen.owner = GetParent(box);
    // This is the message a press of OK sends, so AfxMessageBox returns IDOK. Because it is
    // posted, the callback returns before the box closes.
    PostMessage(box, WM_COMMAND, IDOK, 0);
}

class AfxMessageBoxTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The record outlives each test, so it is reset here to keep one test from passing on what
        // another saw.
        gSeen = {};
        WNDCLASS wc;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "MessageBoxTestMain";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        UnregisterClass("MessageBoxTestMain", AfxGetInstanceHandle());
        PlatformFixture::TearDown();
    }
    int ShowBox() {
        // The timer has to be set first because AfxMessageBox blocks until the box closes, and its
        // message loop is what delivers the callback. For a timer without a window the system
        // chooses the id, so the callback kills the id it is given and not 1.
        SetTimer(HWND(), 1, 50, InspectAndCloseTheBox);
        return AfxMessageBox("Do config");
    }
};

}  // namespace

TEST_F(AfxMessageBoxTest, TheCaptionIsTheApplicationsNameAndNoWindowOwnsItWithoutMainWindow) {
    CWinApp app("ScreenSaver.Larko");
    EXPECT_EQ(ShowBox(), IDOK);
    ASSERT_TRUE(gSeen.seen);
    EXPECT_EQ(gSeen.caption, "ScreenSaver.Larko");
    EXPECT_FALSE(gSeen.owner);
}

TEST_F(AfxMessageBoxTest, TheMainWindowOwnsTheBox) {
    CWinApp app("Caption");
    CWnd main;
    ASSERT_TRUE(
        main.CreateEx(0, "MessageBoxTestMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(), nullptr));
    // The main window is both active and registered with the application here. The next test
    // separates the two, to show that an active pop-up of the main window comes before the main
    // window itself.
    SetActiveWindow(main.m_hWnd);
    app.m_pMainWnd = &main;
    EXPECT_EQ(ShowBox(), IDOK);
    ASSERT_TRUE(gSeen.seen);
    EXPECT_EQ(gSeen.owner, main.m_hWnd);
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

TEST_F(AfxMessageBoxTest, AnActivePopUpOfTheMainWindowOwnsTheBox) {
    CWinApp app("Caption");
    CWnd main, popup;
    ASSERT_TRUE(
        main.CreateEx(0, "MessageBoxTestMain", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(), nullptr));
    ASSERT_TRUE(popup.CreateEx(0, "MessageBoxTestMain", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, main.m_hWnd, HMENU(),
                               nullptr));
    SetActiveWindow(popup.m_hWnd);
    app.m_pMainWnd = &main;
    EXPECT_EQ(ShowBox(), IDOK);
    ASSERT_TRUE(gSeen.seen);
    EXPECT_EQ(gSeen.owner, popup.m_hWnd);
    // The application must not keep a pointer to a window that is about to go. The pop-up is then
    // destroyed before its owner.
    app.m_pMainWnd = nullptr;
    popup.DestroyWindow();
    main.DestroyWindow();
}
