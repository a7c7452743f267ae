// The X server's keyboard through XKB and xkbcommon-x11.
#include "win16/drivers/x11/x11_keyboard.h"

#include <xkbcommon/xkbcommon-x11.h>
#include "win16/drivers/x11/xcb_xkb.h"

#include <cstdlib>
#include <memory>

namespace win16::backend::x11 {

// Key calls this each time, but the work is done once: started_ is set first, so a failed setup is
// not tried again. keys_ is made before anything can fail, so Key can use it even without a
// keymap.
void X11Keyboard::Start() {
    if (started_) return;
    started_ = true;
    keys_ = std::make_unique<xkb::Keyboard>();
    xcb_connection_t* c = connection_.Get();
    if (!connection_.Has().xkb ||
        !xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        return;
    }
    device_ = xkb_x11_get_core_keyboard_device_id(c);
    if (device_ < 0) return;
    const std::uint16_t events =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const std::uint16_t maps = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                               XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                               XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    // Selected before the keymap is read, so that a change made in between still arrives as an
    // event and loads it again.
    xcb_xkb_select_events(c, static_cast<xcb_xkb_device_spec_t>(device_), events, 0, events, maps, maps, nullptr);
    // A held key repeats as presses alone, without a release between them.
    const std::uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    std::free(xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, static_cast<xcb_xkb_device_spec_t>(device_), detectable, detectable, 0, 0, 0),
        nullptr));
    LoadKeymap();
}

// Needs keys_, which Start makes first. When a step fails, the keymap in use stays. The context
// may go at the end, since the keymap holds its own reference to it.
void X11Keyboard::LoadKeymap() {
    xcb_connection_t* c = connection_.Get();
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                       &xkb_context_unref);
    if (!context) return;
    xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context.get(), c, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return;
    // The keyboard takes both references.
    keys_->SetKeymap(keymap, xkb_x11_state_new_from_device(keymap, c, device_));
}

bool X11Keyboard::Note(const xcb_generic_event_t& event) {
    // All XKB events share one event code, which the server assigned to the extension.
    if (!connection_.Has().xkb || (event.response_type & 0x7F) != connection_.Has().xkbEvent) return false;
    // Every XKB event carries its kind in the byte after the response type.
    const std::uint8_t kind = reinterpret_cast<const std::uint8_t*>(&event)[1];
    switch (kind) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        LoadKeymap();
        break;
    case XCB_XKB_STATE_NOTIFY: {
        const auto& s = reinterpret_cast<const xcb_xkb_state_notify_event_t&>(event);
        xkb::Modifiers m;
        m.depressed = s.baseMods;
        m.latched = s.latchedMods;
        m.locked = s.lockedMods;
        m.depressedLayout = static_cast<std::uint32_t>(s.baseGroup);
        m.latchedLayout = static_cast<std::uint32_t>(s.latchedGroup);
        m.lockedLayout = static_cast<std::uint32_t>(s.lockedGroup);
        if (keys_) keys_->SetModifiers(m);
        break;
    }
    default:
        break;
    }
    // Kinds not handled above are XKB's as well, and must not reach the caller's switch.
    return true;
}

void X11Keyboard::Key(xcb_keycode_t keycode, bool down, int x, int y, std::deque<Event>& out) {
    Start();
    // Looked up before the new state is stored: press, press, release gives repeat false, true,
    // false. Key codes are one byte, so they fit the 256 bits.
    const bool repeat = down && down_[keycode];
    down_[keycode] = down;
    // An X key code is xkb's.
    keys_->Key(keycode, down, repeat, x, y, out);
}

}  // namespace win16::backend::x11
