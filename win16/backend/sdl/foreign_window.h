// A window that another program owns, drawn on in the display mode for saver daemons (--root, --window-id):
// a daemon's full-screen window, a settings program's preview pane, or the root window. SDL adopts it
// (SDL_CreateWindowFrom), so that the presenter sends the framebuffer to it as to a window of our own; this
// part does what SDL leaves undone on a window it did not make:
//  - it selects the window's structure and exposure events, so that a resize and a lost picture are seen,
//    and nothing else: key, button and pointer events are the daemon's, and asking for the button presses
//    that the daemon already has is a BadAccess error;
//  - it keeps the X errors about the window quiet once the window has gone (a daemon destroys it as it sends
//    SIGTERM), and says that it has gone, from DestroyNotify or from the X server's own word;
//  - it follows the window's size, which USER sees as the screen's.
// Made by the SDL backend after SDL's video started, on X11 only; ends before SDL does.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "win16/backend/sdl/display_connection.h"

struct _XDisplay;  // Xlib's Display, whose header would bring its macros to every includer

namespace win16::backend {

class ForeignWindow {
public:
    // Before SDL's video starts: SDL on X11 (a window id means nothing elsewhere) without an input method
    // server; the X error handler that keeps the errors about a window gone quiet (and reports any other on
    // one line, going on); SIGTERM (by which the daemons stop their savers) and SIGINT handed to SDL even
    // where a launcher left them ignored.
    static void PrepareProcess();
    // Adopts window `id` of the display, 0 for the root window. Null when there is no such window or it cannot
    // be drawn on (an InputOnly window), with `error` one line without "larko: ".
    static std::unique_ptr<ForeignWindow> Adopt(std::uint32_t id, std::string& error);
    // SDL lets go of the window; every X error its going leaves is taken quietly before SDL ends.
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    // Where the window lies on the desktop, and its size as USER was last told it: at most Limit().
    const DisplayArea& Area() const { return area_; }
    // The most of the window that is drawn on, from its top-left: the root window's size (a larger window shows
    // no more of the screen), and the framebuffer's.
    Rect Limit() const { return limit_; }

    // After SDL saw the window take another size: true when the size USER knows changes with it, `oldWidth`
    // and `oldHeight` then the size it had.
    bool FollowSize(int& oldWidth, int& oldHeight);
    // An X event that SDL passed on (SDL_SYSWMEVENT): notes the window's destruction.
    void Notice(const SDL_SysWMmsg& msg);
    // The window is destroyed, or the X server no longer knows it: nothing more can be shown.
    bool Gone() const;
    // Waits until the X server sends something, a signal comes, or `timeoutMs` passed (-1: no limit), with
    // SDL's events all taken. SDL's own wait would wake itself with messages sent to the window, that is, to
    // the program that owns it.
    void WaitForEvent(int timeoutMs) const;

private:
    ForeignWindow(SDL_Window* window, _XDisplay* display, const DisplayArea& area, const Rect& limit)
        : window_(window), display_(display), area_(area), limit_(limit) {}

    SDL_Window* window_;
    _XDisplay* display_;  // SDL's connection to the X server
    DisplayArea area_;
    Rect limit_;
};

}  // namespace win16::backend
