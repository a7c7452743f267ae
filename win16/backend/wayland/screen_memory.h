// The Wayland backend's screen framebuffer: memory of its own, fresh zero pages from the kernel, as large as
// the largest screen the platform takes, so that a screen that grows (an output plugged in while the saver
// runs) keeps its memory, its place and its picture. What is never drawn on is never resident. The screen is
// read only through the presenter's PaintScaled.
#pragma once

#include <cstdint>
#include <memory>

#include "win16/backend/backend.h"

namespace win16::backend::wayland {

class ScreenMemory {
public:
    // The largest screen side: coordinates are signed 16-bit, and the memory is only reserved, not used.
    static constexpr int kMaxSide = 8192;

    // Null when the memory cannot be reserved.
    static std::unique_ptr<ScreenMemory> Create(int width, int height);
    ~ScreenMemory();
    ScreenMemory(const ScreenMemory&) = delete;
    ScreenMemory& operator=(const ScreenMemory&) = delete;

    Surface& Screen() { return screen_; }
    const Surface& Screen() const { return screen_; }
    // The screen takes another size, within kMaxSide; the pixels keep their places.
    void Resize(int width, int height);

private:
    explicit ScreenMemory(std::uint32_t* pixels);

    std::uint32_t* pixels_;
    Surface screen_;
};

}  // namespace win16::backend::wayland
