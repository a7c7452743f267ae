// Holding the screen on X11 while the full-screen saver shows, as the Linux saver daemons do. Its OS windows are
// override-redirect, so that no window manager manages, minimises, hides or closes them.
//
// What is held, and how:
// - The keyboard and the pointer: active grabs on the root window, tried again until both hold. A grab on a
//   window of ours would end as soon as another client unmapped it (or the overlay window holding it); the
//   root never becomes unviewable, so that no typed key or click can reach another window while the saver
//   runs. The grabs are held on a connection of the hold's own, which SDL cannot let go as it does its own
//   grabs on focus and crossing events; whatever comes through them is handed to SDL as input of the held
//   window under it (keys: the first window's), so that it ends the saver or goes to the prompt. Where that
//   connection cannot be opened the grabs are SDL's connection's, on the root all the same.
// - The top of the stack: where no compositing manager runs the windows lie inside the Composite extension's
//   overlay window, above every other window; where one runs (the owner of the selection _NET_WM_CM_Sn) they
//   are children of the root, raised again whenever another window maps or rises above them.
// - The focus, taken back when another client takes it; the mapping (a window unmapped by another client maps
//   itself again); the place, size and shape (one moved, resized, reshaped or reparented by another client
//   goes back at once to the root or the overlay window, its place and size, unshaped). One destroyed by
//   another client ends the program with exit code 1, as a lost display connection does.
// Against a client that undoes this in a loop the hold answers once a period (20 ms), so that the loop costs
// little. Whatever USER opens over
// the saver is drawn into these windows, so it is held with them.
//
// Used by the OS windows for a full-screen, top-most top-level window only: Prepare() before each of its OS
// windows is first shown, then one ScreenHold over the shown set, ended just before they are destroyed. Keep()
// runs at each wake-up of the event loop, and the loop wakes again by the time that it returns; the loop also
// waits on InputConnection() and calls TakeInput() when it is readable.
//
// It watches SDL's connection through SDL's event filter, which it holds meanwhile (and hands other events on
// to the filter that was there before): an X event that asks for nothing new is dropped before it wakes the
// event loop.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/backend/backend.h"

struct xcb_connection_t;

namespace win16::backend {

class ScreenHold {
public:
    // Before SDL's video starts, where windows of our own will be made: the X error handler that keeps the
    // errors a held screen meets quiet.
    static void PrepareProcess();
    // Whether SDL tells `window`'s X11 display, on which a screen can be held; where it cannot, the OS
    // windows use SDL's own keyboard grab.
    static bool Supported(SDL_Window* window);
    // Before `window` is first mapped: no window manager will manage it.
    static void Prepare(SDL_Window* window);

    // `windows`: Prepare()d, shown, on one X display, each at its place in `places` (the root window's
    // pixels); the first one takes the grabs and the focus. `now` on the backend's clock.
    ScreenHold(std::span<SDL_Window* const> windows, std::span<const Rect> places, std::uint32_t now);
    // Gives the grabs back and stops watching; the windows may be destroyed after it.
    ~ScreenHold();
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;

    // Takes back what another client or SDL took since the last call: the mapping, the top of the stack, the
    // grabs, the focus. Returns when it must be called again at the latest.
    std::uint32_t Keep(std::uint32_t now);

    // The monitors (the root window's pixels, the primary first) when they changed since the last call (XRandR
    // said so: one came, went, moved or took another size), else nullopt.
    std::optional<std::vector<Rect>> TakeMonitorChange();

    // The file descriptor of the hold's own connection, which the event loop waits on beside SDL's; -1 where
    // there is none.
    int InputConnection() const;
    // When InputConnection() is readable: what came through the grabs goes to SDL's queue, as input of the
    // held windows, before SDL's events are pumped.
    void TakeInput();
    // After the windows followed the monitors: holds `windows` at `places` from now on, without letting the
    // grabs go. A window no longer held must have left the set before it is destroyed.
    void Follow(std::span<SDL_Window* const> windows, std::span<const Rect> places, std::uint32_t now);

private:
    static int Filter(void* data, SDL_Event* event);
    // Whether anything waits to be put back or taken again.
    bool Pending() const;
    // Takes `windows` as the held set: events selected, into the overlay window, at `places`.
    void Adopt(std::span<SDL_Window* const> windows, std::span<const Rect> places);
    void Note(const void* xevent);
    bool Ours(unsigned long xwindow) const;
    const Rect* PlaceOf(unsigned long xwindow) const;
    // Puts every window back under the root (`parent`), at its place and size (`place`), without a shape
    // (`shape`).
    void Restore(bool parent, bool place, bool shape);
    unsigned long ParentOf(unsigned long xwindow) const;  // 0 when the X server does not say
    // Puts back all that another client undid (the place, the mapping, the top of the stack).
    void Answer();
    void TakeGrabs();
    void TakeFocus();
    // Hands the key, button and motion events of the hold's own connection to SDL's queue, in their order;
    // `read`: reads the connection first (else only what is queued already).
    void ForwardInput(bool read);

    void* display_ = nullptr;  // SDL's Display
    xcb_connection_t* input_ = nullptr;  // where the grabs are held: the hold's own connection, or SDL's
    bool ownInput_ = false;
    unsigned long root_ = 0;
    unsigned long overlay_ = 0;  // the Composite overlay window that holds ours, where no compositor runs
    unsigned long parent_ = 0;  // the overlay window, or else the root
    std::vector<unsigned long> xwindows_;  // the held X windows, the grabbing one first
    std::vector<Rect> places_;  // where each belongs
    bool hasShape_ = false, hasRandr_ = false;
    int shapeEvent_ = 0, randrEvent_ = 0;  // the Shape and RandR extensions' first events
    bool monitorsChanged_ = false;
    long rootMask_ = 0;  // what SDL had selected on the root window
    Uint8 sysWmState_ = SDL_DISABLE;
    SDL_EventFilter previousFilter_ = nullptr;
    void* previousFilterData_ = nullptr;
    bool keyboardHeld_ = false, pointerHeld_ = false;
    bool grabsInDoubt_ = false;  // on SDL's connection only: SDL may have given them up since they were taken
    bool unmapped_ = false, covered_ = false, focusLost_ = false, destroyed_ = false;
    bool misplaced_ = false, reparented_ = false, reshaped_ = false;
    std::uint32_t nextTry_ = 0;  // when the grabs are taken again in any case
    std::uint32_t nextAnswer_ = 0;  // the earliest that what another client undid is put back again
};

}  // namespace win16::backend
