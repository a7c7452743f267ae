// The Composite extension as the held screen uses it: its overlay window, above every other window. Its three
// requests are sent through XCB's own request interface, as the extension's protocol lays them out, so that
// no library of its own is mapped for them.
#pragma once

#include <xcb/xcb.h>

namespace win16::backend::x11 {

// XCB's record of the extension on each connection.
extern xcb_extension_t gCompositeExtension;

// Whether the server's Composite has the overlay window (version 0.3 or later); one round trip.
bool HasOverlayWindow(xcb_connection_t* c);
// The overlay window of `root`'s screen, mapped while any client holds it; XCB_NONE when the server refused.
xcb_window_t GetOverlayWindow(xcb_connection_t* c, xcb_window_t root);
// This client holds it no more: the server unmaps and destroys it when no client does.
void ReleaseOverlayWindow(xcb_connection_t* c, xcb_window_t root);

}  // namespace win16::backend::x11
