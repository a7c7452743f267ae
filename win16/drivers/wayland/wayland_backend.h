// The real display of a Wayland session: a backend of our own on libwayland-client and xkbcommon, with no
// OpenGL. Opened by the program entry where a Wayland session is there (and X11 was not asked for). Its
// parts, one concept each: the connection to the compositor and its globals (connection.h), the outputs and
// the screen's layout over them (outputs.h), the surfaces that stand for USER's top-level windows
// (os_windows.h) and which of the saver's to make again when the compositor takes them (screen_hold.h), their
// buffers (surface_buffers.h), presenting the changed rectangles (presenter.h), the
// seat's input (wayland_input.h) with the keyboard (../xkb/keyboard.h) and the pointer's arrow
// (arrow_cursor.h), and the blocking wait (event_wait.h). The screen's framebuffer is the tiled surface of
// backend.h, held by the backend.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "win16/backend/backend.h"

namespace win16::backend {

// Connects to the compositor that the environment names (WaylandSocketName) and shows the screen at `scale`
// (--scale), or at the desktop's scale when not given. On failure returns null and sets `error` to one line
// without "larko: " that names what is missing: the compositor, or what it does not offer. `scaleTooLarge`,
// when given, is set when the failure is the --scale asked for: the outputs are too small for it.
std::unique_ptr<Backend> OpenWaylandBackend(std::optional<int> scale, std::string& error,
                                            bool* scaleTooLarge = nullptr);

}  // namespace win16::backend
