// Timers and the blocking wait: ticks at their interval in virtual time, one pending per timer, the minimum
// interval, and a loop that ends when nothing could ever happen again.
#include <gtest/gtest.h>

#include "sample_window.h"

using namespace win16::testing;

namespace {

// Works from the session's message record, so a ClearMessages call drops earlier ticks from the
// result. The id filter keeps two timers on one window apart.
std::vector<DWORD> TickTimes(const HeadlessSession& s, HWND hwnd, WPARAM id) {
    std::vector<DWORD> out;
    for (const auto& m : s.MessagesTo(hwnd))
        if (m.message == WM_TIMER && m.wParam == id) out.push_back(m.time);
    return out;
}

}  // namespace

TEST(SetTimer, TicksAtItsIntervalInVirtualTime) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 10, 10);
    SetTimer(hwnd, 1, 90, nullptr);
    // 455 lies between the fifth tick at 450 and a sixth at 540, so exactly five ticks are due.
    session.RunFor(455);
    EXPECT_EQ(TickTimes(session, hwnd, 1), (std::vector<DWORD>{90, 180, 270, 360, 450}));
    EXPECT_TRUE(KillTimer(hwnd, 1));
    // Emptying the record makes the next check see only ticks that come after KillTimer.
    session.ClearMessages();
    session.RunFor(1000);
    EXPECT_TRUE(TickTimes(session, hwnd, 1).empty());
    EXPECT_FALSE(KillTimer(hwnd, 1));
}

TEST(SetTimer, ASlowProgramGetsOneTickNotABacklog) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 10, 10);
    SetTimer(hwnd, 1, 10, nullptr);
    int ticks = 0;
    SampleBehaviour().onMessage = [&](HWND, UINT msg, WPARAM, LPARAM) {
        // The first tick arrives at 10 and its handler moves the clock to 105, past the nine
        // deadlines from 20 to 100. The short-circuit keeps other messages from counting, and
        // later ticks take no time.
        if (msg == WM_TIMER && ++ticks == 1) session.Backend().Advance(95);  // the first tick takes 95 ms
    };
    session.RunFor(10);
    EXPECT_EQ(ticks, 2) << "the ticks missed while busy come as one";
    EXPECT_EQ(GetTickCount(), 105u);
    // The late tick came at 105, so the next is due at 115: nine milliseconds reach only 114, and
    // one more brings it.
    session.RunFor(9);
    EXPECT_EQ(ticks, 2);
    session.RunFor(1);
    EXPECT_EQ(ticks, 3) << "then at the interval from the late tick";
}

TEST(SetTimer, ZeroIntervalBecomesOneMillisecond) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 10, 10);
    SetTimer(hwnd, 5, 0, nullptr);
    session.RunFor(3);
    EXPECT_EQ(TickTimes(session, hwnd, 5), (std::vector<DWORD>{1, 2, 3}));
}

TEST(SetTimer, TwoTimersInterleaveAndEachKeepsItsInterval) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 10, 10);
    SetTimer(hwnd, 1, 30, nullptr);
    SetTimer(hwnd, 2, 50, nullptr);
    // The end of the run is inclusive: the second timer's tick at exactly 100 still counts.
    session.RunFor(100);
    EXPECT_EQ(TickTimes(session, hwnd, 1), (std::vector<DWORD>{30, 60, 90}));
    EXPECT_EQ(TickTimes(session, hwnd, 2), (std::vector<DWORD>{50, 100}));
}

TEST(SetTimer, ClockWrapDoesNotStopTheTicks) {
    // The clock starts 16 ms before the 32-bit tick count wraps. The first tick falls at
    // 0xFFFFFFFA, and adding 10 wraps the next deadline to 4, which is numerically smaller than
    // the current time.
    HeadlessSession session(64, 48, 0xFFFFFFF0u);
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("Plain", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr);
    SetTimer(hwnd, 1, 10, nullptr);
    session.RunFor(40);
    EXPECT_EQ(TickTimes(session, hwnd, 1), (std::vector<DWORD>{0xFFFFFFFAu, 4, 14, 24}));
}

TEST(SetTimer, TimerProcedureIsCalledByDispatch) {
    SampleSession session;
    // A lambda passed as a plain function pointer cannot capture, so the counter is static, and it
    // is reset in case the test runs again in the same process.
    static int calls = 0;
    calls = 0;
    const UINT id = SetTimer(HWND(), 0, 20, [](HWND, UINT msg, UINT, DWORD) {
        if (msg == WM_TIMER) ++calls;
    });
    EXPECT_NE(id, 0);
    session.RunFor(60);
    EXPECT_EQ(calls, 3);
}

TEST(GetMessage, PresentsThenWaitsUntilTheNextTimer) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 10, 10);
    SetTimer(hwnd, 1, 250, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(GetTickCount(), 250u);
    EXPECT_EQ(session.Backend().PresentCount(), 1);
}

TEST(GetMessage, EndsWhenNothingCouldEverHappen) {
    SampleSession session;
    session.Popup(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
    // GetMessage returns false here without any PostQuitMessage in the test; the two checks below
    // tell this ending by the backend from an ordinary quit.
    EXPECT_EQ(msg.wParam, 0);
    EXPECT_TRUE(session.Backend().Starved());
    EXPECT_TRUE(win16::EndedByBackend());
}

TEST(GetMessage, TheIdleHookMayFeedInput) {
    SampleSession session;
    HWND hwnd = session.Popup(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    int fed = 0;
    // The first call feeds a key and returns true, so the loop goes on; the second returns false,
    // and the loop starves.
    session.Backend().SetIdleHook([&] {
        if (fed++ > 0) return false;
        session.Backend().PressKey('A');
        return true;
    });
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
    EXPECT_EQ(session.MessageIdsTo(hwnd, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_TRUE(session.Backend().Starved());
}
