// The headless test harness: backend installation, message recording and the virtual-time message loop.
#include "tests/support/win16/drivers/headless/headless_session.h"

#include <algorithm>

#include "tests/support/win16/user/user_testing.h"
#include "win16/user/timers.h"

namespace win16::testing {

// Installs its own backend as the current one, then keeps a log of messages through an observer
// that captures this object. PumpReady drains what is ready at the present virtual time; RunUntil
// alternates it with jumps of the clock to the next due timer. Once WM_QUIT sets quitCode_, later
// runs dispatch nothing.
HeadlessSession::HeadlessSession(int width, int height, std::uint32_t startClock)
    : backend_(width, height, startClock) {
    backend::SetCurrent(&backend_);
    ResetUserStateForTest();
    SetMessageObserver([this](const MSG& m, bool sent) {
        messages_.push_back({m.hwnd, m.message, m.wParam, m.lParam, sent, m.time});
    });
}

// The observer holds this object's address and must be gone before messages_ is destroyed.
HeadlessSession::~HeadlessSession() {
    ResetUserStateForTest();
    SetMessageObserver(nullptr);
    backend::SetCurrent(nullptr);
}

std::vector<RecordedMessage> HeadlessSession::MessagesTo(HWND hwnd) const {
    std::vector<RecordedMessage> out;
    for (const RecordedMessage& m : messages_)
        if (m.hwnd == hwnd) out.push_back(m);
    return out;
}

std::vector<UINT> HeadlessSession::MessageIdsTo(HWND hwnd, const std::vector<UINT>& only) const {
    std::vector<UINT> out;
    for (const RecordedMessage& m : messages_) {
        if (m.hwnd != hwnd) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), m.message) == only.end()) continue;
        out.push_back(m.message);
    }
    return out;
}

bool HeadlessSession::PumpReady() {
    if (quitCode_) return false;
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The exit code is taken as a signed 16-bit value: a wParam of 0xFFFF gives -1.
            quitCode_ = static_cast<int>(static_cast<SHORT>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        // A handler may run the session again and take WM_QUIT in that inner call; the outer loop
        // must then stop too.
        if (quitCode_) return false;
    }
    return true;
}

bool HeadlessSession::RunUntilIdle() {
    const bool running = PumpReady();
    backend_.Present();
    return running;
}

bool HeadlessSession::RunUntil(const std::function<bool()>& done, std::uint32_t maxMs) {
    const std::uint64_t end = backend_.Elapsed() + maxMs;
    backend_.SetTimeLimit(end);
    bool held = false;
    for (;;) {
        if (!PumpReady()) break;
        if (done && done()) {
            held = true;
            break;
        }
        // Input still pending is pumped before the clock may move.
        if (backend_.HasPendingInput()) continue;
        const std::optional<std::uint32_t> next = user::NextTimerDue();
        // The signed difference survives the wrap of the 32-bit clock: next 5 and now 0xFFFFFFFB
        // give 10. An overdue timer comes out negative and is pumped without an advance.
        const auto ahead = next ? static_cast<std::int32_t>(*next - backend_.Now()) : 0;
        if (next && backend_.Elapsed() + static_cast<std::uint64_t>(ahead > 0 ? ahead : 0) <= end) {
            if (ahead > 0) backend_.Advance(static_cast<std::uint32_t>(ahead));
            continue;
        }
        // No timer falls due by the end, so the remaining time passes in one step; done is not
        // asked again.
        if (end > backend_.Elapsed()) backend_.Advance(static_cast<std::uint32_t>(end - backend_.Elapsed()));
        PumpReady();
        break;
    }
    backend_.Present();
    backend_.SetTimeLimit(std::nullopt);
    return held;
}

bool HeadlessSession::RunFor(std::uint32_t ms) {
    // An empty done never holds, so only the time limit or WM_QUIT ends the run.
    RunUntil(nullptr, ms);
    return !quitCode_;
}

}  // namespace win16::testing
