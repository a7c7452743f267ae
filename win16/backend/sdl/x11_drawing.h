// An OS window's pixels sent to the X server by ourselves instead of through SDL's window surface, which is
// as large as the window and so would hold a second copy of the screen: black goes as filled rectangles, the
// rest is painted piece by piece into a small buffer of our own and sent as images. The requests go through
// XCB on SDL's own connection (Xlib reads the connection at every flush; XCB only writes), and nothing is
// sent until Flush(), once per present: one write a tick. Used by the presenter for every window on X11 whose
// visual takes 32-bit 0x00RRGGBB pixels as they are.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "win16/backend/backend.h"

struct xcb_connection_t;

namespace win16::backend {

class X11Drawing {
public:
    // Null when `window` is no X11 window, or the server wants other pixels (then SDL's surface serves).
    static std::unique_ptr<X11Drawing> Create(SDL_Window* window);
    ~X11Drawing();
    X11Drawing(const X11Drawing&) = delete;
    X11Drawing& operator=(const X11Drawing&) = delete;

    // Sends display rectangle `display` of `screen` shown at `scale` to the window, whose top-left is display
    // pixel (`windowLeft`, `windowTop`). Returns the bytes of pixels sent.
    std::uint32_t Send(const Surface& screen, int scale, const Rect& display, int windowLeft, int windowTop);
    // What was sent goes to the server now.
    void Flush();

private:
    X11Drawing(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth);

    xcb_connection_t* connection_;  // SDL's, through Xlib
    std::uint32_t window_;
    std::uint8_t depth_;
    std::uint32_t gc_;  // its foreground black
    std::vector<std::uint32_t> staging_;
};

}  // namespace win16::backend
