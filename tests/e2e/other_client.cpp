// Another X client for the end-to-end runs, doing what a held screen must withstand or refuse.
//   other_client grab         tries the keyboard and pointer grabs on the root window once, prints
//                             "keyboard RESULT pointer RESULT" (GrabSuccess, AlreadyGrabbed, ...) and gives back
//                             what it got
//   other_client hold MS      takes both grabs (trying every 10 ms for up to 5 s), prints "held", keeps them for
//                             MS milliseconds, gives them back and prints "released"
//   other_client destroy ID   destroys the window ID (decimal or 0x hex), as xdotool cannot
//   other_client input-only   makes a mapped InputOnly window (which nothing can draw on), prints its id as
//                             0x..., and keeps it until killed
// Exit code 0; 2 when the display cannot be opened or the grabs were not had; 64 for a wrong command line.
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

const char* GrabResult(int status) {
    switch (status) {
    case GrabSuccess:
        return "GrabSuccess";
    case AlreadyGrabbed:
        return "AlreadyGrabbed";
    case GrabInvalidTime:
        return "GrabInvalidTime";
    case GrabNotViewable:
        return "GrabNotViewable";
    case GrabFrozen:
        return "GrabFrozen";
    default:
        return "unknown";
    }
}

int GrabKeyboard(Display* d) {
    return XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
}

int GrabPointer(Display* d) {
    return XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                        CurrentTime);
}

void Release(Display* d) {
    XUngrabKeyboard(d, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    XSync(d, False);
}

int Grab(Display* d) {
    const int keyboard = GrabKeyboard(d);
    const int pointer = GrabPointer(d);
    std::printf("keyboard %s pointer %s\n", GrabResult(keyboard), GrabResult(pointer));
    Release(d);
    return 0;
}

int Hold(Display* d, int ms) {
    bool keyboard = false, pointer = false;
    for (int i = 0; i < 500 && !(keyboard && pointer); ++i) {
        keyboard = keyboard || GrabKeyboard(d) == GrabSuccess;
        pointer = pointer || GrabPointer(d) == GrabSuccess;
        if (!(keyboard && pointer)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!(keyboard && pointer)) {
        std::printf("not held\n");
        return 2;
    }
    std::printf("held\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    Release(d);
    std::printf("released\n");
    return 0;
}

int Destroy(Display* d, const char* id) {
    XDestroyWindow(d, static_cast<Window>(std::strtoul(id, nullptr, 0)));
    XSync(d, False);
    return 0;
}

int MakeInputOnly(Display* d) {
    XSetWindowAttributes attributes{};
    const Window w =
        XCreateWindow(d, DefaultRootWindow(d), 10, 10, 200, 150, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
    XMapWindow(d, w);
    XSync(d, False);
    std::printf("0x%lx\n", w);
    std::fflush(stdout);
    for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
    const bool grab = argc == 2 && std::strcmp(argv[1], "grab") == 0;
    const bool hold = argc == 3 && std::strcmp(argv[1], "hold") == 0;
    const bool destroy = argc == 3 && std::strcmp(argv[1], "destroy") == 0;
    const bool inputOnly = argc == 2 && std::strcmp(argv[1], "input-only") == 0;
    if (!grab && !hold && !destroy && !inputOnly) {
        std::fprintf(stderr, "usage: other_client grab | hold MS | destroy WINDOW | input-only\n");
        return 64;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "other_client: cannot open the display\n");
        return 2;
    }
    if (inputOnly) return MakeInputOnly(d);
    const int rc = grab ? Grab(d) : hold ? Hold(d, std::atoi(argv[2])) : Destroy(d, argv[2]);
    XCloseDisplay(d);
    return rc;
}
