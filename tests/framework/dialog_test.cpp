// Tests of CDialog: the modal run through the framework's dialog procedure, the default OK and Cancel,
// control commands and scroll messages through the map, the owner choice and CenterWindow.
#include "framework/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app.h"
#include "tests/framework/platform_fixture.h"

namespace {

constexpr UINT kTestDialog = 300;
constexpr int kOtherButton = 103;
constexpr int kScrollBar = 104;

// Posts one message to itself from OnInitDialog, which the modal loop then delivers.
class CScriptedDialog : public CDialog {
public:
    explicit CScriptedDialog(CWnd* pParent = nullptr) : CDialog(kTestDialog, pParent) {}

    // WM_NULL means that nothing is posted. The modal loop then gets no message from the script,
    // so a test that calls DoModal must set this field first.
    UINT postMessage = WM_NULL;
    WPARAM postWParam = 0;
    LPARAM postLParam = 0;
    std::vector<std::string> calls;
    // This is read during OnInitDialog and kept, because m_hWnd is empty again once DoModal has
    // returned.
    HWND ownerAtInit;
    CWnd* objectAtInit = nullptr;
    CWnd* scrollBarSeen = nullptr;
    // The start value is no real scroll code. SB_LINEUP is 0, so a zero here could not be told
    // from a handler that never ran.
    UINT scrollCodeSeen = 99;
    CWnd* scrollBarItem = nullptr;

protected:
    BOOL OnInitDialog() override {
        calls.push_back("OnInitDialog");
        ownerAtInit = ::GetParent(m_hWnd);
        objectAtInit = FromHandlePermanent(m_hWnd);
        scrollBarItem = GetDlgItem(kScrollBar);
        // In the 16-bit layout wParam carries the control id, and lParam the control's handle in
        // its low word with the notification in its high word. The handle exists only once the
        // dialog does, so the test leaves lParam 0 and it is completed here.
        if (postMessage == WM_COMMAND && postLParam == 0) {
            postLParam = MAKELPARAM(::GetDlgItem(m_hWnd, postWParam).value, BN_CLICKED);
        }
        // For a scroll message the low word is the position, here 0, and the high word is the
        // handle of the scroll bar control.
        if (postMessage == WM_VSCROLL) {
            postLParam = MAKELPARAM(0, ::GetDlgItem(m_hWnd, kScrollBar).value);
        }
        // Posting instead of sending lets OnInitDialog finish before the handler calls EndDialog,
        // so the message takes the normal route through the modal loop.
        if (postMessage != WM_NULL) PostMessage(postMessage, postWParam, postLParam);
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        calls.push_back("OnOK");
        // The base handler is what ends the modal run, here with IDOK. Without this call the
        // dialog would stay open and DoModal would not return.
        CDialog::OnOK();
    }
    void OnCancel() override {
        calls.push_back("OnCancel");
        CDialog::OnCancel();
    }
    void OnOther() {
        calls.push_back("OnOther");
        // The result differs from IDOK, IDCANCEL and -1, so a return of 42 from DoModal can only
        // have come through this handler.
        EndDialog(42);
    }
    void OnVScroll(UINT nSBCode, UINT, CWnd* pScrollBar) {
        calls.push_back("OnVScroll");
        scrollCodeSeen = nSBCode;
        scrollBarSeen = pScrollBar;
        EndDialog(7);
    }

    DECLARE_MESSAGE_MAP()
};

// OK and Cancel need no entries here: they reach the virtual OnOK and OnCancel through CDialog.
// The other button and the scroll bar have no such virtual function and depend on this map.
BEGIN_MESSAGE_MAP(CScriptedDialog, CDialog)
    ON_BN_CLICKED(kOtherButton, OnOther)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class DialogTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "DialogTestOwner";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        // Temporary window objects are dropped and the class is unregistered while the session
        // still exists. The base TearDown ends the session, so it has to come last.
        CWnd::DeleteTempMap();
        UnregisterClass("DialogTestOwner", AfxGetInstanceHandle());
        PlatformFixture::TearDown();
    }
    // A visible pop-up window with a framework object, owned by hOwner.
    void MakeWindow(CWnd& wnd, int x, int y, int cx, int cy, HWND hOwner = HWND()) {
        // A failed ASSERT returns from this helper alone, not from the test that called it, so the
        // test carries on with an unbound window object.
        ASSERT_TRUE(
            wnd.CreateEx(0, "DialogTestOwner", "", WS_POPUP | WS_VISIBLE, x, y, cx, cy, hOwner, HMENU(), nullptr));
    }
};

}  // namespace

TEST_F(DialogTest, ModalRunEndsWithTheCodeOfWhatClosedIt) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        int result;
        std::vector<std::string> calls;
    };
    // Each row posts one message and names both the expected DoModal result and the exact order of
    // handler calls. WM_CLOSE ends in OnCancel just as the Cancel button does, so both rows give
    // IDCANCEL.
    const std::vector<Case> cases = {
        {"OK button", WM_COMMAND, IDOK, IDOK, {"OnInitDialog", "OnOK"}},
        {"Cancel button", WM_COMMAND, IDCANCEL, IDCANCEL, {"OnInitDialog", "OnCancel"}},
        {"close", WM_CLOSE, 0, IDCANCEL, {"OnInitDialog", "OnCancel"}},
        {"a control's click", WM_COMMAND, kOtherButton, 42, {"OnInitDialog", "OnOther"}},
        {"a scroll bar", WM_VSCROLL, SB_LINEUP, 7, {"OnInitDialog", "OnVScroll"}},
    };
    for (const Case& c : cases) {
        // A new dialog object per row keeps the recorded calls of one run out of the next.
        CScriptedDialog dlg;
        dlg.postMessage = c.message;
        dlg.postWParam = c.wParam;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        EXPECT_EQ(dlg.calls, c.calls) << c.what;
        // The object was already bound to its window when OnInitDialog ran. By the time DoModal
        // returns the binding is gone, which the next check confirms.
        EXPECT_EQ(dlg.objectAtInit, &dlg) << c.what;
        EXPECT_FALSE(dlg.m_hWnd) << c.what;
    }
}

TEST_F(DialogTest, ScrollMessagesNameTheScrollBarControl) {
    CScriptedDialog dlg;
    dlg.postMessage = WM_VSCROLL;
    dlg.postWParam = SB_LINEDOWN;
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(dlg.scrollCodeSeen, SB_LINEDOWN);
    ASSERT_NE(dlg.scrollBarSeen, nullptr);
    // Both pointers came from the same control handle, one through GetDlgItem and one through the
    // scroll handler's argument, so the handle map has to give the same object both times. They
    // are compared here and not dereferenced.
    EXPECT_EQ(dlg.scrollBarSeen, dlg.scrollBarItem);
}

TEST_F(DialogTest, TheOwnerIsTheParentElseTheMainWindowElseNone) {
    {
        CScriptedDialog dlg;
        dlg.postMessage = WM_CLOSE;
        dlg.DoModal();
        EXPECT_FALSE(dlg.ownerAtInit);  // no parent, no application
    }
    // This window exists before any application object does, so the next dialog can get its owner
    // only from the constructor argument.
    CWnd parent;
    MakeWindow(parent, 0, 0, 200, 100);
    {
        CScriptedDialog dlg(&parent);
        dlg.postMessage = WM_CLOSE;
        dlg.DoModal();
        EXPECT_EQ(dlg.ownerAtInit, parent.m_hWnd);
    }
    CWinApp app;
    CWnd main;
    MakeWindow(main, 0, 0, 300, 200);
    // With no parent passed, the dialog falls back to the application's main window. It is set by
    // hand here because the application object is never run.
    app.m_pMainWnd = &main;
    {
        CScriptedDialog dlg;
        dlg.postMessage = WM_CLOSE;
        dlg.DoModal();
        EXPECT_EQ(dlg.ownerAtInit, main.m_hWnd);
    }
    // The pointer is cleared before the window it names is destroyed. This also sets up the last
    // case, where an application exists but has no window to offer.
    app.m_pMainWnd = nullptr;
    {
        CScriptedDialog dlg;
        dlg.postMessage = WM_CLOSE;
        dlg.DoModal();
        EXPECT_FALSE(dlg.ownerAtInit);  // an application without main window
    }
    main.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(DialogTest, AMissingTemplateEndsTheModalRunWithMinusOne) {
    // No template has the id 999, so no dialog window is created. DoModal reports that as -1,
    // which cannot be confused with a button's id.
    CDialog dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.m_hWnd);
}

TEST_F(DialogTest, CenterWindowCentresOverTheOwnerOrTheScreenAndKeepsWithinTheScreen) {
    // The screen size is read at run time, so the expected rectangles near the edges hold for
    // whatever size the session has.
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* what;
        bool hasOwner;
        RECT owner;
        RECT expected;  // the 60x40 pop-up after centring
    };
    // Worked example for the right edge: the owner spans cxScreen - 40 to cxScreen + 60, so its
    // middle is cxScreen + 10. A 60 wide pop-up would run from cxScreen - 20 to cxScreen + 40 and
    // is moved left by 40, ending flush with the screen. In the last row the centred corner would
    // be (-80, -60) and is moved to (0, 0). The window is shifted, never resized.
    const Case cases[] = {
        {"over the owner", true, {100, 100, 300, 200}, {170, 130, 230, 170}},
        {"over the screen",
         false,
         {},
         {static_cast<SHORT>(cxScreen / 2 - 30), static_cast<SHORT>(cyScreen / 2 - 20),
          static_cast<SHORT>(cxScreen / 2 + 30), static_cast<SHORT>(cyScreen / 2 + 20)}},
        {"pushed back from the right and bottom",
         true,
         {static_cast<SHORT>(cxScreen - 40), static_cast<SHORT>(cyScreen - 20), static_cast<SHORT>(cxScreen + 60),
          static_cast<SHORT>(cyScreen + 40)},
         {static_cast<SHORT>(cxScreen - 60), static_cast<SHORT>(cyScreen - 40), static_cast<SHORT>(cxScreen),
          static_cast<SHORT>(cyScreen)}},
        {"pushed back from the left and top", true, {-100, -80, 0, 0}, {0, 0, 60, 40}},
    };
    for (const Case& c : cases) {
        CWnd owner;
        if (c.hasOwner) {
            MakeWindow(owner, c.owner.left, c.owner.top, c.owner.right - c.owner.left, c.owner.bottom - c.owner.top);
        }
        CWnd popup;
        // Without an owner the handle is still empty, which makes the pop-up unowned and sends
        // CenterWindow to the screen case.
        MakeWindow(popup, 5, 5, 60, 40, owner.m_hWnd);
        popup.CenterWindow();
        RECT rc;
        popup.GetWindowRect(&rc);
        EXPECT_EQ(rc, c.expected) << c.what << ": " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        // The owned window goes first, while its owner is still alive.
        popup.DestroyWindow();
        if (c.hasOwner) owner.DestroyWindow();
    }
}

// Two monitors side by side: the middle of the screen is the edge between them. An unowned window goes to the
// middle of the primary monitor and stays on it; an owned one follows its owner anywhere on the screen.
TEST_F(DialogTest, CenterWindowWithoutAnOwnerCentresOnThePrimaryMonitorAndKeepsOnIt) {
    // The rectangle is given as left, top, right, bottom, so the primary monitor is the right
    // half, 320 wide and 240 high. Its middle is (480, 120), which puts the 60x40 pop-up at 450 to
    // 510 and 100 to 140.
    session->Backend().SetPrimaryMonitor({320, 0, 640, 240});
    struct Case {
        const char* what;
        bool hasOwner;
        RECT owner;
        RECT expected;  // the 60x40 pop-up after centring
    };
    // The last owner has its middle at (450, 390), so the pop-up reaches down to 410. That is
    // below the primary monitor's bottom of 240, which shows that an owned window is not pulled
    // back onto that monitor.
    const Case cases[] = {
        {"on the primary monitor", false, {}, {450, 100, 510, 140}},
        {"over an owner on the other monitor", true, {0, 100, 100, 200}, {20, 130, 80, 170}},
        {"over an owner below the primary monitor", true, {400, 300, 500, 480}, {420, 370, 480, 410}},
    };
    for (const Case& c : cases) {
        CWnd owner;
        if (c.hasOwner) {
            MakeWindow(owner, c.owner.left, c.owner.top, c.owner.right - c.owner.left, c.owner.bottom - c.owner.top);
        }
        CWnd popup;
        MakeWindow(popup, 5, 5, 60, 40, owner.m_hWnd);
        popup.CenterWindow();
        RECT rc;
        popup.GetWindowRect(&rc);
        EXPECT_EQ(rc, c.expected) << c.what << ": " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
        popup.DestroyWindow();
        if (c.hasOwner) owner.DestroyWindow();
    }
}

TEST_F(DialogTest, CenterWindowOverAnAlternateOwner) {
    CWnd owner, alternate, popup;
    MakeWindow(owner, 0, 0, 100, 100);
    MakeWindow(alternate, 200, 200, 100, 60);
    MakeWindow(popup, 0, 0, 40, 20, owner.m_hWnd);
    // The alternate window has its middle at (250, 230), giving {230, 220, 270, 240}. The real
    // owner would have given {30, 40, 70, 60}, so the result shows which window was used.
    popup.CenterWindow(&alternate);
    RECT rc;
    popup.GetWindowRect(&rc);
    EXPECT_EQ(rc, (RECT{230, 220, 270, 240}));
    popup.DestroyWindow();
    alternate.DestroyWindow();
    owner.DestroyWindow();
}
