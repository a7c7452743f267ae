// Holding the screen on Wayland while the full-screen saver shows, as far as a client can: which of the
// saver's surfaces to make again. No request of xdg-shell or wlr-layer-shell undoes what a compositor does to
// a surface (a minimise, another workspace, a window or overlay surface stacked above it, a move to another
// output), but a surface made anew is mapped on top and given the keyboard, on its own output. So a surface is
// made again when it no longer shows on its output, as far as the compositor says:
// - after entering its output it left it, or entered another (wl_surface enter and leave; a kiosk compositor
//   that puts every window on its first output never shows it on its own), or the compositor configured an
//   overlay surface to another size than its output's (a KWin script that moves a window, and may have made it
//   transparent, which nothing tells); once is enough, even if it comes back: what came with it stays;
// - the compositor closed it (a layer surface's closed);
// - the keyboard left the saver's surfaces for another client's, or for none, and did not come back within a
//   moment (kKeyboardGraceMs; KWin gives it back to an overlay surface that asks again): every surface then,
//   the one that had the keyboard last, which takes it, at the end;
// - for full-screen toplevels, the keyboard moved from one of ours to another of ours that had it before: the
//   compositor took it from the first without saying more (mutter's minimise, which only moves the focus).
//   A surface's first keyboard focus is taken to be our own doing: a surface made anew takes it as it maps,
//   and the focus moving to it from another of ours starts no other making. Overlay surfaces all ask for the
//   keyboard, and the compositor moves it among them as it likes: that says nothing.
// The makings of one output's surface are kept apart by a gap that grows while they do not hold (each surface
// made again within kHoldsMs of the one before doubles it, from kFirstGapMs up to kLastGapMs): a compositor or
// client that undoes each one costs the saver a few makings a second at first, and then one every few
// seconds.
//
// Pure: the OS windows tell it what the compositor says and what they make, on the boot clock, and make
// again what Due() names, telling it each making through Made().
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace win16::backend::wayland {

class ScreenHold {
public:
    static constexpr std::uint32_t kKeyboardGraceMs = 150;
    static constexpr std::uint32_t kFirstGapMs = 250;
    static constexpr std::uint32_t kLastGapMs = 4000;
    static constexpr std::uint32_t kHoldsMs = 2000;

    // `toplevels`: the saver's surfaces are full-screen toplevels, not overlay layer surfaces.
    explicit ScreenHold(bool toplevels) : toplevels_(toplevels) {}

    // Surface `surface` (an id of the caller's, never used again) was made to cover output `output`.
    void Made(std::uint32_t surface, std::uint32_t output, std::uint32_t now);
    // It is no longer held: made again, or gone with its output or with the full-screen window.
    void Dropped(std::uint32_t surface);
    // The compositor's word on it: it entered or left an output, its own or another; it configured it to
    // another size than its output's, or closed it.
    void Entered(std::uint32_t surface, bool ownOutput);
    void Left(std::uint32_t surface, bool ownOutput);
    void Displaced(std::uint32_t surface);
    // The keyboard entered one of ours (`surface`), or another client's surface (nullopt); it left one of ours.
    void KeyboardEntered(std::optional<std::uint32_t> surface, std::uint32_t now);
    void KeyboardLeft(std::uint32_t now);
    // The seat's keyboard went away (a virtual keyboard that finished typing): it was taken by nobody.
    void KeyboardGone();

    // The surfaces to make again now, in the order to make them.
    std::vector<std::uint32_t> Due(std::uint32_t now) const;
    // When Due() may name one that it does not name now, if ever without another word from the compositor.
    std::optional<std::uint32_t> NextAt(std::uint32_t now) const;

private:
    struct Surface {
        std::uint32_t id = 0, output = 0;
        bool enteredOwn = false;
        bool displaced = false;  // it left its output, entered another, was resized or closed
        bool hadKeyboard = false;
        bool focusTaken = false;  // the compositor moved the keyboard from it to another of ours
    };
    struct OutputMakings {
        std::uint32_t output = 0;
        std::uint32_t last = 0;  // when its surface was last made
        std::uint32_t gap = kFirstGapMs;  // before the next making
    };
    Surface* Find(std::uint32_t surface);
    const OutputMakings* MakingsOf(std::uint32_t output) const;
    // Whether `s` no longer shows, or the keyboard left ours long enough ago.
    bool Lost(const Surface& s, std::uint32_t now) const;
    std::uint32_t EarliestMaking(const Surface& s) const;

    bool toplevels_;
    std::vector<Surface> surfaces_;
    std::vector<OutputMakings> makings_;
    std::optional<std::uint32_t> keyboardOn_;  // the surface of ours that has the keyboard
    std::optional<std::uint32_t> lastHolder_;  // the surface of ours that had it last
    std::optional<std::uint32_t> keyboardAwaySince_;  // since when none of ours has had it, after one had
};

}  // namespace win16::backend::wayland
