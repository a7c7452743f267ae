// The real display: the backend on SDL2 (X11 or Wayland). Opened by the program entry when --headless is not
// given. A full-screen top-level window (the saver) is one full-screen, top-most OS window whose surface is
// the screen framebuffer itself, with the keyboard grabbed; whatever USER opens over it is drawn into it.
// Otherwise each visible top-level window is a borderless OS window showing its part of the framebuffer,
// dragged by its caption through the OS. Only changed rectangles go to the display; the event wait blocks
// until input or the deadline.
//
// Environment for measurements: LARKO_REPORT_FIRST_FRAME=1 prints the time of the first frame on stderr,
// LARKO_REPORT_DISPLAY_BYTES=1 prints at close how many bytes went to the display per present.
#pragma once

#include <memory>
#include <string>

#include "win16/backend/backend.h"

namespace win16::backend {

// Opens the display. On failure returns null and sets `error` to SDL's reason (no display to connect to,
// or only an off-screen driver answered).
std::unique_ptr<Backend> OpenSdlBackend(std::string& error);

}  // namespace win16::backend
