// The keyboard of the XKB backends: keysyms to virtual-key codes, key presses to events.
#include "win16/drivers/xkb/keyboard.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <optional>
#include <string>
#include <utility>

#include "win16/backend/latin1.h"
#include "win16/backend/typed_keys.h"

#include "win16/backend/virtual_keys.h"

namespace win16::backend::xkb {

namespace {

// Keysyms with a classic virtual-key code of their own. Letters come in either case.
constexpr struct {
    std::uint32_t sym;
    std::uint16_t vk;
} kNamedKeys[] = {
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},
    {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_Meta_L, VK_MENU},
    {XKB_KEY_Meta_R, VK_MENU},
    {XKB_KEY_Super_L, VK_LWIN},
    {XKB_KEY_Super_R, VK_LWIN},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_Scroll_Lock, VK_SCROLL},
    {XKB_KEY_Print, VK_SNAPSHOT},
    {XKB_KEY_Pause, VK_PAUSE},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Clear, VK_CLEAR},
    {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_KP_End, VK_END},
    {XKB_KEY_KP_Prior, VK_PRIOR},
    {XKB_KEY_KP_Next, VK_NEXT},
    {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_KP_Right, VK_RIGHT},
    {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_KP_Begin, VK_CLEAR},
    {XKB_KEY_KP_Divide, VK_DIVIDE},
    {XKB_KEY_KP_Multiply, VK_MULTIPLY},
    {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Add, VK_ADD},
    {XKB_KEY_KP_Decimal, VK_DECIMAL},
    {XKB_KEY_semicolon, VK_OEM_1},
    {XKB_KEY_equal, VK_OEM_PLUS},
    {XKB_KEY_plus, VK_OEM_PLUS},
    {XKB_KEY_comma, VK_OEM_COMMA},
    {XKB_KEY_minus, VK_OEM_MINUS},
    {XKB_KEY_period, VK_OEM_PERIOD},
    {XKB_KEY_slash, VK_OEM_2},
    {XKB_KEY_grave, VK_OEM_3},
    {XKB_KEY_bracketleft, VK_OEM_4},
    {XKB_KEY_backslash, VK_OEM_5},
    {XKB_KEY_bracketright, VK_OEM_6},
    {XKB_KEY_apostrophe, VK_OEM_7},
};

std::uint16_t FromKeysym(std::uint32_t sym) {
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return static_cast<std::uint16_t>('A' + (sym - XKB_KEY_a));
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return static_cast<std::uint16_t>(sym);
    if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return static_cast<std::uint16_t>(sym);
    if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9)
        return static_cast<std::uint16_t>(VK_NUMPAD0 + (sym - XKB_KEY_KP_0));
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24) return static_cast<std::uint16_t>(VK_F1 + (sym - XKB_KEY_F1));
    for (const auto& k : kNamedKeys)
        if (k.sym == sym) return k.vk;
    return 0;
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

// The digit and punctuation keys by position, as on a US keyboard.
constexpr struct {
    std::uint32_t key;
    std::uint16_t vk;
} kSymbolKeys[] = {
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
    {KEY_MINUS, VK_OEM_MINUS},
    {KEY_EQUAL, VK_OEM_PLUS},
    {KEY_LEFTBRACE, VK_OEM_4},
    {KEY_RIGHTBRACE, VK_OEM_6},
    {KEY_SEMICOLON, VK_OEM_1},
    {KEY_APOSTROPHE, VK_OEM_7},
    {KEY_GRAVE, VK_OEM_3},
    {KEY_BACKSLASH, VK_OEM_5},
    {KEY_COMMA, VK_OEM_COMMA},
    {KEY_DOT, VK_OEM_PERIOD},
    {KEY_SLASH, VK_OEM_2},
};

// A letter, digit or punctuation key (evdev code) by its place on the keyboard; 0 for any other key.
std::uint16_t FromPosition(std::uint32_t key) {
    for (const auto& k : kLetterKeys)
        if (k.key == key) return static_cast<std::uint16_t>(k.letter);
    for (const auto& k : kSymbolKeys)
        if (k.key == key) return k.vk;
    return 0;
}

}  // namespace

std::uint16_t VirtualKeyOf(std::uint32_t code, std::uint32_t effective, std::uint32_t unshifted) {
    // The keypad as Num Lock makes it (digits or moves); every other key as its first level names it.
    const bool keypad = effective >= XKB_KEY_KP_Space && effective <= XKB_KEY_KP_9;
    if (const std::uint16_t vk = FromKeysym(keypad ? effective : unshifted)) return vk;
    if (const std::uint16_t vk = FromKeysym(effective)) return vk;
    if (code >= KeycodeOfEvdev(0))
        if (const std::uint16_t vk = FromPosition(code - KeycodeOfEvdev(0))) return vk;
    return kVkNoClassicCode;
}

Keyboard::Keyboard() : Keyboard(Compose::OfLocale(Compose::EnvironmentLocale())) {}

Keyboard::Keyboard(Compose compose) : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)), compose_(std::move(compose)) {}

Keyboard::~Keyboard() {
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (context_) xkb_context_unref(context_);
}

bool Keyboard::SetKeymap(std::string_view text) {
    if (!context_) return false;
    // The compositor's text may end with its terminating zero.
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return false;
    xkb_state* state = xkb_state_new(keymap);
    if (!state) {
        xkb_keymap_unref(keymap);
        return false;
    }
    Adopt(keymap, state);
    return true;
}

bool Keyboard::SetKeymap(xkb_keymap* keymap, xkb_state* state) {
    if (!keymap || !state) {
        if (keymap) xkb_keymap_unref(keymap);
        if (state) xkb_state_unref(state);
        return false;
    }
    Adopt(keymap, state);
    return true;
}

void Keyboard::Adopt(xkb_keymap* keymap, xkb_state* state) {
    // A sequence begun goes on: it is of keysyms, whichever keymap made them (the compositor sends the keymap
    // of each keyboard as it types, and a virtual keyboard's for each text).
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
}

void Keyboard::SetModifiers(const Modifiers& m) {
    if (state_)
        xkb_state_update_mask(state_, m.depressed, m.latched, m.locked, m.depressedLayout, m.latchedLayout,
                              m.lockedLayout);
}

void Keyboard::Leave() {
    if (!state_) return;
    // A fresh state holds no key down; the modifiers and layout carry over.
    xkb_state* fresh = xkb_state_new(keymap_);
    if (!fresh) return;
    const auto mods = [this](xkb_state_component c) { return xkb_state_serialize_mods(state_, c); };
    const auto layout = [this](xkb_state_component c) { return xkb_state_serialize_layout(state_, c); };
    xkb_state_update_mask(fresh, mods(XKB_STATE_MODS_DEPRESSED), mods(XKB_STATE_MODS_LATCHED),
                          mods(XKB_STATE_MODS_LOCKED), layout(XKB_STATE_LAYOUT_DEPRESSED),
                          layout(XKB_STATE_LAYOUT_LATCHED), layout(XKB_STATE_LAYOUT_LOCKED));
    xkb_state_unref(state_);
    state_ = fresh;
}

void Keyboard::Hold(std::uint32_t code) {
    if (state_) xkb_state_update_key(state_, code, XKB_KEY_DOWN);
}

bool Keyboard::Repeats(std::uint32_t code) const { return keymap_ && xkb_keymap_key_repeats(keymap_, code); }

std::uint32_t Keyboard::CharacterWithoutCapsLock(std::uint32_t code) {
    const xkb_mod_index_t lock = xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_CAPS);
    if (lock == XKB_MOD_INVALID || !xkb_state_mod_index_is_active(state_, lock, XKB_STATE_MODS_LOCKED)) return 0;
    const auto part = [this](xkb_state_component c) { return xkb_state_serialize_mods(state_, c); };
    const auto layout = [this](xkb_state_component c) { return xkb_state_serialize_layout(state_, c); };
    const xkb_mod_mask_t depressed = part(XKB_STATE_MODS_DEPRESSED), latched = part(XKB_STATE_MODS_LATCHED),
                         locked = part(XKB_STATE_MODS_LOCKED);
    const xkb_layout_index_t depressedLayout = layout(XKB_STATE_LAYOUT_DEPRESSED),
                             latchedLayout = layout(XKB_STATE_LAYOUT_LATCHED),
                             lockedLayout = layout(XKB_STATE_LAYOUT_LOCKED);
    xkb_state_update_mask(state_, depressed, latched, locked & ~(1u << lock), depressedLayout, latchedLayout,
                          lockedLayout);
    const std::uint32_t ch = xkb_state_key_get_utf32(state_, code);
    xkb_state_update_mask(state_, depressed, latched, locked, depressedLayout, latchedLayout, lockedLayout);
    return ch;
}

void Keyboard::Key(std::uint32_t code, bool down, bool repeat, int x, int y, std::deque<Event>& out) {
    std::uint32_t unshifted = XKB_KEY_NoSymbol, effective = XKB_KEY_NoSymbol, ch = 0;
    if (state_) {
        const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
        const xkb_keysym_t* syms = nullptr;
        if (layout != XKB_LAYOUT_INVALID && xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &syms) > 0)
            unshifted = syms[0];
        // What the key types, in the state before it: a modifier acts on the keys after it.
        effective = xkb_state_key_get_one_sym(state_, code);
        if (down) ch = xkb_state_key_get_utf32(state_, code);
        // Caps Lock capitalises beyond Latin-1 (the German sharp s): the key types as without it, as on the
        // classic platform, where it has no capital.
        if (down && !TypedLatin1(ch))
            if (const std::uint32_t without = CharacterWithoutCapsLock(code); TypedLatin1(without)) ch = without;
        // The server sends the modifiers only after the key: follow the key at once, so that a released Shift
        // is up in the key's event and for a click right after it. The server's modifiers confirm it.
        if (!repeat) xkb_state_update_key(state_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    }
    const auto active = [this](const char* name) {
        return state_ && xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    const bool alt = active(XKB_MOD_NAME_ALT);
    out.push_back({.kind = down ? Event::Kind::KeyDown : Event::Kind::KeyUp,
                   .x = x,
                   .y = y,
                   .vk = VirtualKeyOf(code, effective, unshifted),
                   .repeat = repeat,
                   .shift = active(XKB_MOD_NAME_SHIFT),
                   .ctrl = active(XKB_MOD_NAME_CTRL),
                   .alt = alt});
    if (!down || !state_) return;
    std::string composed;
    switch (compose_.Feed(effective, composed)) {
    case Compose::Step::Pending:
    case Compose::Step::Dropped:
        return;
    case Compose::Step::Composed:
        for (const char c : Utf8ToLatin1(composed))
            if (const auto typed = TypedLatin1(static_cast<std::uint8_t>(c)))
                out.push_back({.kind = Event::Kind::Text, .ch = *typed});
        return;
    case Compose::Step::Pass:
        break;
    }
    const std::optional<std::uint8_t> typed = TypedLatin1(ch);
    if (typed && !IsMenuKeyPress(alt, *typed, unshifted)) out.push_back({.kind = Event::Kind::Text, .ch = *typed});
}

}  // namespace win16::backend::xkb
