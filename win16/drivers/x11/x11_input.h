// The X11 backend's input: the X server's events made into the platform's raw events (screen coordinates,
// virtual-key codes, Latin-1 text), the blocking wait until input, a termination signal or a deadline, and
// where the pointer is. Every event goes first to the screen hold and the keyboard; those that concern the OS
// windows themselves go to them: an exposed window to the presenter, a moved or resized one to the OS windows,
// a press in a dialog's caption to the window manager's move. On another program's window (the display mode
// for saver daemons) the input is that program's: only the end, the window's going and its new sizes pass,
// and the pointer stays where it was at the start, inside the window.
// The wait reads the connection only when the server has sent something: a tick costs its wait's poll and
// the present's write.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "win16/backend/backend.h"
#include "win16/backend/display_area.h"
#include "win16/backend/termination_signals.h"
#include "win16/drivers/x11/connection.h"
#include "win16/drivers/x11/foreign_window.h"
#include "win16/drivers/x11/os_windows.h"
#include "win16/drivers/x11/presenter.h"
#include "win16/drivers/x11/x11_keyboard.h"
#include "win16/drivers/x11/x_errors.h"

namespace win16::backend::x11 {

class X11Input {
public:
    // `foreign`: the window of the display mode for saver daemons, or null.
    X11Input(X11Connection& connection, XErrors& errors, const DisplayArea& area, OsWindows& windows,
             Presenter& presenter, ForeignWindow* foreign);

    // Backend::WaitEvent and Backend::PollEvent; deadlines are on the boot clock.
    std::optional<Event> Wait(std::optional<std::uint32_t> deadline);
    std::optional<Event> Poll();
    void GetCursorPos(int& x, int& y) const {
        x = cursorX_;
        y = cursorY_;
    }

private:
    std::optional<Event> TakePending();
    // What the events taken so far mean together: the foreign window gone, the monitors changed, the focus
    // lost for good, the screen held again.
    std::optional<std::uint32_t> AfterEvents(std::uint32_t now);
    // Handles every event that XCB has read already: no system call.
    void TakeQueued();
    // Reads the connection once, then handles what came.
    void Read();
    void Dispatch(const xcb_generic_event_t& event);
    template <class E>
    void ToHeldWindow(E& e) const;
    void Pointer(xcb_window_t window, int x, int y, bool move);
    void Button(const xcb_button_press_event_t& e, bool down);
    void Configure(const xcb_configure_notify_event_t& e);
    void Focus(bool in, const xcb_focus_in_event_t& e);
    void Push(const Event& e) { pending_.push_back(e); }
    void PushQuit();

    X11Connection& connection_;
    XErrors& errors_;
    const DisplayArea& area_;
    OsWindows& windows_;
    Presenter& presenter_;
    ForeignWindow* foreign_;
    X11Keyboard keyboard_;
    TerminationSignals signals_;
    std::deque<Event> pending_;
    int cursorX_ = 0, cursorY_ = 0;
    bool focused_ = false;  // as last reported
    // The focus left our windows at this time: lost for good if it is not back on one of ours a moment later
    // (another client's moment, or the held screen taking it back).
    std::optional<std::uint32_t> focusLeftAt_;
    bool dragging_ = false;  // a press in a caption went to the window manager: its release is not ours
    bool goneReported_ = false;
    bool ended_ = false;
    std::uint32_t lastLook_ = 0;  // when the connection was last read
};

}  // namespace win16::backend::x11
