// The keyboard as the compositor describes it: its keymap (xkbcommon, compiled from the text the compositor
// sends, again whenever it sends another, as virtual keyboards do), the modifiers' state, and each key press
// made into the platform's events: KeyDown with the virtual-key code (VK_*) and then, for a key that types,
// Text with its Latin-1 character; KeyUp. Used by the input, one per wl_keyboard; pure enough to be tested with
// keymaps compiled from names.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "win16/backend/backend.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace win16::backend::wayland {

// Keys with no classic virtual-key code (media keys and the like) still count as key presses.
inline constexpr std::uint16_t kVkNoClassicCode = 0xFF;

// The virtual-key code of the key with evdev code `key`, whose keysym is `effective` in the keyboard's state
// and `unshifted` at the first level of the current layout: the first level's keysym's own code (Return, F1,
// a letter; Shift+1 is '1'), on the keypad the state's (Num Lock's digits), else the state's keysym's, else
// for a letter, digit or punctuation key of a layout whose
// symbols are not Latin its place on the keyboard. The place of any other key says nothing: a virtual
// keyboard (wtype) puts its keys' symbols on keys of any place. Never 0.
std::uint16_t VirtualKeyOf(std::uint32_t key, std::uint32_t effective, std::uint32_t unshifted);

class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // A keymap in xkb's text form, in place of the one before (whose state goes with it). False, with the
    // keymap before kept, when it does not compile.
    bool SetKeymap(std::string_view text);
    bool HasKeymap() const { return state_ != nullptr; }
    // wl_keyboard.modifiers.
    void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);

    // Key `key` (evdev code) pressed (`repeat`: again, by auto-repeat) or released: its events, with the
    // pointer at `x`, `y`, onto `out`. An Alt+letter press types nothing, nor do keys whose character is a
    // control character (Return, Tab, Backspace, Esc, Ctrl+letter act through their key events) or lies
    // beyond Latin-1.
    void Key(std::uint32_t key, bool down, bool repeat, int x, int y, std::deque<Event>& out) const;
    // Whether holding `key` repeats it (modifiers do not).
    bool Repeats(std::uint32_t key) const;

private:
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

}  // namespace win16::backend::wayland
