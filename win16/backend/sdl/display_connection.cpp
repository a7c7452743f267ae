// Starting and ending SDL's video for the SDL backend.
#include "win16/backend/sdl/display_connection.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "win16/backend/display_scale.h"
#include "win16/backend/sdl/xft_dpi.h"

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

// The X display that the environment names, as a user would write it (":99"), or empty.
std::string NamedDisplay() {
    const char* value = std::getenv("DISPLAY");
    return value ? value : "";
}

}  // namespace

void SetSdlHints(bool xrandr) {
    // Without a session bus, libdbus would start one of its own for SDL (dbus-launch, and a dbus-daemon that
    // outlives the program); none is started behind the user's back.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    // A screen saver must not keep the desktop's own screen saver from starting.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL_QUIT then comes only from SIGINT and SIGTERM; closing a window is the window's own request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Alt+Tab is a key like any other for the saver: SDL would minimise a full-screen window that grabs the
    // keyboard on it, and uncover the desktop.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    // X11 only, whatever SDL_VIDEODRIVER says: Wayland sessions have a backend of their own.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (!xrandr) SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XRANDR, "0", SDL_HINT_OVERRIDE);
}

void SetDriverHints(const char* driver) {
    // X11: the window surface in plain memory; through software OpenGL it costs many times the CPU and
    // memory. Read when the first window surface is made.
    if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::string CannotOpenDisplay(const std::string& reason) {
    const std::string names = NamedDisplay();
    std::string text =
        names.empty() ? "cannot open an X display: DISPLAY is not set" : "cannot open the display " + names;
    if (!reason.empty()) text += (names.empty() ? " (" + reason + ")" : ": " + reason);
    return text;
}

std::unique_ptr<DisplayConnection> DisplayConnection::Open(std::optional<int> scale, std::string& error,
                                                           OpenFailure& failure) {
    failure = OpenFailure::NoDisplay;
    // Where XRandR lists no monitor, SDL finds no display unless it asks the core protocol instead; a try
    // worth making only where there is an X display.
    const char* x11Display = std::getenv("DISPLAY");
    const bool mayBeX11 = x11Display && *x11Display;
    bool started = false;
    std::string reason;
    for (const bool xrandr : {true, false}) {
        if (!xrandr && !mayBeX11) break;
        SetSdlHints(xrandr);
        started = SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetNumVideoDisplays() > 0;
        if (started) break;
        reason = SDL_GetError();
        // SDL's own words for an X display that does not answer say nothing more than the message does.
        if (reason == "x11 not available") reason.clear();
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
    const bool x11 = std::strcmp(driver, "x11") == 0;
    if (x11) InstallDisplayLostHandler();
    SetDriverHints(driver);

    const std::vector<Rect> monitors = SdlMonitors();
    if (monitors.empty()) {
        error = CannotOpenDisplay(SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    const int chosen = ChooseScale(scale, std::getenv("GDK_SCALE"),
                                   [x11]() -> std::optional<std::string> { return x11 ? ReadXftDpi() : std::nullopt; });
    const DisplayArea whole = LayOut(monitors, 1);
    const std::optional<int> fits = FitScale(chosen, scale.has_value(), whole.displayWidth, whole.displayHeight);
    if (!fits) {
        failure = OpenFailure::ScaleTooLarge;
        error = TooSmallForScale(chosen, whole.displayWidth, whole.displayHeight);
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<DisplayConnection>(new DisplayConnection(LayOut(monitors, *fits), NamedDisplay()));
}

DisplayConnection::~DisplayConnection() { SDL_Quit(); }

void PlatformFailure(const char* what) {
    std::fprintf(stderr, "larko: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

}  // namespace win16::backend
