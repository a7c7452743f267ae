// Timers: SetTimer and KillTimer, and the WM_TIMER that the queue makes when a timer is due and nothing else
// waits. A timer is never more than one message behind: its next due time is set when its WM_TIMER is taken,
// so a slow program gets fewer ticks, not a backlog.
#include <algorithm>

#include "win16/backend/backend.h"
#include "win16/user/message_queue.h"
#include "win16/user/timers.h"
#include "win16/user/user_state.h"

namespace win16::user {

namespace {

// Time differences on the wrapping 32-bit clock.
std::int32_t Until(std::uint32_t due, std::uint32_t now) { return static_cast<std::int32_t>(due - now); }

auto FindTimer(HWND hwnd, UINT id) {
    auto& timers = State().timers;
    return std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace

std::optional<std::uint32_t> NextTimerDue() {
    const auto& timers = State().timers;
    if (timers.empty()) return std::nullopt;
    const std::uint32_t now = backend::Current().Now();
    std::uint32_t next = timers.front().due;
    for (const Timer& t : timers)
        if (Until(t.due, now) < Until(next, now)) next = t.due;
    return next;
}

bool TakeDueTimer(HWND filter, bool remove, MSG* msg) {
    auto& timers = State().timers;
    if (timers.empty()) return false;
    const std::uint32_t now = backend::Current().Now();
    Timer* best = nullptr;
    for (Timer& t : timers) {
        if (Until(t.due, now) > 0) continue;
        if (filter && !(t.hwnd == filter || IsDescendant(filter, t.hwnd))) continue;
        if (best == nullptr || Until(t.due, now) < Until(best->due, now)) best = &t;
    }
    if (best == nullptr) return false;
    *msg = MakeMessage(best->hwnd, WM_TIMER, best->id, 0);
    if (remove) best->due = now + best->interval;
    return true;
}

TIMERPROC TimerProcOf(HWND hwnd, UINT id) {
    auto it = FindTimer(hwnd, id);
    return it != State().timers.end() ? it->proc : nullptr;
}

void KillTimersOf(HWND hwnd) {
    std::erase_if(State().timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace win16::user

using namespace win16::user;

UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc) {
    UserState& s = State();
    if (hwnd && Find(hwnd) == nullptr) return 0;
    if (!hwnd) {
        do {
            ++s.lastThreadTimer;
        } while (s.lastThreadTimer == 0 || FindTimer(HWND(), s.lastThreadTimer) != s.timers.end());
        idTimer = s.lastThreadTimer;
    }
    // The interval is taken as given; 0 becomes 1 ms so that it cannot spin. (The original platform's timer
    // ran at about 55 ms; nothing here rounds to it.)
    const UINT interval = std::max<UINT>(uTimeout, 1);
    const std::uint32_t due = win16::backend::Current().Now() + interval;
    auto it = FindTimer(hwnd, idTimer);
    if (it != s.timers.end()) {
        it->interval = interval;
        it->due = due;
        it->proc = tmprc;
    } else {
        s.timers.push_back(Timer{hwnd, idTimer, interval, due, tmprc});
    }
    return idTimer != 0 ? idTimer : 1;
}

BOOL KillTimer(HWND hwnd, UINT idTimer) {
    auto it = FindTimer(hwnd, idTimer);
    if (it == State().timers.end()) return FALSE;
    State().timers.erase(it);
    return TRUE;
}
