// The SDL backend's screen framebuffer, and where its memory lives: memory of its own, fresh zero pages from
// the kernel, while no OS window's surface can hold it; the full-screen window's own surface while that one
// can, so that the screen is held once, not twice. Every move keeps the zero-filled surface contract of
// backend.h (Surface::zeroEpoch). Used by the OS windows, which attach and detach it, and read by the
// presenter.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "win16/backend/backend.h"

namespace win16::backend {

// Whether `pixels` starts a System V shared memory segment of which no page is resident yet: SDL's X11
// window surface with MIT-SHM, a new private segment for each new window or size, which the kernel fills
// with zeros. (SDL's other window surfaces come from malloc and may hold anything.) Painting into such
// memory may leave its black pages unwritten, and so never resident.
bool FreshSharedMemory(const void* pixels, std::size_t bytes);

class ScreenSurface {
public:
    // Null when there is no memory for the screen.
    static std::unique_ptr<ScreenSurface> Create(int width, int height);
    ~ScreenSurface();
    ScreenSurface(const ScreenSurface&) = delete;
    ScreenSurface& operator=(const ScreenSurface&) = delete;

    Surface& Screen() { return screen_; }
    const Surface& Screen() const { return screen_; }

    // Makes `window`'s surface the framebuffer when it has the framebuffer's layout, carrying the picture
    // over, and returns true. Otherwise returns false, the framebuffer stays in memory of its own, and the
    // presenter copies from it into the window's surface.
    bool Attach(SDL_Window* window);
    // Before the attached window's surface goes away (the window is destroyed, or the OS made it a new
    // surface): the framebuffer moves back into memory of its own. Only the parts in `keep` are carried over;
    // the rest is left 0. Nothing to do while the framebuffer is in memory of its own already.
    void Detach(std::span<const Rect> keep);
    // The screen took another size (monitors came, went or changed): the framebuffer, in memory of its own
    // (detached), becomes `width` x `height`, the picture of the part both sizes share carried over, the rest
    // 0. What GDI knows of the old memory's zero pages does not carry over (zero epoch 0).
    void Resize(int width, int height);
    // Whether `window`'s surface is still the one SDL gave; a resize by the OS makes a new one.
    static bool StillValid(SDL_Window* window);

private:
    ScreenSurface(int width, int height, std::uint32_t* own);
    Rect All() const { return {0, 0, width_, height_}; }

    int width_, height_;
    std::uint32_t* own_;  // the framebuffer while no OS surface is it; null while one is
    Surface screen_;
};

}  // namespace win16::backend
