// Holding the screen on X11: the full-screen saver's windows kept mapped, on top, with the grabs and the focus.
#include "win16/drivers/x11/screen_hold.h"

#include <unistd.h>
#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>

#include "win16/backend/exit_with_line.h"
#include "win16/backend/uptime_clock.h"
#include "win16/drivers/x11/composite.h"
#include "win16/drivers/x11/monitors.h"
#include "win16/drivers/x11/shape.h"
#include "win16/drivers/x11/xfixes.h"

namespace win16::backend::x11 {

namespace {

// Another client may hold a grab for a moment (a menu, a drag): tried again this often until it holds.
constexpr std::uint32_t kRetryMs = 50;
// What another client undoes is put back at most this often, however many times it is undone in between: a
// client that loops (raising itself, taking the focus, unmapping the saver) costs the saver and the X server
// one answer a period, not one an event.
constexpr std::uint32_t kAnswerMs = 20;

[[noreturn]] void EndForDestroyedWindow() { ExitWithLine("larko: another program destroyed the saver's window"); }

}  // namespace

ScreenHold::OwnRequests::OwnRequests(ScreenHold& hold) : hold_(hold), first_(xcb_no_operation(hold.c_).sequence) {}

ScreenHold::OwnRequests::~OwnRequests() { hold_.errors_.Own(first_, xcb_no_operation(hold_.c_).sequence); }

ScreenHold::ScreenHold(X11Connection& connection, XErrors& errors, std::span<const xcb_window_t> windows,
                       std::span<const Rect> places, std::uint32_t now)
    : connection_(connection), c_(connection.Get()), errors_(errors), root_(connection.Root()), parent_(root_) {
    OwnRequests own(*this);
    // The compositing manager's selection, followed from the start: one may come or go at any time.
    if (connection_.Has().xfixes) WatchSelectionOwner(c_, root_, connection_.Atom().netWmCmS);
    compositorChanged_ = false;
    FollowCompositor();
    Listen(true);
    SelectMonitorChanges(connection_);
    Adopt(windows, places);
    TakeGrabs();
    TakeFocus();
    connection_.Flush();
    nextTry_ = now + kRetryMs;
}

ScreenHold::~ScreenHold() {
    {
        OwnRequests own(*this);
        xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
        const std::uint32_t none = 0;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &none);
        // The overlay window is destroyed when no client holds it any more, and the windows inside it with it:
        // ours go back to the root first, to be destroyed by their owner.
        if (overlay_) {
            for (std::size_t i = 0; i < windows_.size(); ++i)
                xcb_reparent_window(c_, windows_[i], root_, static_cast<std::int16_t>(places_[i].left),
                                    static_cast<std::int16_t>(places_[i].top));
            ReleaseOverlayWindow(c_, root_);
        }
    }
    for (xcb_window_t w : windows_) errors_.Unwatch(w);
    connection_.Flush();
}

void ScreenHold::Adopt(std::span<const xcb_window_t> windows, std::span<const Rect> places) {
    for (xcb_window_t w : windows_) errors_.Unwatch(w);
    windows_.assign(windows.begin(), windows.end());
    places_.assign(places.begin(),
                   places.begin() + static_cast<std::ptrdiff_t>(std::min(windows.size(), places.size())));
    windows_.resize(places_.size());
    const std::uint32_t mask = kWindowEvents | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    for (xcb_window_t w : windows_) {
        errors_.Watch(w);
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
        if (connection_.Has().shape) SelectShapeInput(c_, w);
        Raise(w);
    }
    // Into the overlay window, at their places, and whatever another client did to them before.
    Restore(true, true, true);
}

void ScreenHold::Follow(std::span<const xcb_window_t> windows, std::span<const Rect> places, std::uint32_t now) {
    OwnRequests own(*this);
    Adopt(windows, places);
    if (windows_.empty()) return;
    TakeGrabs();
    TakeFocus();
    connection_.Flush();
    nextTry_ = now + kRetryMs;
}

void ScreenHold::FollowCompositor() {
    compositorChanged_ = false;
    auto* owner = xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, connection_.Atom().netWmCmS), nullptr);
    const bool compositing = owner && owner->owner != XCB_NONE;
    std::free(owner);
    // Where no compositing manager runs, the overlay window lies above every other window, override-redirect
    // ones included, and windows inside it stay there without being raised again.
    const bool overlay = !compositing && connection_.Has().composite;
    if (overlay == (overlay_ != XCB_NONE)) return;
    const std::uint32_t none = 0;
    if (overlay_) xcb_change_window_attributes(c_, overlay_, XCB_CW_EVENT_MASK, &none);
    const xcb_window_t left = overlay_;
    overlay_ = overlay ? GetOverlayWindow(c_, root_) : XCB_NONE;
    parent_ = overlay_ ? overlay_ : root_;
    if (windows_.empty()) return;  // at the start: Adopt() puts them in place
    Listen(true);
    Restore(true, true, reshaped_);
    // Released once ours are out of it: it goes with its children when no client holds it any more.
    if (left) ReleaseOverlayWindow(c_, root_);
    covered_ = true;
}

void ScreenHold::Listen(bool siblings) {
    listening_ = siblings;
    const std::uint32_t children = siblings ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0;
    if (overlay_) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | children;
        xcb_change_window_attributes(c_, overlay_, XCB_CW_EVENT_MASK, &mask);
    }
    const std::uint32_t rootMask = overlay_ ? 0 : children;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootMask);
}

void ScreenHold::Covered() {
    covered_ = true;
    if (listening_) Listen(false);
}

bool ScreenHold::OnTop() const {
    auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, parent_), nullptr);
    if (!tree) return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const auto count = static_cast<std::size_t>(xcb_query_tree_children_length(tree));
    // Bottom first: ours must be the last ones.
    const std::size_t n = windows_.size();
    bool top = count >= n;
    for (std::size_t i = count - std::min(count, n); top && i < count; ++i) top = Ours(children[i]);
    std::free(tree);
    return top;
}

std::optional<std::vector<Rect>> ScreenHold::TakeMonitorChange() {
    if (!monitorsChanged_) return std::nullopt;
    monitorsChanged_ = false;
    return Monitors(connection_);
}

bool ScreenHold::Ours(xcb_window_t w) const { return std::find(windows_.begin(), windows_.end(), w) != windows_.end(); }

const Rect* ScreenHold::PlaceOf(xcb_window_t w) const {
    const auto it = std::find(windows_.begin(), windows_.end(), w);
    return it == windows_.end() ? nullptr : &places_[static_cast<std::size_t>(it - windows_.begin())];
}

bool ScreenHold::Note(const xcb_generic_event_t& event) {
    if (IsMonitorChange(connection_, event)) {
        monitorsChanged_ = true;
        return false;
    }
    const int type = event.response_type & 0x7F;
    // XFixes' selection notice is its first event.
    if (connection_.Has().xfixes && type == connection_.Has().xfixesEvent) {
        compositorChanged_ = true;
        return true;
    }
    // The Shape extension has one event, its first.
    if (connection_.Has().shape && type == connection_.Has().shapeEvent) {
        const auto& e = reinterpret_cast<const ShapeNotify&>(event);
        if (e.shaped && Ours(e.window)) reshaped_ = true;
        return true;
    }
    switch (type) {
    case XCB_MAP_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (Ours(e.window)) return false;
        if (e.event == parent_ && e.window != parent_) Covered();
        return e.event == parent_;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        // Ours: moved, resized or given a border by another client (their own moves change nothing).
        if (const Rect* place = PlaceOf(e.window)) {
            if (e.x != place->left || e.y != place->top || e.width != place->right - place->left ||
                e.height != place->bottom - place->top || e.border_width != 0) {
                misplaced_ = true;
            }
            // As told to the parent: maybe restacked (lowered, or put under another window).
            if (e.event == parent_) Covered();
            return e.event != e.window;
        }
        if (e.event == parent_ && e.window != parent_) Covered();
        return e.event == parent_;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
        if (Ours(e.window) && e.parent != parent_) reparented_ = true;
        return e.event == parent_;
    }
    case XCB_CIRCULATE_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_circulate_notify_event_t&>(event);
        if (e.event == parent_) Covered();
        return true;
    }
    case XCB_VISIBILITY_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
        if (Ours(e.window) && e.state != XCB_VISIBILITY_UNOBSCURED) Covered();
        return true;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
        if (Ours(e.window) || (overlay_ && e.window == overlay_)) unmapped_ = true;
        return e.event == parent_ || e.window == overlay_;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        if (Ours(e.window)) destroyed_ = true;
        return e.event == parent_;
    }
    case XCB_FOCUS_OUT: {
        const auto& e = reinterpret_cast<const xcb_focus_out_event_t&>(event);
        if (!Ours(e.event)) return false;
        if (e.mode == XCB_NOTIFY_MODE_UNGRAB) grabsLost_ = true;
        if (e.mode != XCB_NOTIFY_MODE_GRAB && e.mode != XCB_NOTIFY_MODE_UNGRAB &&
            e.detail != XCB_NOTIFY_DETAIL_INFERIOR && e.detail != XCB_NOTIFY_DETAIL_POINTER) {
            focusLost_ = true;
        }
        return false;
    }
    case XCB_FOCUS_IN: {
        const auto& e = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        if (Ours(e.event) && e.mode == XCB_NOTIFY_MODE_UNGRAB) grabsLost_ = true;
        return false;
    }
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_enter_notify_event_t&>(event);
        if (Ours(e.event) && e.mode == XCB_NOTIFY_MODE_UNGRAB) grabsLost_ = true;
        return false;
    }
    default:
        return false;
    }
}

std::uint32_t ScreenHold::NextWake(std::uint32_t now) const {
    std::uint32_t at = now;
    bool any = false;
    auto consider = [&](std::uint32_t t) {
        at = any && Before(at, t) ? at : t;
        any = true;
    };
    if (!keyboardHeld_ || !pointerHeld_) consider(nextTry_);
    if (Undone()) consider(nextAnswer_);
    return any ? at : now;
}

std::optional<std::uint32_t> ScreenHold::Keep(std::uint32_t now) {
    if (windows_.empty()) return std::nullopt;
    if (destroyed_) EndForDestroyedWindow();
    const bool retry = (!keyboardHeld_ || !pointerHeld_) && Reached(now, nextTry_);
    const bool answer = Undone() && Reached(now, nextAnswer_);
    if (answer || retry || grabsLost_) {
        OwnRequests own(*this);
        if (answer) {
            Answer();
            nextAnswer_ = now + kAnswerMs;
        }
        if (retry || grabsLost_ || (answer && (!keyboardHeld_ || !pointerHeld_))) {
            TakeGrabs();
            nextTry_ = now + kRetryMs;
        }
        if (answer && focusLost_) TakeFocus();
        connection_.Flush();
    }
    if (keyboardHeld_ && pointerHeld_ && !Undone()) return std::nullopt;
    return NextWake(now);
}

void ScreenHold::Answer() {
    if (compositorChanged_) FollowCompositor();
    // Listening again before looking, so that no restack after the look goes unseen.
    if (!listening_) Listen(true);
    if (misplaced_ || reparented_ || reshaped_) Restore(reparented_, misplaced_, reshaped_);
    if (unmapped_) {
        if (overlay_) xcb_map_window(c_, overlay_);
        for (xcb_window_t w : windows_) {
            xcb_map_window(c_, w);
            Raise(w);
        }
        // It lost the focus with it (the grabs, on the root, stay).
        unmapped_ = false;
        covered_ = false;
        focusLost_ = true;
    }
    if (covered_) {
        // Raised only when another window lies above one of ours: raising answers with a restack of ours.
        if (!OnTop())
            for (xcb_window_t w : windows_) Raise(w);
        covered_ = false;
    }
}

void ScreenHold::Raise(xcb_window_t w) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

void ScreenHold::Restore(bool parent, bool place, bool shape) {
    bool moved = false;
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const xcb_window_t w = windows_[i];
        const Rect& r = places_[i];
        // A mapped window is unmapped and mapped again as it moves, even to the parent it has: only one elsewhere
        // moves. UnmapNotify maps and raises it at the latest. The overlay window lies at the root's origin.
        if (parent && ParentOf(w) != parent_) {
            xcb_reparent_window(c_, w, parent_, static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top));
            moved = true;
        }
        if (place || parent) {
            const std::uint32_t values[] = {static_cast<std::uint32_t>(r.left), static_cast<std::uint32_t>(r.top),
                                            static_cast<std::uint32_t>(r.right - r.left),
                                            static_cast<std::uint32_t>(r.bottom - r.top), 0};
            xcb_configure_window(c_, w,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_BORDER_WIDTH,
                                 values);
        }
        // No shape at all: the window's rectangle, for drawing and for input.
        if (shape && connection_.Has().shape) ClearShapes(c_, w);
    }
    // Under another window it was kept from view and lost the focus with it.
    if (moved) unmapped_ = true;
    reparented_ = misplaced_ = reshaped_ = false;
}

xcb_window_t ScreenHold::ParentOf(xcb_window_t w) const {
    auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
    const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
    std::free(tree);
    return parent;
}

void ScreenHold::TakeGrabs() {
    grabsLost_ = false;
    // On the root window, which never becomes unviewable, confined nowhere (a grab confined to a window ends as
    // that window becomes unviewable), and without owner events: every key and pointer event comes on the root.
    const std::uint16_t mask =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    const auto keyboard = xcb_grab_keyboard(c_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const auto pointer = xcb_grab_pointer(c_, 0, root_, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                          XCB_NONE, XCB_CURRENT_TIME);
    auto* k = xcb_grab_keyboard_reply(c_, keyboard, nullptr);
    auto* p = xcb_grab_pointer_reply(c_, pointer, nullptr);
    keyboardHeld_ = k && k->status == XCB_GRAB_STATUS_SUCCESS;
    pointerHeld_ = p && p->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(k);
    std::free(p);
}

xcb_window_t ScreenHold::WindowAt(int x, int y, Rect& place) const {
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const Rect& r = places_[i];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            place = r;
            return windows_[i];
        }
    }
    place = places_.empty() ? Rect{} : places_.front();
    return windows_.empty() ? XCB_NONE : windows_.front();
}

void ScreenHold::TakeFocus() {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, windows_.front(), XCB_CURRENT_TIME);
    focusLost_ = false;
}

}  // namespace win16::backend::x11
