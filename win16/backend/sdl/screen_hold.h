// Holding the screen on X11 while the full-screen saver shows, as the Linux saver daemons do. Its OS windows are
// override-redirect, so that no window manager manages, minimises, hides or closes them. The first of them
// holds an active keyboard and pointer grab, tried again until both hold, so that every key (Alt+Tab, the
// window manager's shortcuts) comes to the saver. Where no compositing manager runs they lie inside the
// Composite extension's overlay window, above every other window; elsewhere all of them are raised again
// whenever another window maps or rises above them; the first takes the input focus back when another client takes it; a window unmapped by
// another client maps itself again; one moved, resized, reshaped (the Shape extension's bounding or input
// region) or reparented by another client goes back at once to the root, its place and size, unshaped; one
// destroyed by another client ends the program with exit code 1, as a lost display connection does. Against a
// client that undoes this in a loop the hold answers once a period (20 ms), so that the loop costs little. Whatever USER opens over the saver is drawn into these windows, so it is held
// with them.
//
// Used by the OS windows for a full-screen, top-most top-level window only: Prepare() before each of its OS
// windows is first shown, then one ScreenHold over the shown set, ended just before they are destroyed. Keep()
// runs at each wake-up of the event loop, and the loop wakes again by the time that it returns.
//
// SDL gives up both grabs from inside its own event handling (on focus, crossing and map events of its
// windows): the hold watches those events and takes the grabs again after them, and once a second in any case.
// It watches through SDL's event filter, which it holds meanwhile (and hands other events on to the filter
// that was there before): an X event that asks for nothing new is dropped before it wakes the event loop.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/backend/backend.h"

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

    void* display_ = nullptr;  // SDL's Display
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
    bool grabsInDoubt_ = false;  // SDL may have given the grabs up since they were taken
    bool unmapped_ = false, covered_ = false, focusLost_ = false, destroyed_ = false;
    bool misplaced_ = false, reparented_ = false, reshaped_ = false;
    std::uint32_t nextTry_ = 0;  // when the grabs are taken again in any case
    std::uint32_t nextAnswer_ = 0;  // the earliest that what another client undid is put back again
};

}  // namespace win16::backend
