// Choosing the display backend (POSIX: the Windows build has one display).
#include "win16/entry/display_choice.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace win16::entry {

namespace {

// Gathers the session's display variables into a DisplayEnvironment and picks X11 or Wayland from
// it and the parsed options. Only ReadDisplayEnvironment touches the process environment and the
// file system; WaylandSocketPath and ChooseDisplay work on their arguments alone. An empty
// variable counts as unset in each of these decisions.
bool Set(const char* value) { return value && *value; }

}  // namespace

DisplayEnvironment ReadDisplayEnvironment() {
    DisplayEnvironment e;
    e.display = std::getenv("DISPLAY");
    e.waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (Set(runtimeDir)) {
        struct stat st {};
        const std::string socket = std::string(runtimeDir) + "/wayland-0";
        // The name must lead to a socket: a plain file or directory called wayland-0 does not
        // count.
        e.defaultSocketThere = stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
    }
    e.waylandSocket = WaylandSocketPath(e.waylandDisplay, runtimeDir);
    char resolved[PATH_MAX];
    // Resolving symbolic links gives one socket one name however it was spelled; if realpath
    // fails, the unresolved path stays.
    if (!e.waylandSocket.empty() && realpath(e.waylandSocket.c_str(), resolved)) e.waylandSocket = resolved;
    return e;
}

std::string WaylandSocketPath(const char* waylandDisplay, const char* runtimeDir) {
    if (!Set(waylandDisplay)) return {};
    // An absolute value is the path itself, so it needs no runtime directory.
    if (waylandDisplay[0] == '/') return waylandDisplay;
    if (!Set(runtimeDir)) return {};
    return std::string(runtimeDir) + "/" + waylandDisplay;
}

ChosenDisplay ChooseDisplay(const PlatformOptions& options, const DisplayEnvironment& environment) {
    if (options.daemonWindow) {
        if (options.platform == DisplayPlatform::Wayland)
            return {std::nullopt, "--root and --window-id draw on X11 windows, not with --wayland"};
        if (!Set(environment.display))
            return {std::nullopt,
                    "--root and --window-id draw on X11 windows, and there is no X display (DISPLAY is "
                    "not set)"};
        return {DisplayBackend::X11, {}};
    }
    if (options.platform == DisplayPlatform::X11) return {DisplayBackend::X11, {}};
    if (options.platform == DisplayPlatform::Wayland) return {DisplayBackend::Wayland, {}};
    // With both displays present Wayland wins; with neither, the answer is still X11.
    const bool wayland = Set(environment.waylandDisplay) || environment.defaultSocketThere;
    return {wayland ? DisplayBackend::Wayland : DisplayBackend::X11, {}};
}

}  // namespace win16::entry
