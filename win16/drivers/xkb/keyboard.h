// The keyboard as xkbcommon describes it, for every backend whose display server speaks XKB (Wayland, X11):
// the keymap (from the text a compositor sends, again whenever it sends another, as virtual keyboards do, or
// one made elsewhere, as xkbcommon-x11 reads it from the X server), the modifiers' state, and each key made
// into the platform's events: KeyDown with the virtual-key code (VK_*) and then, for a key that types, Text
// with its Latin-1 character; KeyUp. Pure enough to be tested with keymaps compiled from names.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "win16/backend/backend.h"
#include "win16/backend/typed_keys.h"
#include "win16/drivers/xkb/compose.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace win16::backend::xkb {

// The virtual-key code of the key with xkb keycode `code`, whose keysym is `effective` in the keyboard's state
// and `unshifted` at the first level of the current layout: the first level's keysym's own code (Return, F1,
// a letter; Shift+1 is '1'), on the keypad the state's (Num Lock's digits), else the state's keysym's, else
// for a letter, digit or punctuation key of a layout whose symbols are not Latin its place on the keyboard.
// The place of any other key says nothing: a virtual keyboard (wtype) puts its keys' symbols on keys of any
// place. Never 0.
std::uint16_t VirtualKeyOf(std::uint32_t code, std::uint32_t effective, std::uint32_t unshifted);

// xkb's keycode of the key with evdev code `key` (the keymaps of Wayland and of X servers on evdev count
// their keys from 8).
constexpr std::uint32_t KeycodeOfEvdev(std::uint32_t key) { return key + 8; }

// The modifiers and layout as the server reports them: Wayland's wl_keyboard.modifiers (its group is the
// locked layout), X11's XkbStateNotify (base, latched and locked of each).
struct Modifiers {
    std::uint32_t depressed = 0, latched = 0, locked = 0;
    std::uint32_t depressedLayout = 0, latchedLayout = 0, lockedLayout = 0;
};

class Keyboard {
public:
    // With the compose table of the environment's locale.
    Keyboard();
    explicit Keyboard(Compose compose);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // A keymap in xkb's text form, in place of the one before (whose state goes with it); `text` may end with
    // its terminating zero, as a compositor's mapping does, and is not kept. False, with the keymap before
    // kept, when it does not compile.
    bool SetKeymap(std::string_view text);
    // A keymap made elsewhere and its state as the server has it; the keyboard takes both references. False,
    // and both released, when either is null.
    bool SetKeymap(xkb_keymap* keymap, xkb_state* state);
    void SetModifiers(const Modifiers& m);
    // The keys went to another window: the keys held now are let go there, unseen. The modifiers' state stays
    // as the server last reported it until it reports another.
    void Leave();
    // Key `code` is down as the keys come back (Wayland's enter lists the keys held): its release, when it
    // comes, lets go of what it holds. It makes no event.
    void Hold(std::uint32_t code);

    // Key `code` (xkb keycode) pressed (`repeat`: again, by auto-repeat) or released: its events, with the
    // pointer at `x`, `y`, onto `out`; their modifiers are as the key leaves them (a released Shift is up).
    // Dead keys and the Compose key type nothing, and the character of their sequence with its last key. An
    // Alt+letter press types nothing, nor do keys whose character is a control character (Return, Tab,
    // Backspace, Esc, Ctrl+letter act through their key events) or lies beyond Latin-1.
    void Key(std::uint32_t code, bool down, bool repeat, int x, int y, std::deque<Event>& out);
    // Whether holding `code` repeats it (modifiers do not).
    bool Repeats(std::uint32_t code) const;

private:
    void Adopt(xkb_keymap* keymap, xkb_state* state);
    // The character of key `code` in the state without Caps Lock; 0 when Caps Lock is off.
    std::uint32_t CharacterWithoutCapsLock(std::uint32_t code);

    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    Compose compose_;
};

}  // namespace win16::backend::xkb
