// Whether a window manager runs on the display of an SDL window. Without one (a bare X server such as Xvfb)
// a full-screen request is never answered and SDL waits 100 ms for it, so the backend does not make one.
#pragma once

#include <SDL.h>

namespace win16::backend {

// True when the root window names a live window-manager check window, and where SDL does not tell the
// window's X11 display (nothing can be asked then, and a manager is the safer guess).
bool WindowManagerRuns(SDL_Window* window);

}  // namespace win16::backend
