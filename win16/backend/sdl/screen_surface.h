// The SDL backend's screen framebuffer: the tiled surface of backend.h, which stays where it is for the
// backend's life; the presenter paints from it into whatever shows it. Also whether memory that SDL gives is
// fresh zero pages, so that painting into an SDL window surface may leave its black pages untouched.
#pragma once

#include <cstddef>
#include <memory>

#include "win16/backend/backend.h"

namespace win16::backend {

// Whether `pixels` starts a System V shared memory segment of which no page is resident yet: SDL's X11
// window surface with MIT-SHM, a new private segment for each new window or size, which the kernel fills
// with zeros. (SDL's other window surfaces come from malloc and may hold anything.) Painting into such
// memory may leave its black pages unwritten, and so never resident.
bool FreshSharedMemory(const void* pixels, std::size_t bytes);

class ScreenSurface {
public:
    static std::unique_ptr<ScreenSurface> Create(int width, int height) {
        return std::unique_ptr<ScreenSurface>(new ScreenSurface(width, height));
    }

    Surface& Screen() { return screen_; }
    const Surface& Screen() const { return screen_; }

private:
    ScreenSurface(int width, int height) : screen_(width, height) {}

    Surface screen_;
};

}  // namespace win16::backend
