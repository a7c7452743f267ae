// The Shape extension as the held screen uses it: a window's shapes taken away (its rectangle again, for
// drawing and for input) and the notice that another client gave it one. Sent through XCB's own request
// interface, as the extension's protocol lays them out, so that no library of its own is mapped for them.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace win16::backend::x11 {

// XCB's record of the extension on each connection.
extern xcb_extension_t gShapeExtension;

// The server tells of `w`'s shape changes (ShapeNotify).
void SelectShapeInput(xcb_connection_t* c, xcb_window_t w);
// `w` has neither a bounding nor an input shape any more.
void ClearShapes(xcb_connection_t* c, xcb_window_t w);

// ShapeNotify, as the protocol lays it out.
struct ShapeNotify {
    std::uint8_t responseType, kind;
    std::uint16_t sequence;
    std::uint32_t window;
    std::int16_t x, y;
    std::uint16_t width, height;
    std::uint32_t time;
    std::uint8_t shaped;
    std::uint8_t pad[11];
};
static_assert(sizeof(ShapeNotify) == 32);

}  // namespace win16::backend::x11
