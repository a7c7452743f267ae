// Holding the screen on X11: the full-screen saver's windows kept mapped, on top, with the grabs and the focus.
#include "win16/backend/sdl/screen_hold.h"

#include <SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "win16/backend/sdl/x_error_filter.h"
#include "win16/backend/uptime_clock.h"

namespace win16::backend {

namespace {

// Another client may hold a grab for a moment (a menu, a drag): tried again this often until it holds.
constexpr std::uint32_t kRetryMs = 50;
// Taken again this often while held, for any way of SDL's to give a grab up that is not watched.
constexpr std::uint32_t kRetakeMs = 1000;
// What another client undoes is put back at most this often, however many times it is undone in between: a
// client that loops (raising itself, taking the focus, unmapping the saver) costs the saver and the X server
// one answer a period, not one an event. The grabs, which SDL may have let go, are taken again at once.
constexpr std::uint32_t kAnswerMs = 20;

std::uint32_t Earlier(std::uint32_t a, std::uint32_t b) { return Reached(a, b) ? b : a; }

bool X11WindowOf(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

[[noreturn]] void EndForDestroyedWindow() {
    static const char kText[] = "larko: another program destroyed the saver's window\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, kText, sizeof kText - 1);
    _exit(1);
}

}  // namespace

void ScreenHold::PrepareProcess() { XErrorFilter::Get().InstallFirst(); }

namespace {

// Where no compositing manager runs, the Composite extension's overlay window lies above every other window,
// override-redirect ones included, and windows inside it stay there without being raised again; another client
// restacking itself among the root's children changes nothing that shows. A compositing manager paints the
// overlay itself (and over its children), so there the windows stay children of the root, raised as others
// rise.
Window OverlayWindow(Display* display, Window root) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XCompositeQueryExtension(display, &event, &error)) return None;
    if (!XCompositeQueryVersion(display, &major, &minor) || (major == 0 && minor < 3)) return None;
    char name[32];
    std::snprintf(name, sizeof name, "_NET_WM_CM_S%d", DefaultScreen(display));
    if (XGetSelectionOwner(display, XInternAtom(display, name, False)) != None) return None;
    return XCompositeGetOverlayWindow(display, root);
}

}  // namespace

bool ScreenHold::Supported(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    return X11WindowOf(window, display, xwindow);
}

void ScreenHold::Prepare(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // Black wherever it shows before the saver's picture reaches it (mapped again, exposed): the desktop's
    // pixels would stay there until then.
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    XChangeWindowAttributes(display, xwindow, CWOverrideRedirect | CWBackPixel, &attributes);
}

ScreenHold::ScreenHold(std::span<SDL_Window* const> windows, std::span<const Rect> places, std::uint32_t now) {
    Display* display = nullptr;
    for (SDL_Window* window : windows) {
        Window xwindow = 0;
        if (X11WindowOf(window, display, xwindow)) break;
    }
    display_ = display;
    if (!display) return;
    root_ = DefaultRootWindow(display);
    int shapeError = 0, randrError = 0;
    hasShape_ = XShapeQueryExtension(display, &shapeEvent_, &shapeError);
    hasRandr_ = XRRQueryExtension(display, &randrEvent_, &randrError);

    // SDL lets go of its connection's grabs from inside its own event handling: the hold's are held where it
    // cannot. Errors there come as events, which are dropped unread.
    input_ = xcb_connect(DisplayString(display), nullptr);
    ownInput_ = xcb_connection_has_error(input_) == 0;
    if (!ownInput_) {
        xcb_disconnect(input_);
        input_ = XGetXCBConnection(display);
    }

    XErrorFilter::Get().Install();
    sysWmState_ = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_GetEventFilter(&previousFilter_, &previousFilterData_);
    SDL_SetEventFilter(&Filter, this);

    XErrorFilter::OwnRequests own(display);
    overlay_ = OverlayWindow(display, root_);
    parent_ = overlay_ ? overlay_ : root_;
    // Every window that maps or restacks beside ours, and every change of what covers ours. Over the overlay
    // window's, only another client's unmapping it.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root_, &attributes)) rootMask_ = attributes.your_event_mask;
    if (!overlay_) XSelectInput(display, root_, rootMask_ | SubstructureNotifyMask);
    if (overlay_) XSelectInput(display, overlay_, SubstructureNotifyMask | StructureNotifyMask);
    // Monitors that come, go or change, and the screen's size (SDL selects the output changes alone).
    if (hasRandr_)
        XRRSelectInput(display, root_, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    Adopt(windows, places);
    TakeGrabs();
    TakeFocus();
    XFlush(display);
    nextTry_ = now + (keyboardHeld_ && pointerHeld_ ? kRetakeMs : kRetryMs);
}

ScreenHold::~ScreenHold() {
    if (!display_) return;
    SDL_SetEventFilter(previousFilter_, previousFilterData_);
    SDL_EventState(SDL_SYSWMEVENT, sysWmState_);
    auto* display = static_cast<Display*>(display_);
    if (ownInput_) {
        xcb_disconnect(input_);
    } else {
        xcb_ungrab_keyboard(input_, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(input_, XCB_CURRENT_TIME);
    }
    {
        XErrorFilter::OwnRequests own(display);
        XSelectInput(display, root_, rootMask_);
        // The overlay window is destroyed when no client holds it any more, and the windows inside it with it:
        // ours go back to the root first, which SDL destroys as it will.
        if (overlay_) {
            for (std::size_t i = 0; i < xwindows_.size(); ++i)
                XReparentWindow(display, xwindows_[i], root_, places_[i].left, places_[i].top);
            XCompositeReleaseOverlayWindow(display, root_);
        }
        XFlush(display);
    }
    XErrorFilter::Get().SetWindows({});
}

void ScreenHold::Adopt(std::span<SDL_Window* const> windows, std::span<const Rect> places) {
    auto* display = static_cast<Display*>(display_);
    xwindows_.clear();
    places_.clear();
    for (std::size_t i = 0; i < windows.size() && i < places.size(); ++i) {
        Display* d = nullptr;
        Window xwindow = 0;
        if (!X11WindowOf(windows[i], d, xwindow) || d != display) continue;
        xwindows_.push_back(xwindow);
        places_.push_back(places[i]);
    }
    XErrorFilter::Get().SetWindows(xwindows_);
    XWindowAttributes attributes;
    for (Window w : xwindows_) {
        // Not the property changes that SDL selects: its windows here need none, and a client that changes
        // properties of ours in a loop would wake the saver for each.
        if (XGetWindowAttributes(display, w, &attributes)) {
            XSelectInput(display, w,
                         (attributes.your_event_mask & ~PropertyChangeMask) | VisibilityChangeMask |
                             StructureNotifyMask | FocusChangeMask);
        }
        if (hasShape_) XShapeSelectInput(display, w, ShapeNotifyMask);
        XRaiseWindow(display, w);
    }
    // Into the overlay window, at their places, and whatever another client did to them before.
    Restore(true, true, true);
}

void ScreenHold::Follow(std::span<SDL_Window* const> windows, std::span<const Rect> places, std::uint32_t now) {
    if (!display_) return;
    auto* display = static_cast<Display*>(display_);
    XErrorFilter::OwnRequests own(display);
    Adopt(windows, places);
    if (xwindows_.empty()) return;
    TakeGrabs();
    TakeFocus();
    XFlush(display);
    nextTry_ = now + (keyboardHeld_ && pointerHeld_ ? kRetakeMs : kRetryMs);
}

std::optional<std::vector<Rect>> ScreenHold::TakeMonitorChange() {
    if (!monitorsChanged_) return std::nullopt;
    monitorsChanged_ = false;
    auto* display = static_cast<Display*>(display_);
    std::vector<Rect> monitors;
    int count = 0;
    if (XRRMonitorInfo* info = XRRGetMonitors(display, root_, True, &count)) {
        for (int i = 0; i < count; ++i) {
            const XRRMonitorInfo& m = info[i];
            const Rect r{m.x, m.y, m.x + m.width, m.y + m.height};
            if (r.empty()) continue;
            monitors.insert(m.primary ? monitors.begin() : monitors.end(), r);
        }
        XRRFreeMonitors(info);
    }
    // No monitor listed (outputs all off): the screen itself.
    if (monitors.empty()) {
        XWindowAttributes root{};
        if (!XGetWindowAttributes(display, root_, &root)) return std::nullopt;
        monitors.push_back({0, 0, root.width, root.height});
    }
    return monitors;
}

// An X event that changes nothing the hold must answer is dropped here, before it wakes the event loop: a client
// flooding requests then costs SDL's handling of each event and nothing more.
int ScreenHold::Filter(void* data, SDL_Event* event) {
    auto* self = static_cast<ScreenHold*>(data);
    if (event->type == SDL_SYSWMEVENT && event->syswm.msg->subsystem == SDL_SYSWM_X11) {
        const bool waiting = self->Pending();
        self->Note(&event->syswm.msg->msg.x11.event);
        return !waiting && self->Pending() ? 1 : 0;
    }
    return self->previousFilter_ ? self->previousFilter_(self->previousFilterData_, event) : 1;
}

bool ScreenHold::Pending() const {
    return unmapped_ || covered_ || focusLost_ || destroyed_ || misplaced_ || reparented_ || reshaped_ ||
           grabsInDoubt_ || monitorsChanged_;
}

bool ScreenHold::Ours(unsigned long xwindow) const {
    return std::find(xwindows_.begin(), xwindows_.end(), xwindow) != xwindows_.end();
}

const Rect* ScreenHold::PlaceOf(unsigned long xwindow) const {
    const auto it = std::find(xwindows_.begin(), xwindows_.end(), xwindow);
    return it == xwindows_.end() ? nullptr : &places_[static_cast<std::size_t>(it - xwindows_.begin())];
}

// Called from inside SDL's event handling, before SDL handles the event: only notes what to do.
void ScreenHold::Note(const void* xevent) {
    const XEvent& e = *static_cast<const XEvent*>(xevent);
    if (hasRandr_ && (e.type == randrEvent_ + RRScreenChangeNotify || e.type == randrEvent_ + RRNotify)) {
        // Xlib's idea of the screen's size follows.
        if (e.type == randrEvent_ + RRScreenChangeNotify) XRRUpdateConfiguration(const_cast<XEvent*>(&e));
        monitorsChanged_ = true;
        return;
    }
    if (hasShape_ && e.type == shapeEvent_ + ShapeNotify) {
        const auto& shape = reinterpret_cast<const XShapeEvent&>(e);
        if (shape.shaped && Ours(shape.window)) reshaped_ = true;
        return;
    }
    switch (e.type) {
    case MapNotify:
        if (Ours(e.xmap.window)) {
            grabsInDoubt_ = !ownInput_;
        } else if (e.xmap.event == parent_ && e.xmap.window != parent_) {
            covered_ = true;
        }
        return;
    case ConfigureNotify:
        // Ours: moved, resized or given a border by another client (their own moves change nothing).
        if (const Rect* place = PlaceOf(e.xconfigure.window)) {
            const XConfigureEvent& c = e.xconfigure;
            if (c.x != place->left || c.y != place->top || c.width != place->right - place->left ||
                c.height != place->bottom - place->top || c.border_width != 0) {
                misplaced_ = true;
            }
        } else if (e.xconfigure.event == parent_ && e.xconfigure.window != parent_) {
            covered_ = true;
        }
        return;
    case ReparentNotify:
        if (Ours(e.xreparent.window) && e.xreparent.parent != parent_) reparented_ = true;
        return;
    case CirculateNotify:
        if (e.xcirculate.event == parent_) covered_ = true;
        return;
    case VisibilityNotify:
        if (Ours(e.xvisibility.window) && e.xvisibility.state != VisibilityUnobscured) covered_ = true;
        return;
    case UnmapNotify:
        if (Ours(e.xunmap.window) || (overlay_ && e.xunmap.window == overlay_)) unmapped_ = true;
        return;
    case DestroyNotify:
        if (Ours(e.xdestroywindow.window)) destroyed_ = true;
        return;
    case FocusOut:
        if (!Ours(e.xfocus.window)) return;
        grabsInDoubt_ = !ownInput_;
        if (e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab && e.xfocus.detail != NotifyInferior &&
            e.xfocus.detail != NotifyPointer) {
            focusLost_ = true;
        }
        return;
    case FocusIn:
        if (Ours(e.xfocus.window)) grabsInDoubt_ = !ownInput_;
        return;
    case EnterNotify:
    case LeaveNotify:
        if (Ours(e.xcrossing.window)) grabsInDoubt_ = !ownInput_;
        return;
    default:
        return;
    }
}

std::uint32_t ScreenHold::Keep(std::uint32_t now) {
    if (xwindows_.empty()) return now + kRetakeMs;
    if (destroyed_ || XErrorFilter::Get().WindowGone()) EndForDestroyedWindow();
    const bool due = Reached(now, nextTry_);
    const bool undone = unmapped_ || covered_ || focusLost_ || misplaced_ || reparented_ || reshaped_;
    // Put back now, or at the end of the period of the last answer.
    const bool answer = undone && Reached(now, nextAnswer_);
    if (!(due || answer || grabsInDoubt_)) return undone ? Earlier(nextAnswer_, nextTry_) : nextTry_;

    auto* display = static_cast<Display*>(display_);
    XErrorFilter::OwnRequests own(display);
    if (answer) {
        Answer();
        nextAnswer_ = now + kAnswerMs;
    }
    if (due || grabsInDoubt_ || !keyboardHeld_ || !pointerHeld_) {
        TakeGrabs();
        // Input read while waiting for the grabs' replies.
        ForwardInput(false);
    }
    if (answer && focusLost_) TakeFocus();
    XFlush(display);
    nextTry_ = now + (keyboardHeld_ && pointerHeld_ ? kRetakeMs : kRetryMs);
    const bool pending = unmapped_ || covered_ || focusLost_ || misplaced_ || reparented_ || reshaped_;
    return pending ? Earlier(nextAnswer_, nextTry_) : nextTry_;
}

void ScreenHold::Answer() {
    auto* display = static_cast<Display*>(display_);
    if (misplaced_ || reparented_ || reshaped_) Restore(reparented_, misplaced_, reshaped_);
    if (unmapped_) {
        if (overlay_) XMapWindow(display, overlay_);
        // An unmapped window lost the focus with it (the grabs, on the root, stay).
        for (Window w : xwindows_) XMapRaised(display, w);
        unmapped_ = false;
        covered_ = false;
        focusLost_ = true;
    }
    if (covered_) {
        for (Window w : xwindows_) XRaiseWindow(display, w);
        covered_ = false;
    }
}

void ScreenHold::Restore(bool parent, bool place, bool shape) {
    auto* display = static_cast<Display*>(display_);
    bool moved = false;
    for (std::size_t i = 0; i < xwindows_.size(); ++i) {
        const Window w = xwindows_[i];
        const Rect& r = places_[i];
        // A mapped window is unmapped and mapped again as it moves, even to the parent it has: only one elsewhere
        // moves. UnmapNotify maps and raises it at the latest. The overlay window lies at the root's origin.
        if (parent && ParentOf(w) != parent_) {
            XReparentWindow(display, w, parent_, r.left, r.top);
            moved = true;
        }
        if (place || parent) {
            XSetWindowBorderWidth(display, w, 0);
            XMoveResizeWindow(display, w, r.left, r.top, static_cast<unsigned>(r.right - r.left),
                              static_cast<unsigned>(r.bottom - r.top));
        }
        // No shape at all: the window's rectangle, for drawing and for input.
        if (shape && hasShape_) {
            XShapeCombineMask(display, w, ShapeBounding, 0, 0, None, ShapeSet);
            XShapeCombineMask(display, w, ShapeInput, 0, 0, None, ShapeSet);
        }
    }
    if (moved) {
        // Under another window it was kept from view and lost the focus with it.
        unmapped_ = true;
    }
    reparented_ = misplaced_ = reshaped_ = false;
}

unsigned long ScreenHold::ParentOf(unsigned long xwindow) const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(static_cast<Display*>(display_), xwindow, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    return parent;
}

void ScreenHold::TakeGrabs() {
    grabsInDoubt_ = false;
    // On the root window, which never becomes unviewable. On the hold's own connection every key and pointer
    // event comes to it, to be handed on; on SDL's, those of SDL's windows go to them as without the grabs.
    const std::uint8_t ownerEvents = ownInput_ ? 0 : 1;
    const auto root = static_cast<xcb_window_t>(root_);
    const std::uint16_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                               XCB_EVENT_MASK_POINTER_MOTION |
                               (ownInput_ ? 0 : XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW);
    // Confined nowhere: a grab confined to a window ends as that window becomes unviewable.
    const xcb_grab_keyboard_cookie_t keyboard =
        xcb_grab_keyboard(input_, ownerEvents, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const xcb_grab_pointer_cookie_t pointer =
        xcb_grab_pointer(input_, ownerEvents, root, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME);
    xcb_grab_keyboard_reply_t* k = xcb_grab_keyboard_reply(input_, keyboard, nullptr);
    xcb_grab_pointer_reply_t* p = xcb_grab_pointer_reply(input_, pointer, nullptr);
    keyboardHeld_ = k && k->status == XCB_GRAB_STATUS_SUCCESS;
    pointerHeld_ = p && p->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(k);
    std::free(p);
}

int ScreenHold::InputConnection() const { return ownInput_ ? xcb_get_file_descriptor(input_) : -1; }

void ScreenHold::TakeInput() {
    if (!ownInput_ || xwindows_.empty()) return;
    ForwardInput(true);
}

void ScreenHold::ForwardInput(bool read) {
    if (!ownInput_) return;
    auto* display = static_cast<Display*>(display_);
    std::vector<XEvent> input;
    for (;;) {
        xcb_generic_event_t* event = read ? xcb_poll_for_event(input_) : xcb_poll_for_queued_event(input_);
        if (!event) break;
        const std::uint8_t type = event->response_type & 0x7f;
        // Key, button and motion events share one layout.
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE || type == XCB_BUTTON_PRESS ||
            type == XCB_BUTTON_RELEASE || type == XCB_MOTION_NOTIFY) {
            const auto& in = *reinterpret_cast<const xcb_key_press_event_t*>(event);
            // Keys to the first window, which has the focus; the pointer's to the window under it.
            std::size_t held = 0;
            if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
                for (std::size_t i = 0; i < places_.size(); ++i) {
                    const Rect& r = places_[i];
                    if (in.root_x >= r.left && in.root_x < r.right && in.root_y >= r.top && in.root_y < r.bottom) {
                        held = i;
                        break;
                    }
                }
            }
            XEvent out{};
            XKeyEvent& key = out.xkey;  // XButtonEvent and XMotionEvent have the same fields in the same order
            key.type = type;
            key.serial = LastKnownRequestProcessed(display);
            key.display = display;
            key.window = xwindows_[held];
            key.root = root_;
            key.subwindow = None;
            key.time = in.time;
            key.x = in.root_x - places_[held].left;
            key.y = in.root_y - places_[held].top;
            key.x_root = in.root_x;
            key.y_root = in.root_y;
            key.state = in.state;
            key.same_screen = True;
            if (type == XCB_MOTION_NOTIFY) {
                out.xmotion.is_hint = NotifyNormal;
            } else {
                key.keycode = in.detail;  // the button's number for a button
            }
            input.push_back(out);
        }
        std::free(event);
    }
    // Each is put back at the head of Xlib's queue: the last first.
    for (auto it = input.rbegin(); it != input.rend(); ++it) XPutBackEvent(display, &*it);
}

void ScreenHold::TakeFocus() {
    auto* display = static_cast<Display*>(display_);
    XSetInputFocus(display, xwindows_.front(), RevertToParent, CurrentTime);
    focusLost_ = false;
}

}  // namespace win16::backend
