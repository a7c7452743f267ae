// Retrying what another process holds, with the hook that keeps the windows alive between tries.
#include "win16/kernel/busy_wait.h"

#include <thread>

namespace win16 {

namespace {

// Often enough for a window to follow the display without a visible lag, rarely enough to cost nothing.
constexpr std::chrono::milliseconds kRetryInterval{20};

BusyHook g_hook = nullptr;

}  // namespace

void SetBusyHook(BusyHook hook) { g_hook = hook; }

bool RetryWhileBusy(const std::function<TryResult()>& attempt, std::chrono::milliseconds bound) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    for (;;) {
        switch (attempt()) {
        case TryResult::Done:
            return true;
        case TryResult::Failed:
            return false;
        case TryResult::Busy:
            break;
        }
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        if (g_hook) g_hook();
        std::this_thread::sleep_for(kRetryInterval);
    }
}

}  // namespace win16
