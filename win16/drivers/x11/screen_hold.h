// Holding the screen on X11 while the full-screen saver shows, as the Linux saver daemons do. Its OS windows are
// override-redirect, so that no window manager manages, minimises, hides or closes them.
//
// What is held, and how:
// - The keyboard and the pointer: active grabs on the root window, without owner events, tried again until both
//   hold. A grab on a window of ours would end as soon as another client unmapped it (or the overlay window
//   holding it); the root never becomes unviewable, so that no typed key or click can reach another window
//   while the saver runs. Every key, button and motion event then comes on the root window (RootInput), and the
//   input hands it to the held window under the pointer (keys: the first window's).
// - The top of the stack: where no compositing manager runs the windows lie inside the Composite extension's
//   overlay window, above every other window; where one runs (the owner of the selection _NET_WM_CM_Sn) they
//   are children of the root, raised again whenever another window maps, rises above them or lowers them. A
//   compositing manager that starts or ends while the saver runs is followed (XFixes tells of the selection's
//   owner): the windows leave the overlay window, or go back into it.
// - The focus, taken back when another client takes it; the mapping (a window unmapped by another client maps
//   itself again); the place, size and shape (one moved, resized, reshaped or reparented by another client
//   goes back at once to the root or the overlay window, its place and size, unshaped). One destroyed by
//   another client ends the program with exit code 1, as a lost display connection does.
// Against a client that undoes this in a loop the hold answers once a period (20 ms), so that the loop costs
// little. Whatever USER opens over the saver is drawn into these windows, so it is held with them.
//
// Used by the OS windows for a full-screen, top-most top-level window only: one ScreenHold over the shown set
// of override-redirect windows, ended just before they are destroyed. Note() sees every event of the
// connection first; Keep() runs at each wake-up of the event loop, and the loop wakes again by the time that
// it returns. Nothing runs on a clock while the grabs hold: no other client can end them.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/drivers/x11/connection.h"
#include "win16/drivers/x11/x_errors.h"

namespace win16::backend::x11 {

class ScreenHold {
public:
    // `windows`: override-redirect, mapped, each at its place in `places` (the root window's pixels); the first
    // one takes the grabs and the focus. `now` on the backend's clock.
    ScreenHold(X11Connection& connection, XErrors& errors, std::span<const xcb_window_t> windows,
               std::span<const Rect> places, std::uint32_t now);
    // Gives the grabs back and stops watching; the windows may be destroyed after it.
    ~ScreenHold();
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;

    // Every event of the connection, before anyone else sees it. True when it was the hold's alone (another
    // client's window mapping or restacking beside ours), so that nobody else need look at it.
    bool Note(const xcb_generic_event_t& event);
    // Takes back what another client took since the last call: the mapping, the top of the stack, the grabs,
    // the focus. Returns when it must be called again, if it must (a grab that does not hold yet, an answer
    // held back to the end of its period).
    std::optional<std::uint32_t> Keep(std::uint32_t now);

    // The X server said that window `w` no longer exists: if it is one of ours, another client destroyed it.
    void Gone(xcb_window_t w) {
        if (Ours(w)) destroyed_ = true;
    }

    // Where the grabs send input: every key, button and motion event of the connection on this window is the
    // held windows'.
    xcb_window_t RootInput() const { return root_; }
    // The held window at root point (`x`, `y`), and its place; the first window where none is.
    xcb_window_t WindowAt(int x, int y, Rect& place) const;

    // The monitors (the root window's pixels, the primary first) when they changed since the last call, else
    // nullopt.
    std::optional<std::vector<Rect>> TakeMonitorChange();
    // After the windows followed the monitors: holds `windows` at `places` from now on, without letting the
    // grabs go. A window no longer held must have left the set before it is destroyed.
    void Follow(std::span<const xcb_window_t> windows, std::span<const Rect> places, std::uint32_t now);

private:
    // The requests made during its life are the hold's own: their errors race with other clients, and say
    // nothing.
    class OwnRequests {
    public:
        explicit OwnRequests(ScreenHold& hold);
        ~OwnRequests();
        OwnRequests(const OwnRequests&) = delete;
        OwnRequests& operator=(const OwnRequests&) = delete;

    private:
        ScreenHold& hold_;
        unsigned int first_;
    };

    bool Undone() const {
        return unmapped_ || covered_ || focusLost_ || misplaced_ || reparented_ || reshaped_ || compositorChanged_;
    }
    // Another window may lie above ours. The parent's other children say nothing new from then on until the
    // stack has been looked at: a client restacking in a loop then sends the saver a few events a period, not
    // thousands.
    void Covered();
    // Selects every map and restack among the parent's children (`siblings`), or none; over the overlay window
    // also another client's unmapping it.
    void Listen(bool siblings);
    // Whether ours are the topmost of the parent's children.
    bool OnTop() const;
    // Where a compositing manager runs it paints the overlay window, over whatever lies inside: ours go to the
    // root, raised as others rise; where none runs any more, back into the overlay window.
    void FollowCompositor();
    // Takes `windows` as the held set: events selected, into the overlay window, at `places`.
    void Adopt(std::span<const xcb_window_t> windows, std::span<const Rect> places);
    bool Ours(xcb_window_t w) const;
    const Rect* PlaceOf(xcb_window_t w) const;
    // Puts every window back under its parent (`parent`), at its place and size (`place`), without a shape
    // (`shape`).
    void Restore(bool parent, bool place, bool shape);
    xcb_window_t ParentOf(xcb_window_t w) const;  // XCB_NONE when the X server does not say
    // Puts back all that another client undid (the place, the mapping, the top of the stack).
    void Answer();
    void Raise(xcb_window_t w);
    void TakeGrabs();
    void TakeFocus();
    std::uint32_t NextWake(std::uint32_t now) const;

    X11Connection& connection_;
    xcb_connection_t* c_;
    XErrors& errors_;
    xcb_window_t root_;
    xcb_window_t overlay_ = XCB_NONE;  // the Composite overlay window that holds ours, where no compositor runs
    xcb_window_t parent_;  // the overlay window, or else the root
    std::vector<xcb_window_t> windows_;  // the held windows, the grabbing one first
    std::vector<Rect> places_;  // where each belongs
    bool monitorsChanged_ = false;
    bool keyboardHeld_ = false, pointerHeld_ = false;
    bool grabsLost_ = false;  // the server said a grab ended (only our own ungrab does)
    bool unmapped_ = false, covered_ = false, focusLost_ = false, destroyed_ = false;
    bool misplaced_ = false, reparented_ = false, reshaped_ = false;
    bool listening_ = false;  // to the parent's other children
    bool compositorChanged_ = false;  // the compositing manager's selection has another owner, or none
    std::uint32_t nextTry_ = 0;  // when grabs that did not hold are tried again
    std::uint32_t nextAnswer_ = 0;  // the earliest that what another client undid is put back again
};

}  // namespace win16::backend::x11
