// The names of the single-instance locks on POSIX systems: one per display that the environment names, so
// that a saver on one display does not keep one from starting on another (instance_lock_posix.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16 {

// The lock file names for `module` in a session whose DISPLAY is `x11Display` and whose WAYLAND_DISPLAY is
// `waylandDisplay` (either null or empty when unset). A display known by both names (an X server of a Wayland
// session) gives a lock for each, so that a run that sees only one of them still meets the other:
// - X11: "<module>.x11-<host>:<number>.lock", the screen number dropped and "unix" taken as the local host,
//   since ":1", ":1.0" and "unix:1" are the same display; a name of another form is kept as it is;
// - Wayland: "<module>.wayland-<name>.lock";
// - neither: "<module>.lock", one for the user.
// Bytes other than letters, digits, '.', '-', '_' and ':' are written %XX, so a name stays one file name.
std::vector<std::string> InstanceLockNames(std::string_view module, const char* x11Display, const char* waylandDisplay);

}  // namespace win16
