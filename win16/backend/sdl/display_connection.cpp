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

#include "win16/backend/sdl/display_scale.h"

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
    // SDL_QUIT then comes only from SIGINT and SIGTERM; closing a window is the window's own request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Alt+Tab is a key like any other for the saver: SDL would minimise a full-screen window that grabs the
    // keyboard on it, and uncover the desktop.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    // Every window draws its own caption and frame: libdecor's would be loaded only to stay hidden.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    if (!xrandr) SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_XRANDR, "0", SDL_HINT_OVERRIDE);
}

void SetDriverHints(const char* driver) {
    // X11: the window surface in plain memory; through software OpenGL it costs many times the CPU and
    // memory. On Wayland SDL has no window surface but OpenGL's, and this would make it fail: there the
    // presenter hands the compositor buffers of its own (wayland_presenter.h). Read when the first window
    // surface is made.
    if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::string CannotOpenDisplay(const std::string& reason) {
    const std::string names = NamedDisplays();
    std::string text = names.empty() ? "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                                     : "cannot open the display " + names;
    if (!reason.empty()) text += (names.empty() ? " (" + reason + ")" : ": " + reason);
    return text;
}

std::unique_ptr<DisplayConnection> DisplayConnection::Open(std::optional<int> scale, std::string& error,
                                                           OpenFailure& failure) {
    failure = OpenFailure::NoDisplay;
    // Where XRandR lists no monitor, SDL finds no display unless it asks the core protocol instead; a try
    // worth making only where SDL may be on X11.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11Display = std::getenv("DISPLAY");
    const bool mayBeX11 = x11Display && *x11Display && (!asked || !*asked || std::strstr(asked, "x11"));
    bool started = false;
    std::string reason;
    for (const bool xrandr : {true, false}) {
        if (!xrandr && !mayBeX11) break;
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
    return std::unique_ptr<DisplayConnection>(new DisplayConnection(LayOut(monitors, *fits)));
}

DisplayConnection::~DisplayConnection() { SDL_Quit(); }

void PlatformFailure(const char* what) {
    std::fprintf(stderr, "larko: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    std::exit(1);
}

}  // namespace win16::backend
