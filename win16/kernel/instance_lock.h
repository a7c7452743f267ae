// The single-instance rule behind m_hPrevInstance, for the platform's program entry. Each OS has its own form
// (instance_lock_posix.cpp, instance_lock_win32.cpp).
#pragma once

#include <string>

namespace win16 {

// The displays a run is on, as the program entry learns them from the backend it opened and the session's
// environment; either empty when the run is on none of that kind.
struct InstanceDisplays {
    std::string x11;  // an X display name in any of its forms (":0", "unix:0.0", "localhost:0")
    std::string wayland;  // the path of a compositor's socket
};

// Returns true when another live process of the module runs on one of these displays, and otherwise makes
// this process the one that runs there, until it exits (the OS lets go when the process dies, however it
// ends):
// - POSIX: an advisory lock per display, named after the module and the display (instance_lock_names.h), in
//   $XDG_RUNTIME_DIR, else in /tmp/larko-<uid>; either only when it is the user's own directory, not a symlink,
//   and writable by no one else (without such a place the rule is not kept: false). A saver on X display :1
//   does not keep one from starting on :2; with no display given, one lock for the user.
// - Windows: a named mutex in the session's own namespace (Local\), so that another user's session, or a
//   remote desktop beside this one, runs its own instance; a session has one desktop, so `displays` is not
//   looked at.
// An empty name or one with a path separator is refused: false.
bool AnotherInstanceRuns(const char* moduleName, const InstanceDisplays& displays = {});

}  // namespace win16
