// The X11 backend's monitors, from RandR, which the display area lays out (display_area.h).
#pragma once

#include <vector>

#include "win16/backend/backend.h"
#include "win16/drivers/x11/connection.h"

namespace win16::backend::x11 {

// The active monitors as root-window rectangles, the primary first; the screen itself where RandR lists none
// (outputs all off, or a server without RandR 1.5). Never empty.
std::vector<Rect> Monitors(const X11Connection& connection);
// Asks the server to tell of monitors that come, go or change, and of the screen's new sizes.
void SelectMonitorChanges(const X11Connection& connection);
// Whether `event` is one of those.
bool IsMonitorChange(const X11Connection& connection, const xcb_generic_event_t& event);

}  // namespace win16::backend::x11
