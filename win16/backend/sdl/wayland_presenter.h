// One OS window's pixels on Wayland, through buffers of our own. SDL 2.26 has only OpenGL for a window's
// surface there, which redraws the whole window each frame; instead the window gets a subsurface of ours,
// over the whole of SDL's surface, with two shared-memory buffers: each frame is painted into a buffer the
// compositor has given back (only what changed since that buffer was last shown), attached, and only the
// changed rectangles are marked damaged. SDL's own surface gets one black buffer that is never drawn on
// (pointer and keyboard events still go to it: the subsurface takes no input), since SDL marks all of its
// surface damaged on every frame it sees. A frame waits while the compositor has not shown the last one, or
// has both buffers. Used by the presenter, one per OS window; the buffer memory stays untouched where the
// window is black.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/backend/scaled_picture.h"

struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

namespace win16::backend {

class WaylandPresenter {
public:
    // Null where `window` is not on Wayland, or the compositor lacks shared memory or subsurfaces; then SDL's
    // window surface serves.
    static std::unique_ptr<WaylandPresenter> Create(SDL_Window* window);
    ~WaylandPresenter();
    WaylandPresenter(const WaylandPresenter&) = delete;
    WaylandPresenter& operator=(const WaylandPresenter&) = delete;

    // Paints rectangle `r` of the window (its own pixels) into `pixels`, the window's whole picture with rows
    // `pitch` pixels apart, keeping `zero`, the record of what of it was never written.
    using Paint = std::function<void(std::uint32_t* pixels, int pitch, const Rect& r, ZeroPages* zero)>;

    // Shows `changed` (the window's own pixels) of a window now `width` x `height` (all of it after a change
    // of size), with what an earlier call held back. Returns the bytes painted for the display; 0 when the
    // frame is held back (then Holding()).
    std::uint32_t Present(std::span<const Rect> changed, int width, int height, const Paint& paint);
    bool Holding() const { return !held_.Empty(); }

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        std::uint32_t* pixels = nullptr;
        std::size_t bytes = 0;
        bool busy = false;  // attached and not yet released by the compositor
        ZeroPages zero;  // what of it was never written
        DirtyRegion missed;  // what changed since it was last painted
    };

    WaylandPresenter(wl_display* display, wl_surface* parent) : display_(display), parent_(parent) {}
    bool Bind();
    // Reads and handles the events for our objects that have come, without waiting.
    void Dispatch();
    // New buffers for a window of the new size, all of it to be painted; the old ones retire.
    void Resize(int width, int height);
    std::unique_ptr<Buffer> NewBuffer(int width, int height);
    void DestroyBuffer(std::unique_ptr<Buffer>& b);

    wl_display* display_;
    wl_surface* parent_;  // SDL's
    wl_event_queue* queue_ = nullptr;  // ours: SDL dispatches its own queue only
    wl_registry* registry_ = nullptr;
    struct Globals {
        wl_compositor* compositor = nullptr;
        std::uint32_t compositorVersion = 0;
        wl_shm* shm = nullptr;
        wl_subcompositor* subcompositor = nullptr;
    } globals_;
    wl_surface* surface_ = nullptr;  // ours, over SDL's
    wl_subsurface* subsurface_ = nullptr;
    wl_callback* frame_ = nullptr;  // the last frame not yet shown
    std::uint32_t frameSentAt_ = 0;
    int width_ = 0, height_ = 0;
    std::unique_ptr<Buffer> buffers_[2];
    std::unique_ptr<Buffer> parentBuffer_;  // black, never drawn on
    std::vector<std::unique_ptr<Buffer>> retired_;  // of the old size, until the new ones are committed
    DirtyRegion held_;
};

}  // namespace win16::backend
