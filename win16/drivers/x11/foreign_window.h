// A window that another program owns, drawn on in the display mode for saver daemons (--root, --window-id):
// a daemon's full-screen window, a settings program's preview pane, or the root window. The presenter sends
// the screen to it as to a window of our own; this part looks at it first and follows it:
//  - it selects the window's structure and exposure events, so that a resize and a lost picture are seen,
//    and nothing else: key, button and pointer events are the daemon's, and asking for the button presses
//    that the daemon already has is a BadAccess error;
//  - it says that the window has gone, from DestroyNotify or from the X server's errors about it (a daemon
//    destroys it as it sends SIGTERM);
//  - it follows the window's size, which USER sees as the screen's.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "win16/backend/display_area.h"
#include "win16/drivers/x11/connection.h"
#include "win16/drivers/x11/x_errors.h"

namespace win16::backend::x11 {

class ForeignWindow {
public:
    // Adopts window `id` of the display, 0 for the root window. Null when there is no such window or it cannot
    // be drawn on (an InputOnly window, or pixels other than 32-bit 0x00RRGGBB ones), with `error` one line
    // without "larko: ".
    static std::unique_ptr<ForeignWindow> Adopt(X11Connection& connection, XErrors& errors, std::uint32_t id,
                                                std::string& error);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    xcb_window_t Window() const { return window_; }
    std::uint8_t Depth() const { return depth_; }
    // Where the window lies on the desktop, and its size as USER was last told it: at most Limit().
    const DisplayArea& Area() const { return area_; }
    // The most of the window that is drawn on, from its top-left: the root window's size (a larger window shows
    // no more of the screen), and the framebuffer's.
    Rect Limit() const { return limit_; }

    // The window took `width` x `height` (its ConfigureNotify): true when the size USER knows changes with it,
    // `oldWidth` and `oldHeight` then the size it had.
    bool FollowSize(int width, int height, int& oldWidth, int& oldHeight);
    // The window is destroyed, or the X server no longer knows it: nothing more can be shown.
    void SetGone() { gone_ = true; }
    bool Gone() const { return gone_; }

private:
    ForeignWindow(X11Connection& connection, XErrors& errors, xcb_window_t window, std::uint8_t depth,
                  const DisplayArea& area, const Rect& limit)
        : connection_(connection), errors_(errors), window_(window), depth_(depth), area_(area), limit_(limit) {}

    X11Connection& connection_;
    XErrors& errors_;
    xcb_window_t window_;
    std::uint8_t depth_;
    DisplayArea area_;
    Rect limit_;
    bool gone_ = false;
};

}  // namespace win16::backend::x11
