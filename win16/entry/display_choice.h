// Which display backend a run on the real display takes: the Wayland backend in a Wayland session, the X11
// backend otherwise, --x11 or --wayland where a session has both, and X11 always for the display mode
// of the saver daemons, which draws on X windows. Called by the program entry once at start.
#pragma once

#include <optional>
#include <string>

#include "win16/entry/options.h"

namespace win16::entry {

enum class DisplayBackend : std::uint8_t { X11, Wayland };

struct DisplayEnvironment {
    const char* display = nullptr;  // DISPLAY
    const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
    bool defaultSocketThere = false;  // XDG_RUNTIME_DIR/wayland-0 is a socket
    // The socket WAYLAND_DISPLAY names (WaylandSocketPath), links resolved where it is there; empty when unset.
    std::string waylandSocket;
};

// The process's environment, read now.
DisplayEnvironment ReadDisplayEnvironment();

// Where a Wayland client looks for the compositor that `waylandDisplay` names: an absolute path as it is, a
// name in `runtimeDir` (XDG_RUNTIME_DIR). Empty when either is unset or empty, where no client connects by
// name (WAYLAND_DISPLAY unset: the default wayland-0, which the backend reports as it reaches it).
std::string WaylandSocketPath(const char* waylandDisplay, const char* runtimeDir);

struct ChosenDisplay {
    std::optional<DisplayBackend> backend;  // nullopt: `error` says why, in one line without "larko: "
    std::string error;
};

ChosenDisplay ChooseDisplay(const PlatformOptions& options, const DisplayEnvironment& environment);

}  // namespace win16::entry
