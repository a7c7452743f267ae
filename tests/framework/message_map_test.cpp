// Tests of message maps: chaining to the base class's map, Default, and the cracking of each handler's
// arguments. Messages go through AfxWndProc to objects bound to handles that name no platform window, so
// default processing here is the test class's DefWindowProc.
#include "framework/message_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/wnd.h"

namespace {

// The value differs from the 0, 1 and -1 that the handlers here give, so a test can tell from the
// result alone that default processing answered.
constexpr LRESULT kDefaultResult = 7700;

class CBaseTestWnd : public CWnd {
public:
    std::vector<std::string> calls;
    int defaultCount = 0;
    UINT lastDefaultMessage = 0;

protected:
    // Default processing ends here instead of in the platform, which would not know the invented
    // handles. Counting the calls shows whether a message was left unhandled.
    LRESULT DefWindowProc(UINT message, WPARAM, LPARAM) override {
        ++defaultCount;
        lastDefaultMessage = message;
        return kDefaultResult;
    }
    // The handlers are not virtual. Which one runs is decided by the map entry that is found
    // first, not by overriding.
    void OnTimer(UINT nIDEvent) { calls.push_back("base timer " + std::to_string(nIDEvent)); }
    void OnPaint() { calls.push_back("base paint"); }
    void OnBaseCommand() { calls.push_back("base command 10"); }
    void OnSharedCommand() { calls.push_back("base command 11"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTestWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_COMMAND(10, OnBaseCommand)
    ON_COMMAND(11, OnSharedCommand)
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd {
public:
    // The values of 99 are neither TRUE, FALSE nor a real state, so a field the handler did not
    // set cannot pass for a cracked 0 or 1.
    UINT activateState = 99;
    CWnd* activateOther = nullptr;
    BOOL activateMinimized = 99;
    BOOL activateAppActive = 99;
    HTASK activateAppTask;
    BOOL ncActivateArg = 99;
    BOOL ncActivateAnswer = TRUE;
    UINT mouseFlags = 0;
    CPoint mousePoint;
    CWnd* cursorWnd = nullptr;
    UINT cursorHitTest = 0, cursorMessage = 0;
    UINT keyChar = 0, keyRepeat = 0, keyFlags = 0;
    UINT sysId = 0;
    LPARAM sysLParam = 0;
    UINT scrollCode = 99, scrollPos = 0;
    CWnd* scrollBar = nullptr;
    LPCREATESTRUCT createStruct = nullptr;

protected:
    void OnTimer(UINT nIDEvent) {
        calls.push_back("derived timer " + std::to_string(nIDEvent));
        // Timer 2 alone is passed on. The qualified call goes straight to the base handler without
        // a second search of the maps.
        if (nIDEvent == 2) CBaseTestWnd::OnTimer(nIDEvent);
    }
    void OnClicked20() { calls.push_back("clicked 20"); }
    void OnShared() { calls.push_back("derived command 11"); }
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
        activateState = nState, activateOther = pWndOther, activateMinimized = bMinimized;
    }
    void OnActivateApp(BOOL bActive, HTASK hTask) { activateAppActive = bActive, activateAppTask = hTask; }
    BOOL OnNcActivate(BOOL bActive) {
        ncActivateArg = bActive;
        return ncActivateAnswer;
    }
    void OnMouseMove(UINT nFlags, CPoint point) { mouseFlags = nFlags, mousePoint = point; }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
        cursorWnd = pWnd, cursorHitTest = nHitTest, cursorMessage = message;
        // The base version runs Default for the message being handled, so the result comes from
        // DefWindowProc above, here 7700.
        return CWnd::OnSetCursor(pWnd, nHitTest, message);  // Default's result
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { keyChar = nChar, keyRepeat = nRepCnt, keyFlags = nFlags; }
    void OnSysCommand(UINT nID, LPARAM lParam) { sysId = nID, sysLParam = lParam; }
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
        scrollCode = nSBCode, scrollPos = nPos, scrollBar = pScrollBar;
    }
    // The pointer is stored and never followed, because the test sends WM_CREATE with an lParam of
    // 0. The answer of -1 is the one that refuses a creation.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        createStruct = lpCreateStruct;
        return -1;
    }

    DECLARE_MESSAGE_MAP()
};

// WM_PAINT and command 10 have no entry here, so the search goes on to the base map. Timer and
// command 11 appear in both maps, and this map is searched first.
BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
    ON_WM_TIMER()
    ON_BN_CLICKED(20, OnClicked20)
    ON_COMMAND(11, OnShared)
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_NCACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_SYSCOMMAND()
    ON_WM_VSCROLL()
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Binds a window object to a handle no platform window has, for the length of a test.
class MessageMapTest : public ::testing::Test {
protected:
    static constexpr HWND kHandle{0x7F01};
    static constexpr HWND kOther{0x7F02};

    // Attach puts the object into the handle map without creating a window, which is all
    // AfxWndProc needs to find it.
    void SetUp() override { ASSERT_TRUE(wnd.Attach(kHandle)); }
    void TearDown() override {
        // Detaching comes before the members are destroyed, because the destructor of a bound CWnd
        // destroys its window and these handles have none. The second object is detached even in
        // tests that never attached it. Temporary objects made for unknown handles are cleared
        // last.
        wnd.Detach();
        other.Detach();
        CWnd::DeleteTempMap();
    }
    // The window procedure is called directly, so the result comes straight back and no message
    // queue is involved.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) { return AfxWndProc(kHandle, message, wParam, lParam); }

    CDerivedTestWnd wnd;
    CBaseTestWnd other;
};

}  // namespace

TEST_F(MessageMapTest, TheDerivedEntryWinsOverTheBaseEntry) {
    // The timer handler returns nothing, and the map reports that as 0, not as the default result.
    EXPECT_EQ(Send(WM_TIMER, 1, 0), 0);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived timer 1"}));
    wnd.calls.clear();
    Send(WM_COMMAND, 11, 0);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived command 11"}));
    // An entry that matches ends the search, and default processing is not run in addition to the
    // handler.
    EXPECT_EQ(wnd.defaultCount, 0);
}

TEST_F(MessageMapTest, AMessageTheDerivedMapLacksReachesTheBaseEntry) {
    Send(WM_PAINT, 0, 0);
    Send(WM_COMMAND, 10, 0);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"base paint", "base command 10"}));
    EXPECT_EQ(wnd.defaultCount, 0);
}

TEST_F(MessageMapTest, ADerivedHandlerCanCallTheBaseHandler) {
    Send(WM_TIMER, 2, 0);
    // The order shows that the derived handler ran first and called the base one itself. The map
    // on its own would have run just one of them.
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived timer 2", "base timer 2"}));
}

TEST_F(MessageMapTest, AMessageNoMapHandlesGetsDefaultProcessingAndItsResult) {
    EXPECT_EQ(Send(WM_CLOSE, 0, 0), kDefaultResult);
    EXPECT_EQ(wnd.defaultCount, 1);
    EXPECT_EQ(wnd.lastDefaultMessage, WM_CLOSE);
    EXPECT_TRUE(wnd.calls.empty());
}

TEST_F(MessageMapTest, CommandsMatchTheirIdAndNotification) {
    struct Case {
        WPARAM id;
        WORD notification;
        const char* handled;  // null: default processing
    };
    // BN_CLICKED is 0, the same code as a plain command, so ON_COMMAND and ON_BN_CLICKED entries
    // both expect 0. EN_CHANGE is not 0, so it misses the entry for control 20 although the id
    // matches.
    const Case cases[] = {
        {20, BN_CLICKED, "clicked 20"},
        {10, 0, "base command 10"},
        {20, EN_CHANGE, nullptr},  // another notification of the same control
        {21, BN_CLICKED, nullptr},  // another control
    };
    for (const Case& c : cases) {
        wnd.calls.clear();
        wnd.defaultCount = 0;
        // The low word is the control's handle and the high word the notification. The handle is
        // made up, since matching uses just the id and the notification.
        Send(WM_COMMAND, c.id, MAKELPARAM(0x0123, c.notification));
        if (c.handled != nullptr) {
            EXPECT_EQ(wnd.calls, (std::vector<std::string>{c.handled})) << c.id;
            EXPECT_EQ(wnd.defaultCount, 0) << c.id;
        } else {
            EXPECT_TRUE(wnd.calls.empty()) << c.id;
            EXPECT_EQ(wnd.defaultCount, 1) << c.id;
        }
    }
}

TEST_F(MessageMapTest, ActivateCracksStateOtherWindowAndMinimized) {
    ASSERT_TRUE(other.Attach(kOther));
    // In the 16-bit layout wParam is the state, the low word of lParam the other window and the
    // high word the minimized flag.
    Send(WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(kOther.value, 1));
    EXPECT_EQ(wnd.activateState, WA_INACTIVE);
    EXPECT_EQ(wnd.activateOther, &other);  // the framework object of the other window
    EXPECT_EQ(wnd.activateMinimized, TRUE);

    Send(WM_ACTIVATE, WA_CLICKACTIVE, MAKELPARAM(0, 0));
    EXPECT_EQ(wnd.activateState, WA_CLICKACTIVE);
    // A handle of 0 gives a null pointer, not a temporary object, so a handler has to check it
    // before use.
    EXPECT_EQ(wnd.activateOther, nullptr);
    EXPECT_EQ(wnd.activateMinimized, FALSE);

    // A window without framework object arrives as a temporary object for its handle.
    Send(WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(0x7F03, 0));
    ASSERT_NE(wnd.activateOther, nullptr);
    EXPECT_EQ(wnd.activateOther->m_hWnd, HWND(0x7F03));
}

TEST_F(MessageMapTest, ActivateAppCracksActiveAndTask) {
    // The active flag is in wParam, and the task handle is in the low word of lParam.
    Send(WM_ACTIVATEAPP, 0, MAKELPARAM(0x0042, 0));
    EXPECT_EQ(wnd.activateAppActive, FALSE);
    EXPECT_EQ(wnd.activateAppTask, HTASK(0x0042));
}

TEST_F(MessageMapTest, NcActivateReturnsTheHandlersAnswer) {
    wnd.ncActivateAnswer = FALSE;
    // Both answers are tried because a map that ignored the handler and returned a constant would
    // still get one of them right.
    EXPECT_EQ(Send(WM_NCACTIVATE, 0, 0), 0);
    EXPECT_EQ(wnd.ncActivateArg, FALSE);
    wnd.ncActivateAnswer = TRUE;
    EXPECT_EQ(Send(WM_NCACTIVATE, 1, 0), 1);
    EXPECT_EQ(wnd.ncActivateArg, TRUE);
}

TEST_F(MessageMapTest, MouseMoveCracksFlagsAndASigned16BitPoint) {
    struct Case {
        WORD x, y;
        SHORT expectedX, expectedY;
    };
    // Each word is read as a signed 16-bit number: 0xFFFF becomes -1, 0xFFFE becomes -2 and 0x8000
    // becomes -32768. Without the sign, a point just left of the window would land at 65535.
    const Case cases[] = {{10, 20, 10, 20}, {0xFFFF, 0xFFFE, -1, -2}, {0x7FFF, 0x8000, 32767, -32768}};
    for (const Case& c : cases) {
        Send(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(wnd.mouseFlags, MK_LBUTTON | MK_SHIFT);
        EXPECT_EQ(wnd.mousePoint, CPoint(c.expectedX, c.expectedY));
    }
}

TEST_F(MessageMapTest, SetCursorCracksWindowHitTestAndMessageAndDefaultGivesTheResult) {
    // wParam names the window, the low word of lParam the hit test and the high word the mouse
    // message. The result has to travel from DefWindowProc back through OnSetCursor and the map.
    EXPECT_EQ(Send(WM_SETCURSOR, kHandle.value, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), kDefaultResult);
    EXPECT_EQ(wnd.cursorWnd, &wnd);
    EXPECT_EQ(wnd.cursorHitTest, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(wnd.cursorMessage, WM_MOUSEMOVE);
    EXPECT_EQ(wnd.lastDefaultMessage, WM_SETCURSOR);
}

TEST_F(MessageMapTest, KeyDownCracksKeyRepeatCountAndFlags) {
    // The repeat count is the low word of lParam and the flags are the high word, so swapping the
    // two would give 42 and 3.
    Send(WM_KEYDOWN, VK_SHIFT, MAKELPARAM(3, 0x002A));
    EXPECT_EQ(wnd.keyChar, VK_SHIFT);
    EXPECT_EQ(wnd.keyRepeat, 3);
    EXPECT_EQ(wnd.keyFlags, 0x002A);
}

TEST_F(MessageMapTest, SysCommandCracksCommandAndPassesLParam) {
    Send(WM_SYSCOMMAND, SC_SCREENSAVE, MAKELPARAM(5, 6));
    EXPECT_EQ(wnd.sysId, SC_SCREENSAVE);
    // This lParam is handed over whole, unlike the messages whose two words become separate
    // arguments.
    EXPECT_EQ(wnd.sysLParam, MAKELPARAM(5, 6));
}

TEST_F(MessageMapTest, VScrollCracksCodePositionAndScrollBar) {
    ASSERT_TRUE(other.Attach(kOther));
    // The code is in wParam, the position of 150 in the low word and the bar's handle in the high
    // word. The handle becomes the object attached to it.
    Send(WM_VSCROLL, SB_THUMBTRACK, MAKELPARAM(150, kOther.value));
    EXPECT_EQ(wnd.scrollCode, SB_THUMBTRACK);
    EXPECT_EQ(wnd.scrollPos, 150);
    EXPECT_EQ(wnd.scrollBar, &other);
    Send(WM_VSCROLL, SB_LINEDOWN, MAKELPARAM(0, 0));  // the window's own bar: no control
    EXPECT_EQ(wnd.scrollCode, SB_LINEDOWN);
    EXPECT_EQ(wnd.scrollBar, nullptr);
}

// The result has to keep its sign on the way out. Passed through an unsigned 16-bit value it would
// arrive as 65535 and no longer mean a refusal.
TEST_F(MessageMapTest, CreateReturnsTheHandlersSignedResult) { EXPECT_EQ(Send(WM_CREATE, 0, 0), -1); }

TEST(MessageMapLookup, FindsTheMostDerivedEntryAndNothingForUnmappedMessages) {
    // The lookup needs no bound window, as it searches the maps without running a handler. That is
    // why this test does without the fixture.
    CDerivedTestWnd wnd;
    const AFX_MSGMAP_ENTRY* timer = wnd.FindMessageEntry(WM_TIMER, 1, 0);
    const AFX_MSGMAP_ENTRY* paint = wnd.FindMessageEntry(WM_PAINT, 0, 0);
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(paint, nullptr);
    CBaseTestWnd base;
    EXPECT_NE(timer, base.FindMessageEntry(WM_TIMER, 1, 0));
    // Both objects give the same address because an entry belongs to its class's map and not to
    // the object. For the timer the addresses differ, as the derived class has its own entry.
    EXPECT_EQ(paint, base.FindMessageEntry(WM_PAINT, 0, 0));
    EXPECT_EQ(wnd.FindMessageEntry(WM_CLOSE, 0, 0), nullptr);
}
