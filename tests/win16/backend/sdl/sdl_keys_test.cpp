// SDL's keys as the platform's virtual-key codes.
#include "win16/backend/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "win16/user/virtual_keys.h"

namespace {

using win16::backend::kVkNoClassicCode;
using win16::backend::VirtualKeyFromSdl;

// SDL gives two codes for a key: the keycode follows the keyboard layout, the scancode the place
// on the keyboard. The cases pin down which of them decides.
TEST(SdlKeys, LettersFollowTheLayoutAndOtherKeysTheirPosition) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        std::uint16_t vk;
        const char* what;
    };
    // In the AZERTY row the two codes disagree and the keycode wins, giving 'Q' for the key at A's
    // place. 0x444 is no Latin letter, so there the scancode decides and gives 'A'. Both Enter
    // keys come out as VK_RETURN, so the code alone does not tell them apart.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A', "a letter"},
        {SDLK_q, SDL_SCANCODE_A, 'Q', "a letter where the layout puts it (AZERTY)"},
        {0x444, SDL_SCANCODE_A, 'A', "a letter of a non-Latin layout, by position"},
        {SDLK_0, SDL_SCANCODE_0, '0', "a digit"},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, VK_OEM_1, "punctuation"},
        {SDLK_F1, SDL_SCANCODE_F1, VK_F1, "F1"},
        {SDLK_F4, SDL_SCANCODE_F4, VK_F4, "F4, which closes a window with Alt"},
        {SDLK_F10, SDL_SCANCODE_F10, VK_F10, "F10, the menu key"},
        {SDLK_F12, SDL_SCANCODE_F12, VK_F12, "F12"},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, "the keypad"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN, "Return"},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN, "the keypad's Enter"},
        {SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU, "AltGr"},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, kVkNoClassicCode, "a media key, a key press all the same"},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.sym, c.scancode), c.vk) << c.what;
}

}  // namespace
