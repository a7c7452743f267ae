// The Win32 backend's screen framebuffer: the tiled surface of backend.h, which holds memory only where
// something is drawn and never moves; the presenter paints from it into the windows. Lives as long as the
// backend.
#pragma once

#include <memory>

#include "win16/backend/backend.h"

namespace win16::backend {

class ScreenMemory {
public:
    static std::unique_ptr<ScreenMemory> Create(int width, int height) {
        return std::unique_ptr<ScreenMemory>(new ScreenMemory(width, height));
    }

    Surface& Screen() { return screen_; }
    const Surface& Screen() const { return screen_; }

private:
    ScreenMemory(int width, int height) : screen_(width, height) {}

    Surface screen_;
};

}  // namespace win16::backend
