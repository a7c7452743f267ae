// The Win32 backend's desktop: where USER's screen lies on the Windows desktop (the whole virtual screen, every
// monitor, or the client area of a preview window) and the whole-number scale N at which it is shown: USER
// sees width/N x height/N pixels, and each of them covers N x N pixels of the desktop. The process is made
// per-monitor DPI aware first, so that Windows does not stretch the picture itself (a preview takes its
// parent's awareness, as Windows requires of a child window).
#pragma once

#include <windows.h>

#include "win16/backend/backend.h"

namespace win16::backend {

struct Desktop {
    int x = 0, y = 0;  // the screen's top-left in desktop (or, for a preview, client) pixels
    int width = 0, height = 0;  // the screen's size in desktop pixels
    int scale = 1;  // N

    // USER's screen, in its own pixels.
    int ScreenWidth() const { return width / scale; }
    int ScreenHeight() const { return height / scale; }
    Rect ScreenRect() const { return {0, 0, ScreenWidth(), ScreenHeight()}; }
};

// Declares the process per-monitor DPI aware (V2 where Windows has it, else the older forms); for a preview,
// as aware as its `parent` window is. Call before the first window is made; later calls do nothing.
void BecomeDpiAware(HWND parent);

// The whole-number scale for a desktop of `dpi` dots per inch: 96 (100%) gives 1, 192 (200%) gives 2, and
// between them the smaller. Never so large that USER's screen would be under 640 x 480.
int ScaleForDpi(unsigned dpi, int width, int height);

// The virtual screen of every monitor, at the primary monitor's scale.
Desktop VirtualScreen();
// The client area of `parent`, at the scale of its monitor; width 0 when it is no window.
Desktop ClientAreaOf(HWND parent);

}  // namespace win16::backend
