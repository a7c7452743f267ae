// Drawing on a window that another program owns: adopting it into SDL, its events, its errors, its size.
#include "win16/backend/sdl/foreign_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace win16::backend {

namespace {

// The window drawn on, and whether it has gone: shared with the X error handler, which Xlib calls from
// whichever of its calls receives the error.
Window g_window = 0;
bool g_gone = false;

int OnXError(Display* display, XErrorEvent* e) {
    // A daemon destroys its window as it stops the saver: what was on its way to the window (the picture)
    // meets a BadWindow or a BadDrawable, which only says that the window has gone.
    if (e->resourceid == g_window && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        g_gone = true;
        return 0;
    }
    if (g_gone) return 0;
    char text[128] = {};
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "larko: the X server refused a request (%s, request %d.%d); going on\n", text, e->request_code,
                 e->minor_code);
    return 0;
}

std::string WindowName(std::uint32_t id) {
    if (id == 0) return "the root window";
    char text[32];
    std::snprintf(text, sizeof text, "the window 0x%x", static_cast<unsigned>(id));
    return text;
}

std::string DisplayName() {
    const char* name = std::getenv("DISPLAY");
    return name && *name ? name : "(DISPLAY unset)";
}

}  // namespace

void ForeignWindow::PrepareProcess() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // SDL ties an input context to every window it knows; an input method server would watch the typing on
    // the daemon's window through it. Xlib's own, local one does nothing there.
    setenv("XMODIFIERS", "@im=none", 1);
    // Before SDL's video starts, which keeps the handler it finds to hand errors on to (its own would reset
    // the display modes first) and puts it back as it closes its connections, when the last errors arrive.
    XSetErrorHandler(&OnXError);
    // SDL turns SIGTERM and SIGINT into its quit event only where they have their default disposition.
    for (const int end : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        if (sigaction(end, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) signal(end, SIG_DFL);
    }
}

std::unique_ptr<ForeignWindow> ForeignWindow::Adopt(std::uint32_t id, std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) {
        error = "cannot draw on " + WindowName(id) + ": that needs an X display";
        return nullptr;
    }
    // SDL reads the window's attributes without looking whether the server answered: the window is looked at
    // first, on a connection of its own.
    Display* probe = XOpenDisplay(nullptr);
    if (!probe) {
        error = CannotOpenDisplay("");
        return nullptr;
    }
    g_window = id == 0 ? DefaultRootWindow(probe) : id;
    g_gone = false;
    XWindowAttributes attributes{};
    const bool exists = XGetWindowAttributes(probe, g_window, &attributes) != 0 && !g_gone;
    DisplayArea area;
    Rect limit;
    if (exists) {
        XWindowAttributes root{};
        XGetWindowAttributes(probe, attributes.root, &root);
        limit = {0, 0, root.width, root.height};
        ::Window child = 0;
        XTranslateCoordinates(probe, g_window, attributes.root, 0, 0, &area.x, &area.y, &child);
        area.width = area.displayWidth = std::clamp(attributes.width, 1, limit.right);
        area.height = area.displayHeight = std::clamp(attributes.height, 1, limit.bottom);
        area.monitors = {{0, 0, area.width, area.height}};  // the window is its one monitor, at scale 1
    }
    XCloseDisplay(probe);
    if (!exists) {
        error = "cannot draw on " + WindowName(id) + ": the display " + DisplayName() + " has no such window";
        return nullptr;
    }
    // Every picture sent to it would be refused, one X error a frame.
    if (attributes.c_class == InputOnly) {
        error = "cannot draw on " + WindowName(id) + ": it is an InputOnly window, which shows nothing";
        return nullptr;
    }

    // SDL would mark the window as a drop target of ours (with these off it only clears that mark).
    SDL_EventState(SDL_DROPFILE, SDL_DISABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(g_window)));
    if (!window) {
        error = "cannot draw on " + WindowName(id) + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_DestroyWindow(window);
        error = "cannot draw on " + WindowName(id) + ": SDL gives no X connection";
        return nullptr;
    }
    Display* display = info.info.x11.display;
    // Our own event mask on the window, which SDL leaves empty on a window it did not make.
    XSelectInput(display, g_window, StructureNotifyMask | ExposureMask);
    XSync(display, False);
    if (g_gone) {
        SDL_DestroyWindow(window);
        XSync(display, False);
        error = "cannot draw on " + WindowName(id) + ": it went away";
        return nullptr;
    }
    // DestroyNotify reaches us only as SDL passes X events on.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<ForeignWindow>(new ForeignWindow(window, display, area, limit));
}

ForeignWindow::~ForeignWindow() {
    SDL_DestroyWindow(window_);
    // What the window's going left on the way is answered now.
    // puts back Xlib's own handler, which prints and exits, as it closes the connection.
    XSync(display_, False);
}

bool ForeignWindow::FollowSize(int& oldWidth, int& oldHeight) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    w = std::clamp(w, 1, limit_.right);
    h = std::clamp(h, 1, limit_.bottom);
    if (w == area_.width && h == area_.height) return false;
    oldWidth = area_.width;
    oldHeight = area_.height;
    area_.width = area_.displayWidth = w;
    area_.height = area_.displayHeight = h;
    area_.monitors = {{0, 0, w, h}};
    return true;
}

void ForeignWindow::Notice(const SDL_SysWMmsg& msg) {
    if (msg.subsystem != SDL_SYSWM_X11) return;
    const XEvent& e = msg.msg.x11.event;
    if (e.type == DestroyNotify && e.xdestroywindow.window == g_window) g_gone = true;
}

bool ForeignWindow::Gone() const { return g_gone; }

void ForeignWindow::WaitForEvent(int timeoutMs) const {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, timeoutMs);  // a signal (SIGTERM) ends the wait too
}

}  // namespace win16::backend
