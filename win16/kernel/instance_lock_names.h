// The names of the single-instance locks on POSIX systems: one per display, so that a saver on one display does
// not keep one from starting on another (instance_lock_posix.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win16/kernel/instance_lock.h"

namespace win16 {

// An X display name in one form for every name of the same display: "[host]:number[.screen]" as
// "host:number", the screen dropped and the host in lower case, the local display's hosts ("", "unix",
// "localhost") as none, since ":1", ":1.0", "unix:1" and "localhost:1" are the same display. A name of
// another form (a path, no display number) is kept as it is.
std::string CanonicalX11Display(std::string_view display);

// The lock file names for `module` on `displays`. A display known by both names (an X server of a Wayland
// session) gives a lock for each, so that a run that reached only one of them still meets the other:
// - X11: "<module>.x11-<CanonicalX11Display>.lock";
// - Wayland: "<module>.wayland-<socket path>.lock";
// - neither: "<module>.lock", one for the user.
// Bytes other than letters, digits, '.', '-', '_' and ':' are written %XX, so a name stays one file name.
std::vector<std::string> InstanceLockNames(std::string_view module, const InstanceDisplays& displays);

}  // namespace win16
