// An OS window's pixels sent to the X server: black goes as filled rectangles, the rest is painted piece by
// piece into a small buffer of our own and sent as images, so that no second copy of the screen is kept.
// Nothing is sent until the connection is flushed, once per present: one write a tick.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::backend::x11 {

// Whether the server takes pixels of `visual` at `depth` as 32-bit 0x00RRGGBB words in this machine's byte
// order, as the screen holds them.
bool TakesOurPixels(xcb_connection_t* c, xcb_visualid_t visual, std::uint8_t depth);

class X11Drawing {
public:
    // `window` of `depth` whose visual TakesOurPixels.
    X11Drawing(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth);
    ~X11Drawing();
    X11Drawing(const X11Drawing&) = delete;
    X11Drawing& operator=(const X11Drawing&) = delete;

    // Sends display rectangle `display` of `screen` shown at `scale` to the window, whose top-left is display
    // pixel (`windowLeft`, `windowTop`). Returns the bytes of pixels sent.
    std::uint32_t Send(const TiledScreen& screen, int scale, const Rect& display, int windowLeft, int windowTop);

private:
    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::uint8_t depth_;
    xcb_gcontext_t gc_;  // its foreground black
    std::vector<std::uint32_t> staging_;
};

}  // namespace win16::backend::x11
