// Starting and ending SDL's video for the SDL backend.
#include "win16/backend/sdl/display_connection.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace win16::backend {

namespace {

// Xlib ends the process on a lost connection with a message of its own; say it in ours. SDL loads libX11
// itself, so the handler is installed through the library SDL has already loaded.
int OnDisplayLost(void*) {
    static const char kText[] = "larko: lost the connection to the display\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, kText, sizeof kText - 1);
    _exit(1);
}

void InstallDisplayLostHandler() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;  // not on X11
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(&OnDisplayLost);
    dlclose(x11);
}

// The displays that the environment names, as a user would write them: ":99", ":99 or wayland-0", or
// empty.
std::string NamedDisplays() {
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        if (!names.empty()) names += " or ";
        names += value;
    }
    return names;
}

}  // namespace

void SetSdlHints(bool xrandr) {
    // Without a session bus, libdbus would start one of its own for SDL (dbus-launch, and a dbus-daemon that
    // outlives the program); none is started behind the user's back.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    // A screen saver must not keep the desktop's own screen saver from starting.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window surface in plain memory: through software OpenGL it costs many times the CPU and memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL_QUIT then comes only from SIGINT and SIGTERM; closing a window is the window's own request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Alt+Tab is a key like any other for the saver: SDL would minimise a full-screen window that grabs the
    // keyboard on it, and uncover the desktop.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    if (!xrandr) SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XRANDR, "0", SDL_HINT_OVERRIDE);
}

std::string CannotOpenDisplay(const std::string& reason) {
    const std::string names = NamedDisplays();
    std::string text = names.empty() ? "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                                     : "cannot open the display " + names;
    if (!reason.empty()) text += (names.empty() ? " (" + reason + ")" : ": " + reason);
    return text;
}

std::unique_ptr<DisplayConnection> DisplayConnection::Open(std::string& error) {
    // Where XRandR lists no monitor, SDL finds no display unless it asks the core protocol instead.
    bool started = false;
    std::string reason;
    for (const bool xrandr : {true, false}) {
        SetSdlHints(xrandr);
        started = SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() > 0;
        if (started) break;
        reason = SDL_GetError();
        SDL_Quit();
    }
    if (!started) {
        error = CannotOpenDisplay(reason);
        return nullptr;
    }
    // No display answered, and SDL fell back on a driver that shows nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        error = CannotOpenDisplay("");
        SDL_Quit();
        return nullptr;
    }
    if (std::strcmp(driver, "x11") == 0) InstallDisplayLostHandler();

    SDL_DisplayMode mode;
    SDL_Rect bounds;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || SDL_GetDisplayBounds(0, &bounds) != 0) {
        error = CannotOpenDisplay(SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<DisplayConnection>(new DisplayConnection({bounds.x, bounds.y, mode.w, mode.h}));
}

DisplayConnection::~DisplayConnection() { SDL_Quit(); }

void PlatformFailure(const char* what) {
    std::fprintf(stderr, "larko: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

}  // namespace win16::backend
