// The keyboard of the X server, through its XKB extension: the keymap (xkbcommon-x11, read again when the
// server says it changed), the modifiers' and layouts' state from XKB's state events, auto-repeat told apart
// from new presses, and each key made into the platform's events by the keyboard module that the Wayland
// backend shares (xkb/keyboard.h: dead keys and compose included), so that both type the same characters.
// Started at the first key: reading the keymap takes a few round trips, and the keymap and the compose table
// take memory, which a saver that ends at its first key never needs.
#pragma once

#include <xcb/xcb.h>

#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>

#include "win16/backend/backend.h"
#include "win16/drivers/x11/connection.h"
#include "win16/drivers/xkb/keyboard.h"

namespace win16::backend::x11 {

class X11Keyboard {
public:
    explicit X11Keyboard(X11Connection& connection) : connection_(connection) {}

    void Start();
    // An XKB event (the keymap or the state changed): true when it was one.
    bool Note(const xcb_generic_event_t& event);
    // X key code `keycode` pressed or released, the pointer at `x`, `y`: its events onto `out`.
    void Key(xcb_keycode_t keycode, bool down, int x, int y, std::deque<Event>& out);
    // The keys held when the keyboard went to another client are up for us.
    void ReleaseAll() { down_.reset(); }

private:
    void LoadKeymap();

    X11Connection& connection_;
    bool started_ = false;
    std::int32_t device_ = -1;
    std::unique_ptr<xkb::Keyboard> keys_;  // made at the start: its compose table is read then
    std::bitset<256> down_;  // with detectable auto-repeat, a press of a key that is down is a repeat
};

}  // namespace win16::backend::x11
