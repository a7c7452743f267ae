// The Wayland backend's blocking wait: until input, a deadline, a key's repeat or a held frame's retry, with
// the compositor's connection and the termination signals looked at together. After each look the seat
// settles what the events meant together and the frames that surfaces held back go.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "win16/backend/backend.h"
#include "win16/backend/termination_signals.h"
#include "win16/drivers/wayland/connection.h"
#include "win16/drivers/wayland/presenter.h"
#include "win16/drivers/wayland/wayland_input.h"

namespace win16::backend::wayland {

class EventWait {
public:
    EventWait(WaylandConnection& connection, Presenter& presenter, WaylandInput& input, std::deque<Event>& events)
        : connection_(connection), presenter_(presenter), input_(input), events_(events) {}
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Backend::WaitEvent and Backend::PollEvent; deadlines are on the boot clock.
    std::optional<Event> Wait(std::optional<std::uint32_t> deadline);
    std::optional<Event> Poll();

private:
    std::optional<std::uint32_t> NextWake() const;
    // Handles what the compositor sent, waiting for it at most `timeoutMs` (-1: until something comes), and
    // a termination signal.
    void Look(int timeoutMs);

    WaylandConnection& connection_;
    Presenter& presenter_;
    WaylandInput& input_;
    std::deque<Event>& events_;
    TerminationSignals signals_;
    bool ended_ = false;
    std::uint32_t lastLook_ = 0;  // when the connection was last looked at
};

}  // namespace win16::backend::wayland
