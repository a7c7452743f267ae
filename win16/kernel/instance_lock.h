// The single-instance rule behind m_hPrevInstance, for the platform's program entry. Each OS has its own form
// (instance_lock_posix.cpp, instance_lock_win32.cpp).
#pragma once

namespace win16 {

// Returns true when another live process of the module runs on this display, and otherwise makes this
// process the one that runs there, until it exits (the OS lets go when the process dies, however it ends):
// - POSIX: an advisory lock named after the module and the display ($DISPLAY, $WAYLAND_DISPLAY: see
//   instance_lock_names.h) in $XDG_RUNTIME_DIR, else in /tmp/larko-<uid>; either only when it is the user's
//   own directory, not a symlink, and writable by no one else (without such a place the rule is not kept:
//   false). A saver on X display :1 does not keep one from starting on :2.
// - Windows: a named mutex in the session's own namespace (Local\), so that another user's session, or a
//   remote desktop beside this one, runs its own instance.
// An empty name or one with a path separator is refused: false.
bool AnotherInstanceRuns(const char* moduleName);

}  // namespace win16
