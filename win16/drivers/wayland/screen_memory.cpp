// The Wayland backend's framebuffer and its size.
#include "win16/drivers/wayland/screen_memory.h"

#include <algorithm>

namespace win16::backend::wayland {

void ScreenMemory::Resize(int width, int height) {
    screen_.Resize(std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide));
}

}  // namespace win16::backend::wayland
