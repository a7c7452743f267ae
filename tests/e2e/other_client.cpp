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
//   other_client overlay      prints the id of the Composite extension's overlay window (0x...)
//   other_client compositor   owns the selection _NET_WM_CM_S0 by which a compositing manager says that it runs
//                             (and paints nothing), prints "compositing" and keeps it until killed
//   other_client compositing  prints "yes" when a client owns the selection _NET_WM_CM_S0, else "no"
//   other_client windows PID  prints, one a line in decimal, the viewable windows of process PID (_NET_WM_PID)
//                             among the root's children and those of the overlay window, which the X server
//                             leaves out of the root's children; where no client holds the overlay window it
//                             is made and destroyed again for the look
//   other_client on-top ID    prints "yes" when ID is the topmost viewable child of the root window or of the
//                             overlay window (which lies above every child of the root), else the window above
//   other_client keys         makes a managed 400 x 300 window at 40,40 in the colour 0x3c7a5e, gives it the focus,
//                             prints "counting ID" (0x...) and then "key" for each key pressed in it, until killed
//   other_client lower ID     lowers the window ID to the bottom of its siblings once
//   other_client flood KIND SECONDS [ID]
//                             floods the X server for SECONDS with one request and a round trip after another,
//                             then prints "KIND N" (N requests): raise (a 400 x 300 override-redirect window of
//                             its own at 40,40, in the colour 0x3c7a5e, raising itself), focus (a window of its
//                             own, as raise but managed, taking the focus), property (a property of ID changed),
//                             unmap (ID unmapped), move (ID moved to 900,500), lower (ID lowered), unmap-overlay
//                             (the Composite extension's overlay window unmapped), raise-managed (as raise, but
//                             managed by the window manager), map (as raise, unmapped and mapped on top again
//                             every 2 ms), overlay-child (as raise, but a child of the overlay window). It prints
//                             "flooding" as it starts.
// Exit code 0; 2 when the display cannot be opened or the grabs were not had; 64 for a wrong command line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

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

int Overlay(Display* d) {
    const Window overlay = XCompositeGetOverlayWindow(d, DefaultRootWindow(d));
    std::printf("0x%lx\n", overlay);
    XCompositeReleaseOverlayWindow(d, DefaultRootWindow(d));
    XSync(d, False);
    return 0;
}

int Compositor(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "_NET_WM_CM_S0", False), w, CurrentTime);
    XSync(d, False);
    std::printf("compositing\n");
    std::fflush(stdout);
    for (;;) pause();
}

std::vector<Window> Children(Display* d, Window parent) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree(d, parent, &root, &up, &children, &count)) list.assign(children, children + count);
    if (children) XFree(children);
    return list;  // bottom first
}

bool Viewable(Display* d, Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

long PidOf(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data) XFree(data);
    return pid;
}

int WindowsOf(Display* d, long pid) {
    const Window root = DefaultRootWindow(d);
    const Window overlay = XCompositeGetOverlayWindow(d, root);
    std::vector<Window> all = Children(d, root);
    for (Window w : Children(d, overlay)) all.push_back(w);
    for (Window w : all)
        if (Viewable(d, w) && PidOf(d, w) == pid) std::printf("%lu\n", w);
    XCompositeReleaseOverlayWindow(d, root);
    XSync(d, False);
    return 0;
}

int OnTop(Display* d, const char* id) {
    const Window w = WindowOf(id), root = DefaultRootWindow(d);
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &r, &parent, &children, &count)) {
        std::printf("no such window\n");
        return 0;
    }
    if (children) XFree(children);
    const Window overlay = XCompositeGetOverlayWindow(d, root);
    Window above = None;
    if (parent == root || parent == overlay) {
        // A child of the root lies under every child of the overlay window.
        std::vector<Window> stack = parent == root ? Children(d, overlay) : std::vector<Window>{};
        const std::vector<Window> siblings = Children(d, parent);
        stack.insert(stack.begin(), siblings.begin(), siblings.end());
        for (auto it = stack.rbegin(); it != stack.rend() && *it != w; ++it) {
            if (Viewable(d, *it)) {
                above = *it;
                break;
            }
        }
        if (above == None) std::printf("yes\n");
    } else {
        above = parent;
    }
    if (above != None) std::printf("0x%lx is above it, or holds it\n", above);
    XCompositeReleaseOverlayWindow(d, root);
    XSync(d, False);
    return 0;
}

// The attacker's own window, in the colour that the tests look for.
Window ColouredWindow(Display* d, bool overrideRedirect, Window parent = None) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = overrideRedirect ? True : False;
    attributes.background_pixel = 0x3c7a5e;
    const Window w = XCreateWindow(d, parent ? parent : DefaultRootWindow(d), 40, 40, 400, 300, 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, w);
    // A window manager maps a managed one in its own time.
    for (int i = 0; i < 500 && !Viewable(d, w); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return w;
}

// A flood goes on whatever the saver does in between (a window it focuses may just have been unmapped).
int IgnoreError(Display*, XErrorEvent*) { return 0; }

int Flood(Display* d, const char* kind, int seconds, const char* id) {
    const auto is = [kind](const char* name) { return std::strcmp(kind, name) == 0; };
    const bool raise = is("raise"), focus = is("focus"), raiseManaged = is("raise-managed"), map = is("map");
    const bool overlayChild = is("overlay-child"), unmapOverlay = is("unmap-overlay");
    const bool property = is("property"), unmap = is("unmap"), move = is("move"), lower = is("lower");
    const bool ownWindow = raise || focus || raiseManaged || map || overlayChild;
    if (!(ownWindow || unmapOverlay) && !((property || unmap || move || lower) && id)) {
        std::fprintf(stderr, "other_client: flood %s: unknown, or without the window it needs\n", kind);
        return 64;
    }
    const Window overlay = overlayChild || unmapOverlay ? XCompositeGetOverlayWindow(d, DefaultRootWindow(d)) : 0;
    const Window own = ownWindow ? ColouredWindow(d, !(focus || raiseManaged), overlayChild ? overlay : None) : 0;
    XSetErrorHandler(&IgnoreError);
    const Window target = id ? WindowOf(id) : own;
    const Atom atom = XInternAtom(d, "LARKO_FLOOD", False);
    std::printf("flooding\n");
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long n = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 100; ++i, ++n) {
            if (raise || raiseManaged || overlayChild) XRaiseWindow(d, own);
            if (focus) XSetInputFocus(d, own, RevertToParent, CurrentTime);
            if (property) {
                const long value = n;
                XChangeProperty(d, target, atom, XA_INTEGER, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&value), 1);
            }
            if (unmap) XUnmapWindow(d, target);
            if (unmapOverlay) XUnmapWindow(d, overlay);
            if (move) XMoveWindow(d, target, 900, 500);
            if (lower) XLowerWindow(d, target);
            if (map) {
                XUnmapWindow(d, own);
                XMapRaised(d, own);
            }
            XSync(d, False);
            if (map) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::printf("%s %ld\n", kind, n);
    return 0;
}

int Lower(Display* d, const char* id) {
    XLowerWindow(d, WindowOf(id));
    XSync(d, False);
    return 0;
}

int Compositing(Display* d) {
    const bool owned = XGetSelectionOwner(d, XInternAtom(d, "_NET_WM_CM_S0", False)) != None;
    std::printf("%s\n", owned ? "yes" : "no");
    return 0;
}

int Keys(Display* d) {
    const Window w = ColouredWindow(d, false);
    XSelectInput(d, w, KeyPressMask);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    std::printf("counting 0x%lx\n", w);
    std::fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == KeyPress) {
            std::printf("key\n");
            std::fflush(stdout);
        }
    }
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
    const bool overlay = argc == 2 && std::strcmp(argv[1], "overlay") == 0;
    const bool windows = argc == 3 && std::strcmp(argv[1], "windows") == 0;
    const bool onTop = argc == 3 && std::strcmp(argv[1], "on-top") == 0;
    const bool compositor = argc == 2 && std::strcmp(argv[1], "compositor") == 0;
    const bool flood = (argc == 4 || argc == 5) && std::strcmp(argv[1], "flood") == 0;
    const bool keys = argc == 2 && std::strcmp(argv[1], "keys") == 0;
    const bool compositing = argc == 2 && std::strcmp(argv[1], "compositing") == 0;
    const bool lower = argc == 3 && std::strcmp(argv[1], "lower") == 0;
    if (!grab && !hold && !destroy && !inputOnly && !configure && !shape && !shaped && !reparent && !overlay &&
        !flood && !windows && !onTop && !compositor && !keys && !lower && !compositing) {
        std::fprintf(stderr,
                     "usage: other_client grab | hold MS | destroy WINDOW | input-only | configure WINDOW X Y W H |\n"
                     "       shape WINDOW bounding|input | shaped WINDOW | reparent WINDOW | overlay |\n"
                     "       flood KIND SECONDS [WINDOW] | windows PID | on-top WINDOW | compositor | keys |\n"
                     "       lower WINDOW | compositing\n");
        return 64;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "other_client: cannot open the display\n");
        return 2;
    }
    if (inputOnly) return MakeInputOnly(d);
    if (reparent) return Reparent(d, argv[2]);
    if (overlay) return Overlay(d);
    if (windows) return WindowsOf(d, std::atol(argv[2]));
    if (onTop) return OnTop(d, argv[2]);
    if (compositor) return Compositor(d);
    if (keys) return Keys(d);
    if (compositing) return Compositing(d);
    if (lower) return Lower(d, argv[2]);
    if (flood) return Flood(d, argv[2], std::atoi(argv[3]), argc == 5 ? argv[4] : nullptr);
    if (configure) return Configure(d, argv + 2);
    if (shape) return Shape(d, argv[2], argv[3]);
    if (shaped) return Shaped(d, argv[2]);
    const int rc = grab ? Grab(d) : hold ? Hold(d, std::atoi(argv[2])) : Destroy(d, argv[2]);
    XCloseDisplay(d);
    return rc;
}
