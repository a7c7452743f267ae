// The real display of X11 sessions: the backend on SDL2, which it runs on X11 only (Wayland sessions have a
// backend of their own, win16/backend/wayland). Opened by the program entry when --headless is not given. Its parts, one concept each: the connection to the display (display_connection.h), where the screen
// lies on the monitors (monitors.h) and at what scale (display_scale.h), the OS windows that stand for USER's
// top-level windows and how each is shown (os_windows.h), the screen framebuffer (screen_surface.h),
// presenting the changed rectangles, the one place where pixels go to the display (presenter.h, with
// x11_drawing.h on X11), input and the blocking wait (sdl_input.h), and the
// figures for measurements (measurement_report.h); in the display mode for saver daemons, another program's
// window in place of our own (foreign_window.h).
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
std::unique_ptr<Backend> OpenSdlBackend(std::optional<int> scale, std::string& error,
                                        std::optional<std::uint32_t> foreignWindow = {}, bool* scaleTooLarge = nullptr);

}  // namespace win16::backend
