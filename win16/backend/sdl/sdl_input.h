// The SDL backend's input: SDL's events made into the platform's raw events (screen coordinates, virtual-key
// codes, Latin-1 text), the blocking wait until input or a deadline, and where the pointer is. The events
// that concern the OS windows themselves go to them: an exposed window to the presenter, a resized one to
// the OS windows. On another program's window (the display mode for saver daemons) the input is that
// program's: only the end, the window's going and its new sizes pass, and the pointer stays where it was at
// the start, inside the window. Positions on any OS window come out in screen pixels (monitors.h).
#pragma once

#include <SDL.h>

// Xlib's, for the connection that SDL opened.
struct _XDisplay;
using Display = _XDisplay;

#include <cstdint>
#include <deque>
#include <optional>

#include "win16/backend/backend.h"
#include "win16/backend/sdl/display_connection.h"
#include "win16/backend/sdl/foreign_window.h"
#include "win16/backend/sdl/monitors.h"
#include "win16/backend/sdl/os_windows.h"
#include "win16/backend/sdl/presenter.h"

namespace win16::backend {

class SdlInput {
public:
    // `foreign`: the window of the display mode for saver daemons, or null.
    SdlInput(const DisplayArea& area, OsWindows& windows, Presenter& presenter, ForeignWindow* foreign = nullptr);

    // Backend::WaitEvent and Backend::PollEvent; deadlines are on the backend's clock.
    std::optional<Event> Wait(std::optional<std::uint32_t> deadline);
    std::optional<Event> Poll();
    void GetCursorPos(int& x, int& y) const {
        x = cursorX_;
        y = cursorY_;
    }

private:
    // On X11 the wait is on the connection to the server itself, so that a tick costs one wake-up and a look:
    // SDL's own wait would read the connection many times over.
    enum class WaitResult : std::uint8_t { Event, DeadlinePassed, Other };
    // Whether the wait is ours: on X11, with a window shown (ours, or another program's in the display mode
    // for saver daemons).
    bool OnX11();
    // Null when the display is not X11, or no window is shown yet.
    Display* X11Display();
    // Waits at most `wait` ms (-1: no limit) until an event is in SDL's queue (Event), or something else woke
    // it (Other: look again); DeadlinePassed when the time ran out and `untilDeadline` says the wait was the
    // deadline's.
    WaitResult WaitOnX11(int wait, bool untilDeadline);
    // The next event without waiting; `look`: read the connection even if it was read a moment ago.
    bool PollOnX11(SDL_Event* e, bool look);
    // SDL's events made from what Xlib read; `input`: after input, which SDL may answer later.
    void Pump(bool input);
    // Whether the connection has something to read within `timeoutMs` (or a signal came).
    bool Readable(int timeoutMs);
    void Translate(const SDL_Event& e);
    void TranslateForForeignWindow(const SDL_Event& e);
    // Once: Quit when the foreign window has gone.
    void NoticeForeignWindowGone();
    void TranslateWindowEvent(const SDL_WindowEvent& e);
    // ScreenChanged when the held screen followed monitors into another size (OsWindows::FollowMonitors).
    void FollowMonitors();
    void TranslateText(const char* utf8);
    void Push(Event ev) { pending_.push_back(ev); }
    void PushQuit();
    bool OtherWindowGainsFocus();
    void ScreenPoint(Uint32 sdlId, int localX, int localY, int& x, int& y);

    const DisplayArea& area_;
    OsWindows& windows_;
    Presenter& presenter_;
    ForeignWindow* foreign_;
    bool goneReported_ = false;
    std::deque<Event> pending_;
    int cursorX_ = 0, cursorY_ = 0;
    bool focused_ = false;
    SDL_Keycode lastKeySym_ = SDLK_UNKNOWN;
    Uint16 lastKeyMod_ = 0;
    void* x11Display_ = nullptr;  // Display*, SDL's connection
    bool x11Unknown_ = false;  // the display is not X11
    std::uint32_t lastLook_ = 0;  // when the connection was last looked at
    std::uint32_t nextPump_ = 0;  // when SDL is to be pumped without input
};

}  // namespace win16::backend
