// Today's Windows: the backend on Win32, for larko.scr. Opened by the program entry of the Windows build when
// --headless is not given. Its parts, one concept each: the desktop it shows on and its whole-number scale
// (desktop.h), the Win32 windows that stand for USER's top-level windows (os_windows.h), presenting the
// tiled screen's changed rectangles (presenter.h), and input and the blocking wait (win32_input.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "win16/backend/backend.h"

namespace win16::backend {

// Where the program's windows go, as the control panel's command line asked (win16/entry).
struct Win32Placement {
    // /p HWND: the preview. The whole screen is one child window that fills this window of another program;
    // no input reaches the program, and it ends when that window goes away. 0: a desktop of its own.
    std::uintptr_t previewParent = 0;
    // /c:HWND, /a HWND: the window (of the control panel) that owns the program's unowned windows. 0: none.
    std::uintptr_t owner = 0;
};

// Opens the desktop, or the preview in its parent window. On failure returns null and sets `error` to one
// line without "larko: ".
std::unique_ptr<Backend> OpenWin32Backend(const Win32Placement& placement, std::string& error);

}  // namespace win16::backend
