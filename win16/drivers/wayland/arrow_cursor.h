// The pointer's picture over our surfaces: the classic arrow, drawn by us into a small surface of our own
// (no cursor theme is loaded), at the screen's scale; or none, when USER hides the pointer (the saver's class
// has no cursor). Used by the input on each pointer enter and on each change of visibility.
#pragma once

#include <cstdint>

struct wl_buffer;
struct wl_compositor;
struct wl_pointer;
struct wl_shm;
struct wl_surface;

namespace win16::backend::wayland {

class ArrowCursor {
public:
    // Each pixel of the arrow is `scale` x `scale` buffer pixels, on a surface of buffer scale `bufferScale`.
    ArrowCursor(wl_compositor* compositor, wl_shm* shm, int scale, int bufferScale);
    ~ArrowCursor();
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;

    // Shows the arrow, or no pointer, for the pointer entered with `serial`.
    void Apply(wl_pointer* pointer, std::uint32_t serial, bool visible);

private:
    wl_surface* surface_ = nullptr;
    wl_buffer* buffer_ = nullptr;
};

// The arrow's picture, `side` x `side` pixels at `scale`, premultiplied ARGB, row after row (tests).
int ArrowSide(int scale);
void DrawArrow(std::uint32_t* pixels, int scale);

}  // namespace win16::backend::wayland
