// The Wayland backend's screen framebuffer: the tiled surface of backend.h, which holds memory only where
// something is drawn, and takes another size when an output comes or goes while the saver runs, its pixels
// keeping their places and its picture. The screen is read only through the presenter's PaintScaled.
#pragma once

#include <memory>

#include "win16/backend/backend.h"

namespace win16::backend::wayland {

class ScreenMemory {
public:
    // The largest screen side: coordinates are signed 16-bit.
    static constexpr int kMaxSide = 8192;

    static std::unique_ptr<ScreenMemory> Create(int width, int height) {
        std::unique_ptr<ScreenMemory> memory(new ScreenMemory());
        memory->Resize(width, height);
        return memory;
    }

    Surface& Screen() { return screen_; }
    const Surface& Screen() const { return screen_; }
    // The screen takes another size, within kMaxSide; the pixels keep their places.
    void Resize(int width, int height);

private:
    ScreenMemory() : screen_(1, 1) {}

    Surface screen_;
};

}  // namespace win16::backend::wayland
