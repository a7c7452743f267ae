// SDL key codes to the platform's virtual-key codes (VK_*). Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "win16/backend/typed_keys.h"

namespace win16::backend {

// Letters, digits and punctuation follow the keyboard layout (the key's symbol); every other key its
// position (the scan code). Never 0.
std::uint16_t VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode);

}  // namespace win16::backend
