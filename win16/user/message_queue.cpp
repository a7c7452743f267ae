// The message queue: PostMessage, GetMessage and PeekMessage, DispatchMessage, PostQuitMessage. Posted
// messages come first, then the quit, then input from the backend, then WM_PAINT, then due timers; with
// nothing left GetMessage presents the screen and waits in the backend until the next timer is due.
#include <algorithm>

#include "win16/backend/backend.h"
#include "win16/user/input.h"
#include "win16/user/message_queue.h"
#include "win16/user/painting.h"
#include "win16/user/timers.h"
#include "win16/user/user_state.h"

namespace win16::user {

namespace {

// A range of 0 to 0 means no filter at all.
bool InRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
    if (!InRange(m.message, min, max)) return false;
    return !filter || m.hwnd == filter || IsDescendant(filter, m.hwnd);
}

// Each pass tries the sources in order of priority and starts again after handling input, because
// HandleEvent delivers by posting to the queue searched at the top.
bool Retrieve(MSG* out, HWND filter, UINT min, UINT max, bool remove, bool wait) {
    UserState& s = State();
    for (;;) {
        auto& q = s.queue;
        // Messages that do not match stay where they are, so their order holds for a later call
        // with another filter.
        auto it = std::find_if(q.begin(), q.end(), [&](const MSG& m) { return Matches(m, filter, min, max); });
        if (it != q.end()) {
            *out = *it;
            if (remove) q.erase(it);
            return true;
        }
        // The quit ignores both the window and the message filter. A peek without removal leaves
        // it pending.
        if (s.quitPending) {
            *out = MakeMessage(HWND(), WM_QUIT, static_cast<WPARAM>(s.quitCode), 0);
            if (remove) s.quitPending = false;
            return true;
        }
        if (std::optional<backend::Event> event = NextPendingEvent()) {
            HandleEvent(*event);
            continue;
        }
        // RefreshCursor clears the flag, so this repeats only if windows change again.
        if (s.cursorCheckPending) {
            RefreshCursor();
            continue;
        }
        if (InRange(WM_PAINT, min, max)) {
            // The remove flag plays no part for WM_PAINT, as there is no queue entry to erase.
            if (HWND h = WindowNeedingPaint(filter)) {
                *out = MakeMessage(h, WM_PAINT, 0, 0);
                return true;
            }
        }
        if (InRange(WM_TIMER, min, max) && TakeDueTimer(filter, remove, out)) return true;
        if (!wait) return false;
        backend::Backend& b = backend::Current();
        // Drawing done so far is shown before the program goes to sleep.
        b.Present();
        // When the filter shuts out WM_TIMER there is no deadline, since a due timer could not be
        // returned anyway.
        const std::optional<std::uint32_t> deadline =
            InRange(WM_TIMER, min, max) ? NextTimerDue() : std::optional<std::uint32_t>();
        if (std::optional<backend::Event> event = b.WaitEvent(deadline)) HandleEvent(*event);
    }
}

}  // namespace

// Time and cursor position are those of the moment the message is made, not of its retrieval.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    backend::Backend& b = backend::Current();
    m.time = b.Now();
    int x = 0, y = 0;
    b.GetCursorPos(x, y);
    m.pt = {static_cast<SHORT>(x), static_cast<SHORT>(y)};
    return m;
}

void PostFront(const MSG& msg) { State().queue.push_front(msg); }

void PurgeMessagesFor(HWND hwnd) {
    std::erase_if(State().queue, [&](const MSG& m) { return m.hwnd == hwnd; });
}

}  // namespace win16::user

using namespace win16::user;

BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted and queues a message that belongs to no window.
    if (hwnd && Find(hwnd) == nullptr) return FALSE;
    State().queue.push_back(MakeMessage(hwnd, uMsg, wParam, lParam));
    return TRUE;
}

BOOL GetMessage(MSG* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
    if (lpmsg == nullptr) return FALSE;
    Retrieve(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, true, true);
    return lpmsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove) {
    if (lpmsg == nullptr) return FALSE;
    // Unlike GetMessage, a retrieved WM_QUIT gives TRUE here, so the caller has to look at the
    // message itself.
    return Retrieve(lpmsg, hwnd, uFilterFirst, uFilterLast, (fuRemove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

LONG DispatchMessage(const MSG* lpmsg) {
    if (lpmsg == nullptr) return 0;
    UserState& s = State();
    if (lpmsg->message == WM_TIMER) {
        // A timer with its own procedure bypasses the window procedure, and its last argument is
        // the message time instead of lParam.
        if (TIMERPROC proc = TimerProcOf(lpmsg->hwnd, lpmsg->wParam)) {
            if (s.observer) s.observer(*lpmsg, false);
            proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, lpmsg->time);
            return 0;
        }
    }
    Window* w = Find(lpmsg->hwnd);
    if (w == nullptr || w->proc == nullptr) return 0;  // messages for destroyed windows are dropped
    if (s.observer) s.observer(*lpmsg, false);
    return w->proc(lpmsg->hwnd, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

// The quit is a flag, not a queue entry, so matching messages posted even after this call are
// still retrieved first. A second call before retrieval replaces the exit code.
void PostQuitMessage(int nExitCode) {
    State().quitPending = true;
    State().quitCode = nExitCode;
}
