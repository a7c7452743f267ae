// The X server's events as the platform's raw input.
#include "win16/drivers/x11/x11_input.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "win16/backend/uptime_clock.h"

namespace win16::backend::x11 {

namespace {

// A poll for input reads the connection only this long after the last read: the message loop polls a few
// times a tick, just after its wait looked.
constexpr std::uint32_t kLookAgainMs = 5;
// How long the focus may be away from our windows before it counts as lost: another client's focus taken for
// a moment, or taken back by the held screen within its period, is no loss.
constexpr std::uint32_t kFocusLossMs = 200;

// XCB hands out events from malloc, so they go back through free, not delete.
struct FreeEvent {
    void operator()(xcb_generic_event_t* e) const { std::free(e); }
};
using EventPtr = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

}  // namespace

X11Input::X11Input(X11Connection& connection, XErrors& errors, const DisplayArea& area, OsWindows& windows,
                   Presenter& presenter, ForeignWindow* foreign)
    : connection_(connection),
      errors_(errors),
      area_(area),
      windows_(windows),
      presenter_(presenter),
      foreign_(foreign),
      keyboard_(connection) {
    xcb_connection_t* c = connection_.Get();
    // This reply gives a position on the root window. Taking off the area's origin leaves display
    // pixels, which ToScreen turns into screen pixels. Without a reply the pointer starts at 0, 0.
    if (auto* p = xcb_query_pointer_reply(c, xcb_query_pointer(c, connection_.Root()), nullptr)) {
        area_.ToScreen(p->root_x - area_.x, p->root_y - area_.y, cursorX_, cursorY_);
        std::free(p);
    }
    // A preview pane seldom has the pointer over it: the saver's target would start out of sight.
    if (foreign_) {
        cursorX_ = std::clamp(cursorX_, 0, area_.width - 1);
        cursorY_ = std::clamp(cursorY_, 0, area_.height - 1);
    }
}

// A termination signal and the foreign window's end both come here; ended_ lets just the first of
// them through, so Quit is reported once.
void X11Input::PushQuit() {
    if (ended_) return;
    ended_ = true;
    Push({.kind = Event::Kind::Quit});
}

// Hands out one event a call, oldest first; the others stay for the next Wait or Poll.
std::optional<Event> X11Input::TakePending() {
    if (pending_.empty()) return std::nullopt;
    Event ev = pending_.front();
    pending_.pop_front();
    return ev;
}

// Runs after the queued events were dispatched, so that a focus that left and came back within one
// batch has already cleared focusLeftAt_. Returns the earliest time at which it must run again
// though no event comes, or nothing when no time is set.
std::optional<std::uint32_t> X11Input::AfterEvents(std::uint32_t now) {
    if (foreign_ && foreign_->Gone() && !goneReported_) {
        goneReported_ = true;
        PushQuit();
    }
    Event changed;
    changed.kind = Event::Kind::ScreenChanged;
    if (windows_.FollowMonitors(changed.x, changed.y)) Push(changed);
    std::optional<std::uint32_t> wake = windows_.KeepScreen(now);
    if (focusLeftAt_) {
        const std::uint32_t due = *focusLeftAt_ + kFocusLossMs;
        if (Reached(now, due)) {
            focusLeftAt_.reset();
            xcb_connection_t* c = connection_.Get();
            // The server is asked where the focus is now, whatever the events said. If it is on
            // one of our windows the absence is dropped without an event; no reply counts as not
            // ours.
            auto* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
            const bool ours = focus && windows_.Find(focus->focus);
            std::free(focus);
            if (!ours && focused_) {
                focused_ = false;
                // Without this a key held when the focus went would still be marked down, and its
                // next press would pass for a repeat.
                keyboard_.ReleaseAll();
                Event lost;
                lost.kind = Event::Kind::FocusLost;
                Push(lost);
            }
        } else {
            // The earlier time wins: with the focus gone at 1000, due is 1200; a wake of 1150 from
            // the held screen stays, one of 1300 becomes 1200.
            wake = wake && Before(*wake, due) ? *wake : due;
        }
    }
    return wake;
}

// Dispatch can itself wait for a reply, and XCB may queue further events while it does; looping
// until the queue is empty takes those too.
void X11Input::TakeQueued() {
    while (EventPtr e{xcb_poll_for_queued_event(connection_.Get())}) Dispatch(*e);
}

void X11Input::Read() {
    lastLook_ = MillisecondsSinceBoot();
    // One call reads the socket and returns the first event; XCB queues the others that came with
    // it, and TakeQueued handles them after it, in the server's order.
    if (EventPtr e{xcb_poll_for_event(connection_.Get())}) Dispatch(*e);
    // A null event means either that nothing came or that the connection broke, so the connection
    // is checked on its own.
    connection_.CheckConnection();
    TakeQueued();
}

// Each round handles what is queued, lets AfterEvents draw its conclusions, and returns the oldest
// pending event; only with none does it sleep. An empty result means that the deadline came;
// without a deadline the wait goes on until there is an event.
std::optional<Event> X11Input::Wait(std::optional<std::uint32_t> deadline) {
    for (;;) {
        TakeQueued();
        const std::uint32_t now = MillisecondsSinceBoot();
        const std::optional<std::uint32_t> wake = AfterEvents(now);
        if (auto ev = TakePending()) return ev;
        const bool deadlinePassed = deadline && Reached(now, *deadline);
        if (deadlinePassed) {
            // A deadline already past must not block, but a caller that is late each time would
            // never see input, so the connection is still read here unless that was done in the
            // last 5 ms.
            if (Reached(now, lastLook_ + kLookAgainMs)) Read();
            AfterEvents(now);
            if (auto ev = TakePending()) return ev;
            return std::nullopt;
        }
        // The deadline is still ahead here, and the unsigned difference holds across the clock's
        // wrap: deadline 4 at now 0xFFFFFFF8 gives 12 ms. For poll, -1 means no limit.
        int timeout = deadline ? static_cast<int>(*deadline - now) : -1;
        bool untilDeadline = deadline.has_value();
        if (wake) {
            // The wake time may have passed already, hence the signed difference: wake 1000 at now
            // 1003 gives -3, made 0, so that poll returns at once. A negative timeout would block
            // for good.
            const int untilWake = std::max(0, static_cast<int>(static_cast<std::int32_t>(*wake - now)));
            if (timeout < 0 || untilWake < timeout) {
                timeout = untilWake;
                // Sleeping only until the wake: when poll times out, the loop must go round to
                // AfterEvents, not return to the caller as if the deadline had come.
                untilDeadline = false;
            }
        }
        // Requests still in XCB's buffer have to go out before the sleep, or the server would not
        // see them until something else woke us.
        connection_.Flush();
        pollfd fds[2] = {{connection_.Fd(), POLLIN, 0}, {signals_.Fd(), POLLIN, 0}};
        const int ready = poll(fds, signals_.Fd() >= 0 ? 2 : 1, timeout);
        // A signal that interrupts poll is no failure: the loop goes round and works out the
        // timeout afresh.
        if (ready < 0 && errno != EINTR) X11Connection::Lost();
        if (ready > 0 && signals_.Fd() >= 0 && (fds[1].revents & POLLIN) && signals_.Take()) PushQuit();
        // Hang-up and error count as readable, so that Read gets to check the connection instead
        // of poll returning at once again and again.
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            Read();
            continue;
        }
        // Poll found nothing to read on the connection, which is as good as a read: a Poll call
        // within the next 5 ms skips its own.
        lastLook_ = MillisecondsSinceBoot();
        if (ready == 0 && untilDeadline && pending_.empty()) return std::nullopt;
    }
}

// Does not sleep for input. With the last look at 1000, a call at 1003 handles just what XCB has
// queued and one at 1005 reads the connection, unless an event is already pending.
std::optional<Event> X11Input::Poll() {
    TakeQueued();
    if (pending_.empty() && Reached(MillisecondsSinceBoot(), lastLook_ + kLookAgainMs)) Read();
    AfterEvents(MillisecondsSinceBoot());
    return TakePending();
}

void X11Input::Dispatch(const xcb_generic_event_t& event) {
    // Errors of requests sent without a check arrive among the events, with response type 0. One
    // that tells of a vanished window is passed to whoever depends on that window.
    if (event.response_type == 0) {
        const xcb_window_t gone = errors_.Take(reinterpret_cast<const xcb_generic_error_t&>(event));
        if (gone == XCB_NONE) return;
        if (foreign_ && gone == foreign_->Window()) {
            foreign_->SetGone();
        } else if (ScreenHold* hold = windows_.Hold()) {
            hold->Gone(gone);
        }
        return;
    }
    if (ScreenHold* hold = windows_.Hold(); hold && hold->Note(event)) return;
    // The server assigns the XKB event code at run time, so it cannot be a case label below.
    if (keyboard_.Note(event)) return;
    // The top bit marks an event sent by another client: a window manager's configure notice comes
    // as 0x96 and is handled as 0x16. Configure looks at the bit again.
    const int type = event.response_type & 0x7F;
    switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        if (foreign_) return;
        const auto& e = reinterpret_cast<const xcb_key_press_event_t&>(event);
        // The key's events carry the last known pointer position, not the one in the X event.
        keyboard_.Key(e.detail, type == XCB_KEY_PRESS, cursorX_, cursorY_, pending_);
        return;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        if (foreign_) return;
        // A copy, because ToHeldWindow rewrites the window and the coordinates.
        xcb_button_press_event_t e = reinterpret_cast<const xcb_button_press_event_t&>(event);
        ToHeldWindow(e);
        Button(e, type == XCB_BUTTON_PRESS);
        return;
    }
    case XCB_MOTION_NOTIFY: {
        if (foreign_) return;
        xcb_motion_notify_event_t e = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        ToHeldWindow(e);
        Pointer(e.event, e.event_x, e.event_y, true);
        return;
    }
    case XCB_ENTER_NOTIFY: {
        // Where the pointer came in, as a movement only if it moved: a window mapped under it, or a grab
        // taken, says where it already was.
        const auto& e = reinterpret_cast<const xcb_enter_notify_event_t&>(event);
        if (!foreign_) Pointer(e.event, e.event_x, e.event_y, false);
        return;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        if (!foreign_) Focus(type == XCB_FOCUS_IN, reinterpret_cast<const xcb_focus_in_event_t&>(event));
        return;
    case XCB_EXPOSE: {
        const auto& e = reinterpret_cast<const xcb_expose_event_t&>(event);
        // The display lost what it showed; the screen still holds it. The last of a series sends it all.
        if (OsWindow* w = windows_.Find(e.window); w && e.count == 0) presenter_.Redraw(*w);
        return;
    }
    case XCB_CONFIGURE_NOTIFY:
        Configure(reinterpret_cast<const xcb_configure_notify_event_t&>(event));
        return;
    case XCB_MAP_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        // The same map can be reported through the parent as well; only the report on the window
        // itself counts. The unmap below follows the same rule.
        if (OsWindow* w = windows_.Find(e.window); w && e.event == e.window) windows_.Mapped(*w);
        return;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
        if (OsWindow* w = windows_.Find(e.window); w && e.event == e.window) w->mapped = false;
        return;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        if (foreign_ && e.window == foreign_->Window()) foreign_->SetGone();
        return;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto& e = reinterpret_cast<const xcb_client_message_event_t&>(event);
        const OsWindow* w = windows_.Find(e.window);
        if (!w || foreign_ || e.type != connection_.Atom().wmProtocols ||
            e.data.data32[0] != connection_.Atom().wmDeleteWindow) {
            return;
        }
        // The window manager only asks: nothing is closed here.
        Push({.kind = Event::Kind::CloseRequest, .window = w->id});
        return;
    }
    default:
        return;
    }
}

// What the held screen's grabs bring on the root window is the held window's under the pointer, in its pixels.
// Key, button and motion events share one layout.
template <class E>
void X11Input::ToHeldWindow(E& e) const {
    const ScreenHold* hold = windows_.Hold();
    if (!hold || e.event != hold->RootInput()) return;
    Rect place;
    e.event = hold->WindowAt(e.root_x, e.root_y, place);
    // WindowAt also fills in the window's place on the root: root x 2000 over a window whose left
    // is 1920 becomes 80.
    e.event_x = static_cast<std::int16_t>(e.root_x - place.left);
    e.event_y = static_cast<std::int16_t>(e.root_y - place.top);
}

// Input on any monitor's window counts, in screen pixels: through the window's place on the display and the
// scale.
void X11Input::Pointer(xcb_window_t window, int x, int y, bool move) {
    const OsWindow* w = windows_.Find(window);
    if (!w) return;
    int sx = 0, sy = 0;
    area_.ToScreen(w->display.left + x, w->display.top + y, sx, sy);
    // Crossings and buttons pass move as false, so a click where the pointer already is brings no
    // extra movement.
    if (!move && sx == cursorX_ && sy == cursorY_) return;
    cursorX_ = sx;
    cursorY_ = sy;
    Push({.kind = Event::Kind::MouseMove, .x = sx, .y = sy});
}

void X11Input::Button(const xcb_button_press_event_t& e, bool down) {
    MouseButton button = MouseButton::Left;
    switch (e.detail) {
    case XCB_BUTTON_INDEX_1:
        button = MouseButton::Left;
        break;
    case XCB_BUTTON_INDEX_2:
        button = MouseButton::Middle;
        break;
    case XCB_BUTTON_INDEX_3:
        button = MouseButton::Right;
        break;
    default:
        return;  // the wheel
    }
    const OsWindow* w = windows_.Find(e.event);
    if (!w) return;
    if (button == MouseButton::Left) {
        const Rect& d = w->dragLocal;
        const bool caption = e.event_x >= d.left && e.event_x < d.right && e.event_y >= d.top && e.event_y < d.bottom;
        // The window manager gets this press, in root coordinates, and the program never sees it.
        // A full-screen window has no caption to drag by.
        if (down && caption && !w->fullScreen) {
            dragging_ = true;
            windows_.StartDrag(*w, e.root_x, e.root_y);
            return;
        }
        if (!down && dragging_) {
            dragging_ = false;
            return;
        }
    }
    // The position is brought up to date first: the button event below takes its coordinates from
    // cursorX_ and cursorY_, and a movement there is queued ahead of it.
    Pointer(e.event, e.event_x, e.event_y, false);
    Push(
        {.kind = down ? Event::Kind::MouseDown : Event::Kind::MouseUp, .x = cursorX_, .y = cursorY_, .button = button});
}

void X11Input::Configure(const xcb_configure_notify_event_t& e) {
    OsWindow* w = windows_.Find(e.window);
    if (!w) return;
    if (foreign_) {
        windows_.Configured(*w, e.width, e.height);
        int oldWidth = 0, oldHeight = 0;
        // The event carries the size before the change; the new one is already in place.
        if (foreign_->FollowSize(e.width, e.height, oldWidth, oldHeight))
            Push({.kind = Event::Kind::ScreenChanged, .x = oldWidth, .y = oldHeight});
        return;
    }
    windows_.Configured(*w, e.width, e.height);
    if (w->fullScreen) return;
    // A window manager's own notice gives the place on the root; the server's gives it in the parent, which is
    // the window manager's frame where one reparents.
    int rootX = e.x, rootY = e.y;
    if (!(e.response_type & 0x80)) {
        xcb_connection_t* c = connection_.Get();
        auto* t = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, e.window, connection_.Root(), 0, 0),
                                                  nullptr);
        // Without a reply, as when the window has gone meanwhile, the place is unknown and no move
        // is reported.
        if (!t) return;
        rootX = t->dst_x;
        rootY = t->dst_y;
        std::free(t);
    }
    int x = 0, y = 0;
    area_.ToScreen(rootX - area_.x, rootY - area_.y, x, y);
    // A pure resize, or a notice of the place the window is already known to have, is no move.
    if (x == w->rect.left && y == w->rect.top) return;
    Push({.kind = Event::Kind::WindowMoved, .x = x, .y = y, .window = w->id});
}

void X11Input::Focus(bool in, const xcb_focus_in_event_t& e) {
    if (!windows_.Find(e.event)) return;
    // The grabs' own focus changes say nothing of where the keyboard goes.
    if (e.mode == XCB_NOTIFY_MODE_GRAB || e.mode == XCB_NOTIFY_MODE_UNGRAB) return;
    // With these details the focus either merely follows the pointer or moved between the window
    // and a child of it, so the window itself neither gained nor lost it.
    if (e.detail == XCB_NOTIFY_DETAIL_POINTER || e.detail == XCB_NOTIFY_DETAIL_INFERIOR) return;
    if (!in) {
        // The first departure sets the time: gone at 1000 and again at 1150 is still due at 1200.
        // AfterEvents reports the loss.
        if (!focusLeftAt_) focusLeftAt_ = MillisecondsSinceBoot();
        return;
    }
    focusLeftAt_.reset();
    // Back before the loss was reported: the program never heard of the absence, so it hears of no
    // gain either.
    if (focused_) return;
    focused_ = true;
    Push({.kind = Event::Kind::FocusGained});
}

}  // namespace win16::backend::x11
