// A test harness on the headless backend: installs it as the current backend, starts from a clean USER
// state (and leaves one), records every message delivered to a window procedure, and runs the message loop
// until nothing is ready or for a span of virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "win16/drivers/headless/headless_backend.h"
#include "win16/user/user.h"

namespace win16::testing {

struct RecordedMessage {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool sent = false;
    DWORD time = 0;
};

class HeadlessSession {
public:
    explicit HeadlessSession(int width = 640, int height = 480, std::uint32_t startClock = 0);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    backend::HeadlessBackend& Backend() { return backend_; }

    const std::vector<RecordedMessage>& Messages() const { return messages_; }
    // The messages one window received, in order; optionally only those in `only`.
    std::vector<RecordedMessage> MessagesTo(HWND hwnd) const;
    std::vector<UINT> MessageIdsTo(HWND hwnd, const std::vector<UINT>& only = {}) const;
    void ClearMessages() { messages_.clear(); }

    // Dispatches everything ready now (posted messages, scripted input, paints, due timers) without moving the
    // clock, then presents. False once the loop has seen WM_QUIT.
    bool RunUntilIdle();
    // The same while the virtual clock moves on by `ms`, timers falling due on the way. A modal loop that is
    // still waiting when the time is up is ended with Quit (the run would otherwise never return).
    bool RunFor(std::uint32_t ms);
    // Runs until `done` holds (checked whenever nothing is ready) or `maxMs` of virtual time passed; true
    // when `done` held.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t maxMs);

    bool QuitSeen() const { return quitCode_.has_value(); }
    int ExitCode() const { return quitCode_.value_or(-1); }

private:
    bool PumpReady();

    backend::HeadlessBackend backend_;
    std::vector<RecordedMessage> messages_;
    std::optional<int> quitCode_;
};

}  // namespace win16::testing
