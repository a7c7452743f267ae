// Creation, showing, the first paint, closing and destruction of a window: the message sequences, and the
// 16-bit handles.
#include <gtest/gtest.h>

#include "sample_window.h"
#include "win16/kernel/kernel.h"

using namespace win16::testing;

// Popup is called without a style here, and no showing or painting message is expected. The whole
// list is compared, so one extra message during creation fails the test too.
TEST(CreateWindow, SendsNcCreateCreateSizeMove) {
    SampleSession session;
    HWND hwnd = session.Popup(10, 20, 100, 50);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Ids(session.MessagesTo(hwnd)), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    const auto ms = session.MessagesTo(hwnd);
    // MAKELPARAM puts its first argument in the low word: width 100 and height 50 give 0x00320064.
    // The move packs x and y the same way.
    EXPECT_EQ(ms[2].lParam, MAKELPARAM(100, 50));
    EXPECT_EQ(ms[3].lParam, MAKELPARAM(10, 20));
    EXPECT_TRUE(ms[0].sent);
}

TEST(CreateWindow, CreateStructReachesNcCreateAndCreate) {
    SampleSession session;
    int seen = 0;
    // Only the address of this variable is compared; its value is never read.
    int param = 42;
    // ASSERT_NE leaves just this lambda, not the test. A missing structure therefore also shows as
    // a count below 2 at the end, since the increment is the last step.
    SampleBehaviour().onMessage = [&](HWND, UINT msg, WPARAM, LPARAM lParam) {
        if (msg != WM_NCCREATE && msg != WM_CREATE) return;
        CREATESTRUCT* cs = win16::CreateStructFromLParam(lParam);
        ASSERT_NE(cs, nullptr);
        EXPECT_EQ(cs->lpCreateParams, &param);
        EXPECT_EQ(cs->cx, 30);
        EXPECT_STREQ(cs->lpszName, "Title");
        ++seen;
    };
    HWND hwnd =
        CreateWindow("Sample", "Title", WS_POPUP, 1, 2, 30, 40, HWND(), HMENU(), win16::ProgramInstance(), &param);
    EXPECT_TRUE(hwnd);
    EXPECT_EQ(seen, 2);
    // A number that was never handed out as a token gives null, not a wild pointer.
    EXPECT_EQ(win16::CreateStructFromLParam(12345), nullptr);
}

TEST(CreateWindow, FailsWhenCreateAnswersMinusOne) {
    SampleSession session;
    SampleBehaviour().onMessage = [&](HWND, UINT, WPARAM, LPARAM) {};
    // Static, because the window procedure below must be a lambda without captures to convert to a
    // plain function pointer, and such a lambda can still use a static local.
    static bool refuse = true;
    WNDCLASS wc;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CREATE && refuse) return -1;
        return DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Refusing";
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_FALSE(RegisterClass(&wc)) << "a class name is registered once";
    // WS_VISIBLE is asked for on purpose: a creation that succeeded would show the window, so the
    // check for no active window proves that the refusal came before activation.
    HWND hwnd =
        CreateWindow("Refusing", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
    EXPECT_FALSE(hwnd);
    EXPECT_FALSE(GetActiveWindow());
    EXPECT_FALSE(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
}

TEST(ShowWindow, ActivatesThenUpdateWindowPaintsAtOnce) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 640, 480, WS_POPUP, WS_EX_TOPMOST);
    // Drops the creation messages, so that the list compared below starts with the showing.
    session.ClearMessages();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    // No message loop has run yet, so UpdateWindow must have delivered the paint by itself. The
    // erase follows WM_PAINT because BeginPaint sends it from within the paint handler.
    EXPECT_EQ(Ids(session.MessagesTo(hwnd)), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE,
                                                                WM_ACTIVATE, WM_SETFOCUS, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    session.ClearMessages();
    // True means that the loop ran dry without meeting a quit message; the close test below
    // expects false.
    EXPECT_TRUE(session.RunUntilIdle());
    EXPECT_EQ(session.MessageIdsTo(hwnd, {WM_PAINT}), std::vector<UINT>{}) << "painted once only";
}

TEST(ShowWindow, FirstPaintComesBeforeTheFirstTimerTick) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 640, 480, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    SetTimer(hwnd, 1, 0, nullptr);
    // Moves the clock on before the window is shown and painted, so the timer is already due and
    // could overtake the paint if the order were wrong.
    session.Backend().Advance(100);
    session.ClearMessages();
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    session.RunFor(1);
    auto ids = session.MessageIdsTo(hwnd, {WM_PAINT, WM_TIMER});
    // An assertion rather than an expectation, since the next lines index the first two entries.
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], WM_PAINT);
    EXPECT_EQ(ids[1], WM_TIMER);
}

TEST(ShowWindow, WithoutActivationLeavesTheActiveWindow) {
    SampleSession session;
    HWND a = session.Popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    HWND b = session.Popup(50, 50, 100, 100);
    ShowWindow(b, SW_SHOWNOACTIVATE);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_TRUE(IsWindowVisible(b));
    // The window is already visible here; SW_SHOW must activate it all the same.
    ShowWindow(b, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), b);
}

TEST(DefWindowProc, CloseDestroysAndTheQuitEndsTheLoopWithItsCode) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    HWND child = session.Child(hwnd, 0, 0, 10, 10);
    session.RunUntilIdle();
    session.ClearMessages();
    // Posted, not sent: nothing happens until the loop below takes it from the queue and
    // DefWindowProc turns it into a destruction.
    PostMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(session.RunUntilIdle());
    EXPECT_EQ(session.ExitCode(), 7);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(child));
    // Collected from the messages of all windows, because lists for single windows would lose how
    // parent and child interleave.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& m : session.Messages())
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY || m.message == WM_CLOSE)
            order.push_back({m.hwnd, m.message});
    // The parent hears WM_DESTROY before its child but WM_NCDESTROY after it, so the child's whole
    // end lies between the two.
    EXPECT_EQ(
        order,
        (std::vector<std::pair<HWND, UINT>>{
            {hwnd, WM_CLOSE}, {hwnd, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {hwnd, WM_NCDESTROY}}));
    EXPECT_FALSE(win16::EndedByBackend());
}

TEST(GetMessage, ReturnsFalseForQuitWithTheExitCode) {
    SampleSession session;
    PostQuitMessage(3);
    MSG msg;
    // The false return ends a usual message loop, but the structure is filled in all the same; the
    // exit code travels in wParam.
    EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
}

TEST(GetMessage, PostedMessagesKeepTheirOrderAndSendIsSynchronous) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 10, 10);
    std::vector<UINT> got;
    SampleBehaviour().onMessage = [&](HWND, UINT msg, WPARAM, LPARAM) {
        // Leaves out the system's own messages, whose ids lie below WM_USER.
        if (msg >= WM_USER) got.push_back(msg);
    };
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    SendMessage(hwnd, WM_USER + 3, 0, 0);
    // The sent message overtakes the two posted before it: it calls the window procedure directly,
    // while they wait for the loop.
    EXPECT_EQ(got, std::vector<UINT>{WM_USER + 3});
    session.RunUntilIdle();
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST(DestroyWindow, MessagesForADestroyedWindowAreDropped) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 10, 10);
    PostMessage(hwnd, WM_USER, 0, 0);
    DestroyWindow(hwnd);
    // Removes the messages of the destruction itself, so anything recorded afterwards could only
    // be the one posted earlier.
    session.ClearMessages();
    session.RunUntilIdle();
    EXPECT_TRUE(session.MessagesTo(hwnd).empty());
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST(DestroyWindow, HandlesAreNotReusedUntilTheRangeWraps) {
    SampleSession session;
    HWND first = session.Popup(0, 0, 10, 10);
    DestroyWindow(first);
    HWND second = session.Popup(0, 0, 10, 10);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    // Through the whole 16-bit range: a live handle is skipped when the counter comes round.
    for (int i = 0; i < 70000; ++i) {
        // A 16-bit handle has 65536 values, so 70000 creations take the counter round at least
        // once and past the handle still in use. Each window is destroyed at once to keep the
        // range free.
        HWND h = session.Popup(0, 0, 1, 1);
        ASSERT_TRUE(h);
        ASSERT_NE(h, second);
        DestroyWindow(h);
    }
    EXPECT_TRUE(IsWindow(second));
}

TEST(DestroyWindow, DestroysOwnedWindowsFirst) {
    SampleSession session;
    HWND owner = session.Popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    // For a popup the parent argument names an owner, and GetParent answers with that owner.
    HWND owned = session.Popup(10, 10, 50, 50, WS_POPUP | WS_VISIBLE, 0, owner);
    EXPECT_EQ(GetParent(owned), owner);
    session.ClearMessages();
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    std::vector<HWND> destroyed;
    for (const auto& m : session.Messages())
        if (m.message == WM_DESTROY) destroyed.push_back(m.hwnd);
    // An owned window gets its WM_DESTROY before the owner does, the reverse of a parent and its
    // child.
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner}));
}

TEST(WindowText, SetAndGetThroughMessages) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    SetWindowText(hwnd, "ScreenSaver.Larko");
    char buffer[8];
    // The count leaves out the terminator: 8 bytes hold 7 characters and the zero. The length
    // query gives the full 17.
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "ScreenS");
    EXPECT_EQ(GetWindowTextLength(hwnd), 17);
    ASSERT_FALSE(session.Backend().TopLevels().empty());
    EXPECT_EQ(session.Backend().TopLevels().front().title, "ScreenSaver.Larko");
}

TEST(PointerToLParam, TokensStayValidForTheNext4096) {
    int a = 0, b = 0;
    const LPARAM ta = win16::PointerToLParam(&a);
    EXPECT_EQ(win16::LParamToPointer(ta), &a);
    // With the first token these make 4096, so that one is the oldest still held. The next call
    // takes its place, although it passes the same pointer again: repeated pointers use up tokens
    // too.
    for (int i = 0; i < 4095; ++i) win16::PointerToLParam(&b);
    EXPECT_EQ(win16::LParamToPointer(ta), &a);
    win16::PointerToLParam(&b);
    EXPECT_EQ(win16::LParamToPointer(ta), nullptr);
    EXPECT_EQ(win16::PointerToLParam(nullptr), 0);
    EXPECT_EQ(win16::LParamToPointer(0), nullptr);
}

// The control classes are there from the start, before any dialog made them, and again after a reset.
TEST(CreateWindow, ControlClassesExistBeforeAnyDialog) {
    // The mixed case is deliberate: class names are looked up without regard to case, so the name
    // read back is compared with lstrcmpi.
    for (const char* name : {"BUTTON", "Static", "edit", "SCROLLBAR"}) {
        // A new session for each name, so every class is looked up in a fresh start.
        SampleSession s;
        HWND parent = s.Popup(0, 0, 200, 100, WS_POPUP | WS_VISIBLE);
        // For a WS_CHILD window the menu argument carries the control id, which GetDlgCtrlID reads
        // back.
        HWND control = CreateWindow(name, "x", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, parent, HMENU(7),
                                    win16::ProgramInstance(), nullptr);
        ASSERT_TRUE(control) << name;
        char className[16] = {};
        GetClassName(control, className, sizeof className);
        EXPECT_EQ(lstrcmpi(className, name), 0) << name;
        EXPECT_EQ(GetDlgCtrlID(control), 7) << name;
    }
}
