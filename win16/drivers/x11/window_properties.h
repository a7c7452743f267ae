// What a window of ours tells the window manager, in ICCCM's and EWMH's properties and messages: its title,
// class and process, the close request it takes, no frame of the window manager's (our own caption is drawn
// by USER), its place and fixed size, its owner, whether it stays above others or covers its monitor; and the
// move that a press in our own caption asks of the window manager.
#pragma once

#include <xcb/xcb.h>

#include <string_view>

#include "win16/backend/backend.h"
#include "win16/drivers/x11/connection.h"

namespace win16::backend::x11 {

// Before a window is first mapped: `titleLatin1` (WM_NAME is Latin-1, _NET_WM_NAME UTF-8), WM_CLASS,
// _NET_WM_PID, WM_PROTOCOLS with WM_DELETE_WINDOW, no decorations, `place` (root pixels) as its position and
// its only size, `above`, `fullScreen` on its monitor.
void DescribeNewWindow(const X11Connection& x, xcb_window_t w, std::string_view titleLatin1, const Rect& place,
                       bool above, bool fullScreen);
void SetTitle(const X11Connection& x, xcb_window_t w, std::string_view titleLatin1);
// WM_NORMAL_HINTS: the position asked for and a size that the user cannot change.
void SetPlaceHints(const X11Connection& x, xcb_window_t w, const Rect& place);
// WM_TRANSIENT_FOR; XCB_NONE for none.
void SetOwner(const X11Connection& x, xcb_window_t w, xcb_window_t owner);
// _NET_WM_STATE_ABOVE on a mapped window: asked of the window manager.
void SetAbove(const X11Connection& x, xcb_window_t w, bool above);
// Asks the window manager to make `w` the active window, raised with the focus.
void Activate(const X11Connection& x, xcb_window_t w);
// Asks the window manager to move `w` with the pointer from root point (`rootX`, `rootY`), button 1 held.
void StartMove(const X11Connection& x, xcb_window_t w, int rootX, int rootY);

}  // namespace win16::backend::x11
