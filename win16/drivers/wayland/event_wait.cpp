// Waiting for the compositor, the seat's key repeat and the frames held back.
#include "win16/drivers/wayland/event_wait.h"

#include <algorithm>

#include "win16/backend/uptime_clock.h"

namespace win16::backend::wayland {

namespace {

// A poll for input looks at the connection itself only this long after the last look: the message loop polls a
// few times a tick, just after its wait looked.
constexpr std::uint32_t kLookAgainMs = 5;

}  // namespace

std::optional<std::uint32_t> EventWait::NextWake() const {
    std::optional<std::uint32_t> at = presenter_.RetryAt();
    if (const auto repeat = input_.RepeatAt(); repeat && (!at || Before(*repeat, *at))) at = repeat;
    return at;
}

std::optional<Event> EventWait::Wait(std::optional<std::uint32_t> deadline) {
    for (;;) {
        if (!events_.empty()) {
            Event ev = events_.front();
            events_.pop_front();
            return ev;
        }
        const std::uint32_t now = MillisecondsSinceBoot();
        std::optional<std::uint32_t> wake = deadline;
        if (const auto next = NextWake(); next && (!wake || Before(*next, *wake))) wake = next;
        const int timeout = wake ? std::max(0, static_cast<int>(static_cast<std::int32_t>(*wake - now))) : -1;
        Look(timeout);
        // The look that reached the deadline was the last: the message loop's polls come just after it.
        if (events_.empty() && deadline && Reached(MillisecondsSinceBoot(), *deadline)) return std::nullopt;
    }
}

std::optional<Event> EventWait::Poll() {
    if (events_.empty() && Reached(MillisecondsSinceBoot(), lastLook_ + kLookAgainMs)) Look(0);
    if (events_.empty()) return std::nullopt;
    Event ev = events_.front();
    events_.pop_front();
    return ev;
}

void EventWait::Look(int timeoutMs) {
    if (connection_.Dispatch(timeoutMs, signals_.Fd()) && signals_.Take() && !ended_) {
        ended_ = true;
        events_.push_back({.kind = Event::Kind::Quit});
    }
    lastLook_ = MillisecondsSinceBoot();
    input_.AfterDispatch();
    presenter_.FlushHeld();
    connection_.Flush();
}

}  // namespace win16::backend::wayland
