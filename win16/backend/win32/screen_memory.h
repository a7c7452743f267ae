// The Win32 backend's screen framebuffer: memory of its own straight from the system, zero-filled and not in
// use until drawn on, so that a black screen costs nothing (the contract of backend.h). It never moves: the
// presenter copies from it into the windows. Lives as long as the backend.
#pragma once

#include <memory>

#include "win16/backend/backend.h"

namespace win16::backend {

class ScreenMemory {
public:
    // Null when there is no memory for the screen.
    static std::unique_ptr<ScreenMemory> Create(int width, int height);
    ~ScreenMemory();
    ScreenMemory(const ScreenMemory&) = delete;
    ScreenMemory& operator=(const ScreenMemory&) = delete;

    Surface& Screen() { return screen_; }
    const Surface& Screen() const { return screen_; }

private:
    explicit ScreenMemory(const Surface& screen) : screen_(screen) {}

    Surface screen_;
};

}  // namespace win16::backend
