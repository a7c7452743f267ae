// The XFixes extension as the held screen uses it: the owner of a selection watched (the compositing manager's
// _NET_WM_CM_Sn), so that a compositing manager that starts or ends while the saver runs is followed. Its two
// requests are sent through XCB's own request interface, as the extension's protocol lays them out, so that no
// library of its own is mapped for them.
#pragma once

#include <xcb/xcb.h>

namespace win16::backend::x11 {

// XCB's record of the extension on each connection.
extern xcb_extension_t gXFixesExtension;

// Tells the server which version of XFixes this client speaks, which it must before any other request; false
// where the server has no XFixes. One round trip.
bool StartXFixes(xcb_connection_t* c);
// The server sends an event (of the extension's first event code) whenever `selection` gets another owner, or
// its owner's window or connection goes. Events are reported on `window`'s screen.
void WatchSelectionOwner(xcb_connection_t* c, xcb_window_t window, xcb_atom_t selection);

}  // namespace win16::backend::x11
