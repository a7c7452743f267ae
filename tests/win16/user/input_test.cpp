// Input: backend events to mouse and key messages, WM_SETCURSOR and the cursor, capture, key state, Alt,
// Alt+F4, the window manager's close, and dragging by the caption.
#include <gtest/gtest.h>

#include "sample_window.h"

using namespace win16::testing;

namespace {

// Each test feeds raw mouse or key events to the session's headless backend, runs the message loop
// until it is idle, then compares the recorded messages with window, cursor or key state.
// InputSession gives many of the tests one visible, borderless 200 x 100 popup at (100, 50), so
// client coordinates are screen coordinates less (100, 50). It runs the loop and clears the record
// before the test starts, which keeps the messages of creation out of the comparisons. The sample
// class posts a quit message on WM_DESTROY, so a test that closes its window also ends the loop.
struct InputSession : SampleSession {
    InputSession() {
        hwnd = Popup(100, 50, 200, 100, WS_POPUP | WS_VISIBLE);
        RunUntilIdle();
        ClearMessages();
    }
    HWND hwnd;
};

}  // namespace

TEST(MouseInput, MoveSendsHitTestAndSetCursorThenPostsClientCoordinates) {
    InputSession s;
    s.Backend().MoveMouse(110, 60);
    s.RunUntilIdle();
    const auto ms = s.MessagesTo(s.hwnd);
    // The hit test and WM_SETCURSOR are sent straight to the window procedure, while the move
    // itself is posted, so order and kind of delivery are both checked.
    ASSERT_EQ(Ids(ms), (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_TRUE(ms[0].sent);
    // A hit test carries screen coordinates; the posted move carries client ones, here 110 - 100 =
    // 10 and 60 - 50 = 10.
    EXPECT_EQ(ms[0].lParam, MAKELPARAM(110, 60));
    EXPECT_EQ(ms[1].wParam, s.hwnd.value);
    // The low word is the hit-test answer and the high word the mouse message that caused the
    // cursor query.
    EXPECT_EQ(ms[1].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_FALSE(ms[2].sent);
    EXPECT_EQ(ms[2].lParam, MAKELPARAM(10, 10));
    POINT pt;
    GetCursorPos(&pt);
    EXPECT_EQ(pt, (POINT{110, 60}));
}

TEST(MouseInput, EveryBackendMoveIsAMessageEvenWithoutChange) {
    InputSession s;
    s.Backend().MoveMouse(110, 60);
    // No message is fetched between the two moves, so this also shows that a waiting move is not
    // merged with the next one.
    s.Backend().MoveMouse(110, 60);
    s.RunUntilIdle();
    EXPECT_EQ(s.MessageIdsTo(s.hwnd, {WM_MOUSEMOVE}).size(), 2u);
}

TEST(MouseInput, ButtonsTable) {
    struct Case {
        win16::backend::MouseButton button;
        UINT down, up;
        // The button's own bit, expected in wParam while it is down.
        WPARAM mk;
    };
    const Case cases[] = {
        {win16::backend::MouseButton::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
        {win16::backend::MouseButton::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
        {win16::backend::MouseButton::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
    };
    for (const Case& c : cases) {
        // A new session for each button, so that no held button or earlier click carries over.
        InputSession s;
        s.Backend().MoveMouse(150, 70);
        s.Backend().ButtonDown(c.button);
        s.Backend().ButtonUp(c.button);
        s.RunUntilIdle();
        const auto ms = s.MessagesTo(s.hwnd);
        // Leaves out the sent hit tests and cursor messages, whose number does not matter here.
        std::vector<RecordedMessage> posted;
        for (const auto& m : ms)
            if (!m.sent) posted.push_back(m);
        ASSERT_EQ(Ids(posted), (std::vector<UINT>{WM_MOUSEMOVE, c.down, c.up}));
        EXPECT_EQ(posted[1].wParam, c.mk);
        EXPECT_EQ(posted[1].lParam, MAKELPARAM(50, 20));
        // The released button is no longer counted as down, so its bit is gone from its own up
        // message.
        EXPECT_EQ(posted[2].wParam, 0);
    }
}

// Relies on CS_DBLCLKS in the sample class. Both clicks fall on the same point with no time
// advanced between them, and the second press then arrives as WM_LBUTTONDBLCLK in place of another
// WM_LBUTTONDOWN.
TEST(MouseInput, SecondQuickClickIsADoubleClickForCsDblclks) {
    InputSession s;
    s.Backend().Click(150, 70);
    s.Backend().Click(150, 70);
    s.Backend().Advance(0);
    s.RunUntilIdle();
    EXPECT_EQ(s.MessageIdsTo(s.hwnd, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
}

TEST(MouseInput, CaptureTakesTheMouseOutsideTheWindow) {
    InputSession s;
    SetCapture(s.hwnd);
    s.Backend().MoveMouse(10, 10);
    s.RunUntilIdle();
    auto ms = s.MessagesTo(s.hwnd);
    // With the mouse captured, the move comes alone: no hit test and no WM_SETCURSOR.
    ASSERT_EQ(Ids(ms), std::vector<UINT>{WM_MOUSEMOVE});
    // Client coordinates are signed: 10 - 100 = -90 and 10 - 50 = -40. Without the cast to SHORT,
    // LOWORD would give 65446 for -90.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(ms[0].lParam)), -90);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(ms[0].lParam)), -40);
    ReleaseCapture();
    EXPECT_FALSE(GetCapture());
    s.ClearMessages();
    // The same point as before, now without capture: it lies outside the window, which must hear
    // nothing.
    s.Backend().MoveMouse(10, 10);
    s.RunUntilIdle();
    EXPECT_TRUE(s.MessagesTo(s.hwnd).empty());
}

TEST(Cursor, VisibleOnlyWhereAClassCursorOrSetCursorGivesOne) {
    SampleSession s;
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    // This class names no cursor, unlike the sample class with its arrow.
    wc.lpszClassName = "NoCursor";
    RegisterClass(&wc);
    HWND bare =
        CreateWindow("NoCursor", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
    HWND arrow = s.Popup(200, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(bare && arrow);
    // (50, 50) lies in the bare window and (250, 50) in the one with the arrow, which starts at x
    // = 200.
    s.Backend().MoveMouse(50, 50);
    s.RunUntilIdle();
    EXPECT_FALSE(s.Backend().CursorVisible());
    s.Backend().MoveMouse(250, 50);
    s.RunUntilIdle();
    EXPECT_TRUE(s.Backend().CursorVisible());
    // A null cursor hides it at once, without another run of the loop.
    SetCursor(HCURSOR());
    EXPECT_FALSE(s.Backend().CursorVisible());
}

TEST(Cursor, AWindowAppearingUnderAStillCursorSetsIt) {
    HeadlessSession s;
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "NoCursor";
    RegisterClass(&wc);
    // Placed before the window exists, so the messages below can come only from the window
    // appearing, not from a movement.
    s.Backend().SetCursorPosition(320, 240);
    HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, "NoCursor", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
    s.RunUntilIdle();
    EXPECT_EQ(s.MessageIdsTo(hwnd, {WM_SETCURSOR, WM_MOUSEMOVE}), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_FALSE(s.Backend().CursorVisible());
}

// The mouse move that the platform makes itself when the window under a still cursor changes: the window
// hears of the mouse as if it had moved onto it, once, after the messages already posted.
TEST(StillCursor, AWindowShownUnderItGetsHitTestSetCursorAndAPostedMoveAtTheNextWait) {
    SampleSession s;
    s.Backend().SetCursorPosition(150, 120);
    // Created hidden, so that ShowWindow is the change under test.
    HWND hwnd = s.Popup(100, 100, 200, 100, WS_POPUP);
    // Posted before the window is shown, this must be handled before the hit test: the platform
    // makes its move only once the queue has run dry.
    PostMessage(hwnd, WM_USER, 0, 0);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    EXPECT_TRUE(s.MessageIdsTo(hwnd, {WM_NCHITTEST, WM_MOUSEMOVE}).empty()) << "before the loop waits";
    s.RunUntilIdle();
    std::vector<RecordedMessage> ms;
    // Keeps only the messages whose order matters; showing a window brings others too.
    for (const auto& m : s.MessagesTo(hwnd))
        if (m.message == WM_USER || m.message == WM_NCHITTEST || m.message == WM_SETCURSOR || m.message == WM_MOUSEMOVE)
            ms.push_back(m);
    ASSERT_EQ(Ids(ms), (std::vector<UINT>{WM_USER, WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_TRUE(ms[1].sent);
    EXPECT_EQ(ms[1].lParam, MAKELPARAM(150, 120));
    EXPECT_EQ(ms[2].lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_FALSE(ms[3].sent);
    EXPECT_EQ(ms[3].wParam, 0);
    // 150 - 100 = 50 and 120 - 100 = 20. The wParam above is 0 because no button is held.
    EXPECT_EQ(ms[3].lParam, MAKELPARAM(50, 20));
    s.ClearMessages();
    // Nothing has changed since the last run, so another idle wait must not make a second move.
    s.RunUntilIdle();
    EXPECT_TRUE(s.MessageIdsTo(hwnd, {WM_MOUSEMOVE}).empty()) << "one move for one change";
}

TEST(StillCursor, TheMoveGoesToWhateverWindowIsNowUnderIt) {
    struct Case {
        const char* what;
        // Makes a change with `below` at (100, 100, 200, 100) shown and `above` over it; the cursor is at
        // (150, 120). Returns the window that must get the move, or none.
        HWND (*change)(SampleSession&, HWND below, HWND above);
        UINT message;  // WM_MOUSEMOVE, or WM_NCMOUSEMOVE over a frame
    };
    const Case cases[] = {
        {"the window above destroyed",
         [](SampleSession&, HWND below, HWND above) {
             // `above` covers x 120 to 220 and y 100 to 160, so the cursor at (150, 120) was on
             // it; without it the point falls to `below`.
             DestroyWindow(above);
             return below;
         },
         WM_MOUSEMOVE},
        {"the window above hidden",
         [](SampleSession&, HWND below, HWND above) {
             ShowWindow(above, SW_HIDE);
             return below;
         },
         WM_MOUSEMOVE},
        {"the window above moved away",
         [](SampleSession&, HWND below, HWND above) {
             MoveWindow(above, 400, 300, 50, 50, TRUE);
             return below;
         },
         WM_MOUSEMOVE},
        {"a window moved under it",
         [](SampleSession& s, HWND, HWND) {
             HWND other = s.Popup(400, 300, 50, 50, WS_POPUP | WS_VISIBLE);
             // Made away from the cursor, then moved to cover x 140 to 190 and y 110 to 160. Being
             // the newest window, it lies on top.
             MoveWindow(other, 140, 110, 50, 50, TRUE);
             return other;
         },
         WM_MOUSEMOVE},
        {"a child shown under it", [](SampleSession& s, HWND, HWND above) { return s.Child(above, 20, 10, 30, 30); },
         WM_MOUSEMOVE},
        {"a window with a caption shown with its frame under it",
         [](SampleSession& s, HWND, HWND) { return s.Popup(140, 110, 100, 100, WS_POPUP | WS_CAPTION | WS_VISIBLE); },
         WM_NCMOUSEMOVE},
        {"a window shown elsewhere",
         [](SampleSession& s, HWND, HWND) {
             s.Popup(400, 300, 50, 50, WS_POPUP | WS_VISIBLE);
             return HWND();
         },
         0},
        {"the window under it moved with it still under it",
         [](SampleSession&, HWND, HWND above) {
             // The window now covers x 110 to 290 and y 110 to 190. The cursor's client position
             // changes from (30, 20) to (40, 10), but the window under it is the same, and that
             // alone decides.
             MoveWindow(above, 110, 110, 180, 80, TRUE);
             return HWND();
         },
         0},
        {"a window shown under it while the mouse is captured",
         [](SampleSession& s, HWND below, HWND) {
             // The new popup does lie under the cursor, yet while another window holds the capture
             // neither of them gets a move.
             SetCapture(below);
             s.Popup(140, 110, 50, 50, WS_POPUP | WS_VISIBLE);
             return HWND();
         },
         0},
    };
    for (const Case& c : cases) {
        SampleSession s;
        s.Backend().SetCursorPosition(150, 120);
        HWND below = s.Popup(100, 100, 200, 100, WS_POPUP | WS_VISIBLE);
        // Of a class that does not end the loop when it is destroyed, as the sample class does.
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "Above";
        RegisterClass(&wc);
        HWND above =
            CreateWindow("Above", "", WS_POPUP | WS_VISIBLE, 120, 100, 100, 60, HWND(), HMENU(), HINSTANCE(), nullptr);
        s.RunUntilIdle();
        // The starting point of every case: both windows appeared before the first wait, so one
        // move was made, for the top one. `below` has had none, so a later move to it must come
        // from the change.
        ASSERT_EQ(s.MessageIdsTo(above, {WM_MOUSEMOVE}).size(), 1u) << c.what << ": the window shown last";
        ASSERT_TRUE(s.MessageIdsTo(below, {WM_MOUSEMOVE}).empty()) << c.what;
        s.ClearMessages();
        const HWND expected = c.change(s, below, above);
        s.RunUntilIdle();
        std::vector<RecordedMessage> moves;
        // Looks at all windows, not just the expected one, so a stray move elsewhere fails the
        // case.
        for (const auto& m : s.Messages())
            if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) moves.push_back(m);
        if (!expected) {
            EXPECT_TRUE(moves.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(moves.size(), 1u) << c.what;
        EXPECT_EQ(moves[0].hwnd, expected) << c.what;
        EXPECT_EQ(moves[0].message, c.message) << c.what;
        POINT client{150, 120};
        // Done after the change, so it uses the window's new place: for the popup moved to (140,
        // 110) the point becomes (10, 10).
        ScreenToClient(expected, &client);
        if (c.message == WM_MOUSEMOVE) {
            EXPECT_EQ(moves[0].lParam, MAKELPARAM(client.x, client.y)) << c.what;
        } else {
            // The point is 10 pixels below the top of the frame, in the caption bar. A non-client
            // move has the hit-test code in wParam and keeps screen coordinates in lParam.
            EXPECT_EQ(moves[0].wParam, static_cast<WPARAM>(HTCAPTION)) << c.what;
            EXPECT_EQ(moves[0].lParam, MAKELPARAM(150, 120)) << c.what;
        }
    }
}

TEST(KeyInput, KeysGoToTheFocusAndTranslateMakesChar) {
    InputSession s;
    s.Backend().Type("aB");
    s.RunUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> seq;
    for (const auto& m : s.MessagesTo(s.hwnd)) seq.push_back({m.message, m.wParam});
    // Key messages carry the virtual key, the same for either case; WM_CHAR carries the character.
    // The capital is typed with Shift around it, which makes no WM_CHAR itself. Each WM_CHAR comes
    // before its key's WM_KEYUP.
    EXPECT_EQ(seq, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'},
                                                         {WM_CHAR, 'a'},
                                                         {WM_KEYUP, 'A'},
                                                         {WM_KEYDOWN, VK_SHIFT},
                                                         {WM_KEYDOWN, 'B'},
                                                         {WM_CHAR, 'B'},
                                                         {WM_KEYUP, 'B'},
                                                         {WM_KEYUP, VK_SHIFT}}));
}

TEST(KeyInput, ShiftStateIsSeenByGetKeyState) {
    InputSession s;
    bool shiftDownAtB = false;
    // Asks from inside the window procedure, while 'B' is being handled. The whole sequence,
    // Shift's release included, was typed before the loop ran, so the key state must follow the
    // messages as they are taken. A negative value means down. The session's destructor clears
    // this shared hook.
    SampleBehaviour().onMessage = [&](HWND, UINT msg, WPARAM w, LPARAM) {
        if (msg == WM_KEYDOWN && w == 'B') shiftDownAtB = GetKeyState(VK_SHIFT) < 0;
    };
    s.Backend().Type("B");
    s.RunUntilIdle();
    EXPECT_TRUE(shiftDownAtB);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST(KeyInput, AltMakesSystemKeysAndAltF4Closes) {
    InputSession s;
    s.Backend().PressKey(VK_F4, /*alt=*/true);
    // False because the window's WM_DESTROY posted a quit message.
    EXPECT_FALSE(s.RunUntilIdle());
    EXPECT_FALSE(IsWindow(s.hwnd));
    std::vector<UINT> seq;
    for (const auto& m : s.MessagesTo(s.hwnd))
        if (m.message == WM_SYSKEYDOWN || m.message == WM_SYSCOMMAND || m.message == WM_CLOSE ||
            m.message == WM_DESTROY || m.message == WM_KEYDOWN)
            seq.push_back(m.message);
    // The first WM_SYSKEYDOWN is Alt and the second F4, whose default handling leads to SC_CLOSE
    // and from there to WM_CLOSE.
    EXPECT_EQ(seq, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST(KeyInput, WithoutFocusKeysGoToTheActiveWindowAsSystemKeys) {
    InputSession s;
    // The window stays active but no window has the focus. A plain 'Q', without Alt, then arrives
    // as a system key.
    SetFocus(HWND());
    s.Backend().PressKey('Q');
    s.RunUntilIdle();
    EXPECT_EQ(s.MessageIdsTo(s.hwnd, {WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP}),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

TEST(CloseRequest, ArrivesAsSystemCommandClose) {
    InputSession s;
    s.Backend().RequestClose(s.hwnd.value);
    s.RunUntilIdle();
    EXPECT_FALSE(IsWindow(s.hwnd));
    const auto ms = s.MessagesTo(s.hwnd);
    ASSERT_GE(ms.size(), 2u);
    // The command must be the very first message: the request is not disguised as key or mouse
    // input.
    EXPECT_EQ(ms[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(ms[0].wParam, SC_CLOSE);
    EXPECT_EQ(ms[1].message, WM_CLOSE);
}

TEST(Caption, HitTestAndDragMovesTheWindow) {
    SampleSession s;
    HWND hwnd = s.Popup(100, 100, 200, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 198);
    EXPECT_EQ(client.bottom, 150 - 21) << "1 px border, 18 px caption bar and its line";
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(105, 105)), HTSYSMENU);
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(200, 105)), HTCAPTION);
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(200, 200)), HTCLIENT);
    // One pixel left of the window's edge at x = 100.
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(99, 200)), HTNOWHERE);
    // The drag goes from (200, 105) to (250, 125), by 50 and 20, so the window at (100, 100) ends
    // at (150, 120) with its size kept. All events wait before the loop runs, and the last move
    // follows the release, so it must not pull the window further.
    s.Backend().MoveMouse(200, 105);
    s.Backend().ButtonDown();
    s.Backend().MoveMouse(250, 125);
    s.Backend().ButtonUp();
    s.Backend().MoveMouse(300, 300);
    s.RunUntilIdle();
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r, (RECT{150, 120, 350, 270}));
}

TEST(SystemCommand, GreyedCloseInTheSystemMenuKeepsTheWindow) {
    InputSession s;
    // The window lacks WS_SYSMENU, yet the state of its system menu still decides whether Alt+F4
    // closes it.
    EnableMenuItem(GetSystemMenu(s.hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    s.Backend().PressKey(VK_F4, /*alt=*/true);
    s.RunUntilIdle();
    EXPECT_TRUE(IsWindow(s.hwnd));
    EnableMenuItem(GetSystemMenu(s.hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    s.Backend().PressKey(VK_F4, /*alt=*/true);
    s.RunUntilIdle();
    EXPECT_FALSE(IsWindow(s.hwnd));
}

// Every way of closing an ordinary (non-dialog) window asks the system menu first.
TEST(SystemCommand, GreyedCloseHoldsAgainstEveryRouteForAPlainWindow) {
    struct Route {
        const char* what;
        void (*close)(SampleSession&, HWND);
    };
    const Route routes[] = {
        {"Alt+F4", [](SampleSession& s, HWND) { s.Backend().PressKey(VK_F4, /*alt=*/true); }},
        {"window manager", [](SampleSession& s, HWND h) { s.Backend().RequestClose(h.value); }},
        {"double click on the system-menu box",
         [](SampleSession& s, HWND h) {
             RECT r;
             GetWindowRect(h, &r);
             // 8 pixels in from the corner is on the system-menu box, and two clicks at one point
             // make the double click.
             s.Backend().Click(r.left + 8, r.top + 8);
             s.Backend().Click(r.left + 8, r.top + 8);
         }},
        {"WM_SYSCOMMAND", [](SampleSession&, HWND h) { SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Route& route : routes) {
        SampleSession s;
        HWND hwnd = s.Popup(100, 100, 200, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        s.RunUntilIdle();
        EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        route.close(s, hwnd);
        s.RunUntilIdle();
        EXPECT_TRUE(IsWindow(hwnd)) << route.what;
        // The greyed item stops the command before WM_CLOSE is made, so the window is not even
        // asked.
        EXPECT_TRUE(s.MessageIdsTo(hwnd, {WM_CLOSE}).empty()) << route.what;
        // The same route must work once the item is enabled; otherwise a route that did nothing at
        // all would pass the first half.
        EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
        route.close(s, hwnd);
        s.RunUntilIdle();
        EXPECT_FALSE(IsWindow(hwnd)) << route.what;
    }
}

// A destroyed window's system menu goes with it: its menu handle stops answering.
TEST(SystemCommand, ADestroyedWindowsSystemMenuIsForgotten) {
    SampleSession s;
    HWND hwnd = s.Popup(100, 100, 200, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    // Fetched while the window lives, since the test needs the old handle after the window is
    // gone.
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // Shows that the handle answers first, so that the failure after DestroyWindow means
    // something.
    ASSERT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    DestroyWindow(hwnd);
    // The 16-bit form of -1, GetMenuState's answer when there is no such item.
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), 0xFFFFu);
}
