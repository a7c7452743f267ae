// Another X client for the end-to-end runs, doing what a held screen must withstand or refuse.
//   other_client grab         tries the keyboard and pointer grabs on the root window once, prints
//                             "keyboard RESULT pointer RESULT" (GrabSuccess, AlreadyGrabbed, ...) and gives back
//                             what it got
//   other_client hold MS      takes both grabs (trying every 10 ms for up to 5 s), prints "held", keeps them for
//                             MS milliseconds, gives them back and prints "released"
//   other_client destroy ID   destroys the window ID (decimal or 0x hex), as xdotool cannot
//   other_client input-only   makes a mapped InputOnly window (which nothing can draw on), prints its id as
//                             0x..., and keeps it until killed
//   other_client configure ID X Y W H
//                             moves and resizes the window ID
//   other_client shape ID bounding|input
//                             gives the window ID a shape of one pixel: drawn there only, or input there only
//   other_client shaped ID    prints "bounding WxH+X+Y input WxH+X+Y", the extents of both regions of ID
//   other_client reparent ID  makes a mapped 2 x 2 window at 10,10, puts ID inside it, prints "reparented" and
//                             keeps its window until killed (ID, if still inside, goes with it)
// Exit code 0; 2 when the display cannot be opened or the grabs were not had; 64 for a wrong command line.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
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

Window WindowOf(const char* id) { return static_cast<Window>(std::strtoul(id, nullptr, 0)); }

int Configure(Display* d, char** args) {
    XMoveResizeWindow(d, WindowOf(args[0]), std::atoi(args[1]), std::atoi(args[2]),
                      static_cast<unsigned>(std::atoi(args[3])), static_cast<unsigned>(std::atoi(args[4])));
    XSync(d, False);
    return 0;
}

int Shape(Display* d, const char* id, const char* kind) {
    XRectangle pixel{0, 0, 1, 1};
    XShapeCombineRectangles(d, WindowOf(id), std::strcmp(kind, "input") == 0 ? ShapeInput : ShapeBounding, 0, 0, &pixel,
                            1, ShapeSet, Unsorted);
    XSync(d, False);
    return 0;
}

int Shaped(Display* d, const char* id) {
    for (const int kind : {ShapeBounding, ShapeInput}) {
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(d, WindowOf(id), kind, &count, &ordering);
        int left = 0, top = 0, right = 0, bottom = 0;
        for (int i = 0; i < count; ++i) {
            const XRectangle& r = rects[i];
            if (i == 0 || r.x < left) left = r.x;
            if (i == 0 || r.y < top) top = r.y;
            if (i == 0 || r.x + r.width > right) right = r.x + r.width;
            if (i == 0 || r.y + r.height > bottom) bottom = r.y + r.height;
        }
        if (rects) XFree(rects);
        std::printf("%s%s %dx%d+%d+%d", kind == ShapeInput ? " " : "", kind == ShapeInput ? "input" : "bounding",
                    right - left, bottom - top, left, top);
    }
    std::printf("\n");
    return 0;
}

int Reparent(Display* d, const char* id) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window box = XCreateWindow(d, DefaultRootWindow(d), 10, 10, 2, 2, 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(d, box);
    XReparentWindow(d, WindowOf(id), box, 0, 0);
    XSync(d, False);
    std::printf("reparented\n");
    std::fflush(stdout);
    for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
    const bool grab = argc == 2 && std::strcmp(argv[1], "grab") == 0;
    const bool hold = argc == 3 && std::strcmp(argv[1], "hold") == 0;
    const bool destroy = argc == 3 && std::strcmp(argv[1], "destroy") == 0;
    const bool inputOnly = argc == 2 && std::strcmp(argv[1], "input-only") == 0;
    const bool configure = argc == 7 && std::strcmp(argv[1], "configure") == 0;
    const bool shape = argc == 4 && std::strcmp(argv[1], "shape") == 0 &&
                       (std::strcmp(argv[3], "bounding") == 0 || std::strcmp(argv[3], "input") == 0);
    const bool shaped = argc == 3 && std::strcmp(argv[1], "shaped") == 0;
    const bool reparent = argc == 3 && std::strcmp(argv[1], "reparent") == 0;
    if (!grab && !hold && !destroy && !inputOnly && !configure && !shape && !shaped && !reparent) {
        std::fprintf(stderr,
                     "usage: other_client grab | hold MS | destroy WINDOW | input-only | configure WINDOW X Y W H |\n"
                     "       shape WINDOW bounding|input | shaped WINDOW | reparent WINDOW\n");
        return 64;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "other_client: cannot open the display\n");
        return 2;
    }
    if (inputOnly) return MakeInputOnly(d);
    if (reparent) return Reparent(d, argv[2]);
    if (configure) return Configure(d, argv + 2);
    if (shape) return Shape(d, argv[2], argv[3]);
    if (shaped) return Shaped(d, argv[2]);
    const int rc = grab ? Grab(d) : hold ? Hold(d, std::atoi(argv[2])) : Destroy(d, argv[2]);
    XCloseDisplay(d);
    return rc;
}
