// The SDL backend's monitors, which the display connection lays out (display_area.h).
#pragma once

#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/display_area.h"

namespace win16::backend {

// SDL's displays as desktop rectangles, the primary first, as SDL lists them; empty when SDL knows none.
std::vector<Rect> SdlMonitors();

}  // namespace win16::backend
