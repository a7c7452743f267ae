// The Wayland backend's keyboard map.
#include "win16/backend/wayland/wayland_keys.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <cctype>
#include <string>

#include "win16/user/virtual_keys.h"

namespace win16::backend::wayland {

namespace {

// xkb counts keys from 8, evdev from 0.
constexpr std::uint32_t kXkbOffset = 8;

// Gives the virtual key of a layout's symbol, or 0 for a symbol it does not know, which makes
// VirtualKeyOf fall back on the key's position.
std::uint16_t FromKeysym(std::uint32_t sym) {
    // Letter keys have the codes of capitals, so small letters are folded: XKB_KEY_c gives 'A' +
    // 2, which is 'C'. Capitals and digits below already equal their ASCII codes.
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return static_cast<std::uint16_t>('A' + (sym - XKB_KEY_a));
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return static_cast<std::uint16_t>(sym);
    if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return static_cast<std::uint16_t>(sym);
    switch (sym) {
    case XKB_KEY_semicolon:
        return VK_OEM_1;
    case XKB_KEY_equal:
    case XKB_KEY_plus:
        return VK_OEM_PLUS;
    case XKB_KEY_comma:
        return VK_OEM_COMMA;
    case XKB_KEY_minus:
        return VK_OEM_MINUS;
    case XKB_KEY_period:
        return VK_OEM_PERIOD;
    case XKB_KEY_slash:
        return VK_OEM_2;
    case XKB_KEY_grave:
        return VK_OEM_3;
    case XKB_KEY_bracketleft:
        return VK_OEM_4;
    case XKB_KEY_backslash:
        return VK_OEM_5;
    case XKB_KEY_bracketright:
        return VK_OEM_6;
    case XKB_KEY_apostrophe:
        return VK_OEM_7;
    default:
        return 0;
    }
}

// The letter keys by position, row by row, as on a US keyboard.
constexpr struct {
    std::uint32_t key;
    char letter;
} kLetterKeys[] = {
    {KEY_Q, 'Q'}, {KEY_W, 'W'}, {KEY_E, 'E'}, {KEY_R, 'R'}, {KEY_T, 'T'}, {KEY_Y, 'Y'}, {KEY_U, 'U'},
    {KEY_I, 'I'}, {KEY_O, 'O'}, {KEY_P, 'P'}, {KEY_A, 'A'}, {KEY_S, 'S'}, {KEY_D, 'D'}, {KEY_F, 'F'},
    {KEY_G, 'G'}, {KEY_H, 'H'}, {KEY_J, 'J'}, {KEY_K, 'K'}, {KEY_L, 'L'}, {KEY_Z, 'Z'}, {KEY_X, 'X'},
    {KEY_C, 'C'}, {KEY_V, 'V'}, {KEY_B, 'B'}, {KEY_N, 'N'}, {KEY_M, 'M'},
};

// Keys looked up by position. The digits and punctuation at the end serve only when the layout's
// own symbol gave no code. Left and right modifiers share one code, and the keypad digits keep
// theirs whatever Num Lock says.
constexpr struct {
    std::uint32_t key;
    std::uint16_t vk;
} kPositionalKeys[] = {
    {KEY_ESC, VK_ESCAPE},
    {KEY_BACKSPACE, VK_BACK},
    {KEY_TAB, VK_TAB},
    {KEY_ENTER, VK_RETURN},
    {KEY_KPENTER, VK_RETURN},
    {KEY_SPACE, VK_SPACE},
    {KEY_LEFTCTRL, VK_CONTROL},
    {KEY_RIGHTCTRL, VK_CONTROL},
    {KEY_LEFTSHIFT, VK_SHIFT},
    {KEY_RIGHTSHIFT, VK_SHIFT},
    {KEY_LEFTALT, VK_MENU},
    {KEY_RIGHTALT, VK_MENU},
    {KEY_LEFTMETA, VK_LWIN},
    {KEY_RIGHTMETA, VK_LWIN},
    {KEY_CAPSLOCK, VK_CAPITAL},
    {KEY_NUMLOCK, VK_NUMLOCK},
    {KEY_SCROLLLOCK, VK_SCROLL},
    {KEY_SYSRQ, VK_SNAPSHOT},
    {KEY_PAUSE, VK_PAUSE},
    {KEY_INSERT, VK_INSERT},
    {KEY_DELETE, VK_DELETE},
    {KEY_HOME, VK_HOME},
    {KEY_END, VK_END},
    {KEY_PAGEUP, VK_PRIOR},
    {KEY_PAGEDOWN, VK_NEXT},
    {KEY_LEFT, VK_LEFT},
    {KEY_RIGHT, VK_RIGHT},
    {KEY_UP, VK_UP},
    {KEY_DOWN, VK_DOWN},
    {KEY_KP0, VK_NUMPAD0},
    {KEY_KP1, VK_NUMPAD0 + 1},
    {KEY_KP2, VK_NUMPAD0 + 2},
    {KEY_KP3, VK_NUMPAD0 + 3},
    {KEY_KP4, VK_NUMPAD0 + 4},
    {KEY_KP5, VK_NUMPAD0 + 5},
    {KEY_KP6, VK_NUMPAD0 + 6},
    {KEY_KP7, VK_NUMPAD0 + 7},
    {KEY_KP8, VK_NUMPAD0 + 8},
    {KEY_KP9, VK_NUMPAD0 + 9},
    {KEY_KPSLASH, VK_DIVIDE},
    {KEY_KPASTERISK, VK_MULTIPLY},
    {KEY_KPMINUS, VK_SUBTRACT},
    {KEY_KPPLUS, VK_ADD},
    {KEY_KPDOT, VK_DECIMAL},
    {KEY_1, '1'},
    {KEY_2, '2'},
    {KEY_3, '3'},
    {KEY_4, '4'},
    {KEY_5, '5'},
    {KEY_6, '6'},
    {KEY_7, '7'},
    {KEY_8, '8'},
    {KEY_9, '9'},
    {KEY_0, '0'},
    {KEY_SEMICOLON, VK_OEM_1},
    {KEY_EQUAL, VK_OEM_PLUS},
    {KEY_COMMA, VK_OEM_COMMA},
    {KEY_MINUS, VK_OEM_MINUS},
    {KEY_DOT, VK_OEM_PERIOD},
    {KEY_SLASH, VK_OEM_2},
    {KEY_GRAVE, VK_OEM_3},
    {KEY_LEFTBRACE, VK_OEM_4},
    {KEY_BACKSLASH, VK_OEM_5},
    {KEY_RIGHTBRACE, VK_OEM_6},
    {KEY_APOSTROPHE, VK_OEM_7},
};

// Takes an evdev code, without the xkb offset, and always returns a code: a key in none of the
// tables or ranges counts as kVkNoClassicCode.
std::uint16_t FromPosition(std::uint32_t key) {
    for (const auto& k : kLetterKeys)
        if (k.key == key) return static_cast<std::uint16_t>(k.letter);
    // The evdev codes of the function keys lie in three separate runs, so each needs its own base:
    // KEY_F12 gives 0x70 + 10 + 1 = 0x7B, and KEY_F13 follows with 0x7C.
    if (key >= KEY_F1 && key <= KEY_F10) return static_cast<std::uint16_t>(VK_F1 + (key - KEY_F1));
    if (key == KEY_F11 || key == KEY_F12) return static_cast<std::uint16_t>(VK_F1 + 10 + (key - KEY_F11));
    if (key >= KEY_F13 && key <= KEY_F24) return static_cast<std::uint16_t>(VK_F12 + 1 + (key - KEY_F13));
    for (const auto& k : kPositionalKeys)
        if (k.key == key) return k.vk;
    return kVkNoClassicCode;
}

// Keys that type what the layout prints on them: letters, digits and punctuation.
bool FollowsLayout(std::uint32_t key) {
    for (const auto& k : kLetterKeys)
        if (k.key == key) return true;
    // The ranges lean on evdev's numbering along each row: KEY_1 to KEY_EQUAL takes in the digits,
    // minus and equals. Backslash stands alone because left Shift lies between it and grave.
    return (key >= KEY_1 && key <= KEY_EQUAL) || (key >= KEY_LEFTBRACE && key <= KEY_RIGHTBRACE) ||
           (key >= KEY_SEMICOLON && key <= KEY_GRAVE) || key == KEY_BACKSLASH || (key >= KEY_COMMA && key <= KEY_SLASH);
}

}  // namespace

// The layout decides first, then the position. On a German layout KEY_Y types z and becomes 'Z';
// on a French one KEY_1 types an ampersand, which FromKeysym does not know, so it stays '1'.
// Without a keymap the symbol is none and the position decides.
std::uint16_t VirtualKeyOf(std::uint32_t key, std::uint32_t unshifted) {
    if (FollowsLayout(key)) {
        if (const std::uint16_t vk = FromKeysym(unshifted)) return vk;
    }
    return FromPosition(key);
}

// A failed context stays null; SetKeymap then refuses every keymap, and Key still reports keys by
// position.
Keyboard::Keyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

Keyboard::~Keyboard() {
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (context_) xkb_context_unref(context_);
}

// The new keymap and state are both made before the old ones are released, so that text that does
// not compile returns false and leaves the keyboard working as before. A new state has no
// modifiers held until SetModifiers is next called.
bool Keyboard::SetKeymap(std::string_view text) {
    if (!context_) return false;
    // The compositor's text may end with its terminating zero.
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    // The view need not end in a zero, and xkb wants a C string.
    const std::string copy(text);
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(context_, copy.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return false;
    xkb_state* state = xkb_state_new(keymap);
    if (!state) {
        xkb_keymap_unref(keymap);
        return false;
    }
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
    return true;
}

// The masks come from the compositor and replace the former ones whole. The two zeros are the
// depressed and latched layouts; the group goes in as the locked layout.
void Keyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

bool Keyboard::Repeats(std::uint32_t key) const { return keymap_ && xkb_keymap_key_repeats(keymap_, key + kXkbOffset); }

// Appends a key event and, for a press that types a Latin-1 character, a text event after it. The
// modifiers are those last given to SetModifiers: the key itself does not change the state, even
// when it is Shift.
void Keyboard::Key(std::uint32_t key, bool down, bool repeat, int x, int y, std::deque<Event>& out) const {
    const xkb_keycode_t code = key + kXkbOffset;
    std::uint32_t unshifted = XKB_KEY_NoSymbol;
    bool shift = false, ctrl = false, alt = false;
    if (state_) {
        const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
        const xkb_keysym_t* syms = nullptr;
        // Level 0 is the symbol without Shift, whatever is held now, so letting go of Shift
        // between press and release does not change the key's code.
        if (layout != XKB_LAYOUT_INVALID && xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &syms) > 0)
            unshifted = syms[0];
        // Above zero, not merely nonzero: xkb answers -1 for a modifier the keymap does not have.
        const auto active = [this](const char* name) {
            return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
        };
        shift = active(XKB_MOD_NAME_SHIFT);
        ctrl = active(XKB_MOD_NAME_CTRL);
        alt = active(XKB_MOD_NAME_ALT);
    }
    Event ev;
    ev.kind = down ? Event::Kind::KeyDown : Event::Kind::KeyUp;
    ev.vk = VirtualKeyOf(key, unshifted);
    ev.repeat = repeat;
    ev.shift = shift;
    ev.ctrl = ctrl;
    ev.alt = alt;
    ev.x = x;
    ev.y = y;
    out.push_back(ev);
    // Releases type nothing, while a repeated press types its character again.
    if (!down || !state_) return;
    const std::uint32_t ch = xkb_state_key_get_utf32(state_, code);
    // Only printable Latin-1 passes: 0xE9 does, the euro sign 0x20AC does not. Keys that make no
    // character give 0, and Ctrl+A gives 1, so both stop here too.
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0) || ch > 0xFF) return;
    // An Alt+letter press is a menu key, not typing; AltGr combinations type other characters than the
    // key's own and pass.
    if (alt && unshifted < 0x80 && std::tolower(static_cast<int>(ch)) == std::tolower(static_cast<int>(unshifted)))
        return;
    Event text;
    text.kind = Event::Kind::Text;
    text.ch = static_cast<std::uint8_t>(ch);
    out.push_back(text);
}

}  // namespace win16::backend::wayland
