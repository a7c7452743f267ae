// Timers inside USER: what the message queue asks of them. Internal to USER.
#pragma once

#include <cstdint>
#include <optional>

#include "win16/user/user.h"

namespace win16::user {

// The clock value at which the next timer falls due, if any.
std::optional<std::uint32_t> NextTimerDue();
// A due timer matching the filter as a WM_TIMER message; with `remove` its next due time is set.
bool TakeDueTimer(HWND filter, bool remove, MSG* msg);
TIMERPROC TimerProcOf(HWND hwnd, UINT id);
void KillTimersOf(HWND hwnd);

}  // namespace win16::user
