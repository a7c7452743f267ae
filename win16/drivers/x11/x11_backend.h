// The real display of X11 sessions: a backend of our own on XCB alone. Opened by the program entry where the
// display choice says X11. Its parts, one concept each: the connection to the X server with its atoms and
// extensions (connection.h), the monitors (monitors.h) and the scale (display_scale.h, with the desktop's
// Xft.dpi: xft_dpi.h), the OS windows that stand for USER's top-level windows (os_windows.h) and what they tell
// the window manager (window_properties.h), the held screen of the full-screen saver (screen_hold.h),
// presenting the changed rectangles (presenter.h) through the one place where pixels go to the server
// (x11_drawing.h), input and the blocking wait (x11_input.h) with the keyboard (x11_keyboard.h), the X errors
// (x_errors.h), and in the display mode for saver daemons another program's window in place of our own
// (foreign_window.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "win16/backend/backend.h"

namespace win16::backend {

// Opens the display, shown at `scale` (--scale), or at the desktop's scale when not given. On failure returns
// null and sets `error` to one line without "larko: " that names the display and, where there is one, the
// reason: "cannot open the display :99".
// `foreignWindow`: the display mode for saver daemons, on that X window (0: the root window), which another
// program owns, in place of windows of our own; the screen is that window, and the input is its owner's.
// `scaleTooLarge`, when given, is set when the failure is the --scale asked for: the display is too small for
// it, an error of the command line rather than of the display.
std::unique_ptr<Backend> OpenX11Backend(std::optional<int> scale, std::string& error,
                                        std::optional<std::uint32_t> foreignWindow = {}, bool* scaleTooLarge = nullptr);

}  // namespace win16::backend
