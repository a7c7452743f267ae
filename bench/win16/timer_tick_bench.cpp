// One timer tick through the message loop on a 1920 x 1080 headless screen: GetMessage (present, wait, make
// the WM_TIMER) and DispatchMessage to a full-screen top-most window whose handler does a little work, as
// the saver's tick does.
#include <benchmark/benchmark.h>

#include "tests/support/win16/drivers/headless/headless_session.h"
#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

namespace {

volatile unsigned ticksSeen = 0;

LRESULT TickingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        // A little work: what the saver's tick reads before it draws.
        RECT client;
        GetClientRect(hwnd, &client);
        POINT pt;
        GetCursorPos(&pt);
        ticksSeen = ticksSeen + static_cast<unsigned>(client.right + pt.x + (GetTickCount() & 1));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void TimerTickDispatch(benchmark::State& state) {
    win16::testing::HeadlessSession session(1920, 1080);
    win16::SetMessageObserver(nullptr);
    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = TickingProc;
    wc.hbrBackground = GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "WindowsScreenSaverClass";
    RegisterClass(&wc);
    HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, "WindowsScreenSaverClass", "Bench", WS_POPUP | WS_VISIBLE, 0, 0, 1920,
                               1080, HWND(), HMENU(), win16::ProgramInstance(), nullptr);
    UpdateWindow(hwnd);
    HDC held = GetDC(hwnd);  // the saver holds its DC for the whole run
    SetTimer(hwnd, 1, 90, nullptr);
    session.RunUntilIdle();
    MSG msg;
    for (auto _ : state) {
        GetMessage(&msg, HWND(), 0, 0);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (msg.message != WM_TIMER) state.SkipWithError("the loop got something other than WM_TIMER");
    ReleaseDC(hwnd, held);
}
BENCHMARK(TimerTickDispatch);

}  // namespace
