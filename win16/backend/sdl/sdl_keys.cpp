// The key map of the SDL backend.
#include "win16/backend/sdl/sdl_keys.h"

#include "win16/user/virtual_keys.h"

namespace win16::backend {

namespace {

// Turns an SDL key into one virtual-key code by two lookups. VirtualKeyFromSdl asks IsPositional
// whether the key lies in the letter, digit or punctuation blocks; if it does, FromSymbol is tried
// first, so that the layout decides. Its 0 means no match, and FromScancode then answers by
// position, as it does at once for the other keys. Nothing is kept between calls.
std::uint16_t FromSymbol(SDL_Keycode sym) {
    // SDL's letter symbols are lower-case ASCII and the virtual-key codes are the capitals: SDLK_c
    // is 2 past SDLK_a and gives 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<std::uint16_t>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<std::uint16_t>('0' + (sym - SDLK_0));
    switch (sym) {
    case SDLK_SEMICOLON:
        return VK_OEM_1;
    case SDLK_EQUALS:
        return VK_OEM_PLUS;
    // Layouts that print + without Shift report this symbol, so both symbols land on one code.
    case SDLK_PLUS:
        return VK_OEM_PLUS;
    case SDLK_COMMA:
        return VK_OEM_COMMA;
    case SDLK_MINUS:
        return VK_OEM_MINUS;
    case SDLK_PERIOD:
        return VK_OEM_PERIOD;
    case SDLK_SLASH:
        return VK_OEM_2;
    case SDLK_BACKQUOTE:
        return VK_OEM_3;
    case SDLK_LEFTBRACKET:
        return VK_OEM_4;
    case SDLK_BACKSLASH:
        return VK_OEM_5;
    case SDLK_RIGHTBRACKET:
        return VK_OEM_6;
    case SDLK_QUOTE:
        return VK_OEM_7;
    default:
        return 0;
    }
}

std::uint16_t FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<std::uint16_t>('A' + (sc - SDL_SCANCODE_A));
    // SDL numbers the digit row 1 to 9 and then 0, so 0 lies outside this run and has its own case
    // below; the keypad is the same.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<std::uint16_t>('1' + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<std::uint16_t>(VK_F1 + (sc - SDL_SCANCODE_F1));
    // SDL's F13 does not follow its F12 directly, though the virtual-key codes run on: F15 gives
    // VK_F12 + 1 + 2.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
        return static_cast<std::uint16_t>(VK_F12 + 1 + (sc - SDL_SCANCODE_F13));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<std::uint16_t>(VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return VK_NUMPAD0;
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_CAPSLOCK:
        return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK:
        return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_PERIOD:
        return VK_DECIMAL;
    case SDL_SCANCODE_CLEAR:
        return VK_CLEAR;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        // Left and right share one code, so the caller cannot tell from it which side was pressed.
        return VK_CONTROL;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return VK_SHIFT;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return VK_MENU;
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
        return VK_LWIN;
    // Letters and punctuation by position, for layouts whose symbols are not Latin.
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH:
        return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    default:
        return kVkNoClassicCode;
    }
}

// Keys whose meaning is their position, whatever the layout prints on them.
bool IsPositional(SDL_Scancode sc) {
    // Letters and digits form one unbroken run of scan codes. Return, Escape, Backspace, Tab and
    // Space sit between 0 and minus, so a single range would wrongly take them in.
    return !(sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_0) && !(sc >= SDL_SCANCODE_MINUS && sc <= SDL_SCANCODE_SLASH);
}

}  // namespace

std::uint16_t VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode) {
    if (!IsPositional(scancode)) {
        // A digit-row key whose symbol is & yields 0 here and falls through, so SDL_SCANCODE_1
        // still gives '1'. A key at SDL_SCANCODE_Q whose symbol is SDLK_a gives 'A'.
        if (const std::uint16_t vk = FromSymbol(sym)) return vk;
    }
    return FromScancode(scancode);
}

}  // namespace win16::backend
