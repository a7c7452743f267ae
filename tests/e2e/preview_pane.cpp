// A stand-in for a settings program's preview pane, for the end-to-end runs of the daemon display mode: a
// plain X window at a place on the screen, the child of a larger frame window of another colour (what a
// settings program shows around its pane), which holds the button presses as a saver daemon's window does
// (so that a saver asking for them too gets BadAccess), and which a test script drives by signals.
//   preview_pane X Y W H [W2 H2]
// The pane lies at X, Y on the screen, W x H; the frame reaches kMargin pixels beyond the larger of the two
// sizes on every side, in the colour 0x506070; the pane itself is 0x203040 until something draws on it.
// Prints the pane's id (0x...) once both are mapped. SIGUSR1: resize to W2 x H2. SIGUSR2: destroy the
// window. SIGHUP: print the events that other clients have selected on the window, as "others: 0x..." (the
// X event mask). SIGTERM, SIGINT: end. Prints "destroyed" once the window is gone.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int kMargin = 40;
int g_pipe[2] = {-1, -1};

void OnSignal(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] auto written = write(g_pipe[1], &byte, 1);
}

int Number(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 32767) {
        std::fprintf(stderr, "preview_pane: not a number: %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        std::fprintf(stderr, "usage: preview_pane X Y W H [W2 H2]\n");
        return 2;
    }
    const int x = Number(argv[1]), y = Number(argv[2]), w = Number(argv[3]), h = Number(argv[4]);
    const int w2 = argc == 7 ? Number(argv[5]) : w, h2 = argc == 7 ? Number(argv[6]) : h;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "preview_pane: cannot open the display\n");
        return 1;
    }
    if (pipe(g_pipe) != 0) return 1;
    for (int s : {SIGUSR1, SIGUSR2, SIGHUP, SIGTERM, SIGINT}) signal(s, OnSignal);

    if (x < kMargin || y < kMargin) {
        std::fprintf(stderr, "preview_pane: the pane must lie at least %d pixels in\n", kMargin);
        return 2;
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x506070;
    attributes.override_redirect = True;  // placed where asked even under a window manager
    const unsigned frameW = static_cast<unsigned>((w > w2 ? w : w2) + 2 * kMargin);
    const unsigned frameH = static_cast<unsigned>((h > h2 ? h : h2) + 2 * kMargin);
    const Window frame =
        XCreateWindow(display, DefaultRootWindow(display), x - kMargin, y - kMargin, frameW, frameH, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
    attributes.background_pixel = 0x203040;  // not black, so that a saver's black shows
    const Window pane =
        XCreateWindow(display, frame, kMargin, kMargin, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    const long ownMask = StructureNotifyMask | ButtonPressMask | ButtonReleaseMask;
    XSelectInput(display, pane, ownMask);
    XSelectInput(display, frame, StructureNotifyMask);
    XMapWindow(display, pane);
    XMapWindow(display, frame);
    for (XEvent e;;) {
        XNextEvent(display, &e);
        if (e.type == MapNotify && e.xmap.window == frame) break;
    }
    std::printf("0x%lx\n", pane);
    std::fflush(stdout);

    bool alive = true;
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == DestroyNotify && e.xdestroywindow.window == pane) {
                alive = false;
                std::printf("destroyed\n");
                std::fflush(stdout);
            }
        }
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {g_pipe[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0 && errno != EINTR) return 1;
        if (!(fds[1].revents & POLLIN)) continue;
        unsigned char signal = 0;
        if (read(g_pipe[0], &signal, 1) != 1) continue;
        switch (signal) {
        case SIGUSR1:
            if (alive) XResizeWindow(display, pane, static_cast<unsigned>(w2), static_cast<unsigned>(h2));
            break;
        case SIGUSR2:
            if (alive) XDestroyWindow(display, pane);
            break;
        case SIGHUP:
            if (alive) {
                XWindowAttributes now{};
                XGetWindowAttributes(display, pane, &now);
                std::printf("others: 0x%lx\n", now.all_event_masks & ~ownMask);
                std::fflush(stdout);
            }
            break;
        default:
            XCloseDisplay(display);
            return 0;
        }
        XFlush(display);
    }
}
