// The Win32 backend's input: the windows' messages made into the platform's raw events (USER's screen
// coordinates, the platform's virtual-key codes, Latin-1 text), the blocking wait until input or a deadline
// (MsgWaitForMultipleObjects), and where the pointer is. In the preview no input is taken: the preview ends
// only when its window goes away.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "win16/backend/backend.h"
#include "win16/drivers/win32/os_windows.h"

namespace win16::backend {

class Win32Input {
public:
    explicit Win32Input(const OsWindows& windows);

    // Backend::WaitEvent and Backend::PollEvent; deadlines are on GetTickCount's clock.
    std::optional<Event> Wait(std::optional<std::uint32_t> deadline);
    std::optional<Event> Poll();
    void GetCursorPos(int& x, int& y) const {
        x = cursorX_;
        y = cursorY_;
    }

    // A message to one of the windows (WindowEvents::Message). True when taken.
    bool Message(const OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Dispatches every message waiting for the thread; what they mean lands in pending_.
    void Pump();
    std::optional<Event> Next();
    void Push(const Event& e);
    bool Mouse(const OsWindow& w, UINT message, WPARAM wParam, LPARAM lParam);
    bool Key(UINT message, WPARAM wParam, LPARAM lParam);
    void Text(WPARAM wParam);
    void Moved(const OsWindow& w);

    const OsWindows& windows_;
    std::deque<Event> pending_;
    int cursorX_ = 0, cursorY_ = 0;
    bool ended_ = false;  // Quit was given: the preview's window went away, or the session ends
};

}  // namespace win16::backend
