// One surface's pixels, through a shared-memory buffer of our own (memfd): each frame is painted into it where
// it changed, it is attached again, and only the changed rectangles are damaged (wl_surface.damage_buffer).
// The buffer is painted while the compositor may still hold it, as an X11 window is painted while the server
// shows it: a compositor that keeps a copy gives it back at once, and one that reads it where it
// lies (Weston, sway) sends no release for a buffer attached again, so a step of the chase wakes the
// program once, not a second time for a release. What such a compositor may read of a frame being painted
// stands only until that frame's commit, whose damage holds every pixel it changed. One frame at a time: a
// frame that comes soon after the last waits while the compositor has not shown that one (its frame
// callback, asked for only then). Memory fresh from the kernel stays untouched where the picture is black
// (ZeroPages), and a page that becomes all black again goes back to the kernel within a second, so that the
// buffer holds only the pages of what shows now (the chase), not of all it ever showed. Rows lie packed
// (stride = width x 4), as some compositors' OpenGL paths show partly damaged buffers with padded rows
// sheared. A new size takes a new buffer; the old one goes once the new one is committed.
// Used by the presenter, one per OS window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/backend/scaled_picture.h"
#include "win16/drivers/wayland/black_pages.h"
#include "win16/drivers/wayland/shared_memory.h"

struct wl_buffer;
struct wl_callback;
struct wl_shm;
struct wl_surface;

namespace win16::backend::wayland {

class SurfaceBuffers {
public:
    SurfaceBuffers(wl_shm* shm, wl_surface* surface) : shm_(shm), surface_(surface) {}
    ~SurfaceBuffers();
    SurfaceBuffers(const SurfaceBuffers&) = delete;
    SurfaceBuffers& operator=(const SurfaceBuffers&) = delete;

    // Paints rectangle `r` of the buffer into `pixels`, the buffer's whole picture with rows `pitch` pixels
    // apart, keeping `zero`, the record of what of it was never written.
    using Paint = std::function<void(std::uint32_t* pixels, int pitch, const Rect& r, ZeroPages* zero)>;

    // Shows `changed` (buffer pixels) of a picture now `width` x `height` (all of it after a change of
    // size), with what an earlier call held back, and commits the surface. Within `kept` the buffer keeps
    // what the compositor showed last: `paint` is asked only for what lies outside it. A frame may be held
    // back instead (then Holding()).
    void Present(std::span<const Rect> changed, int width, int height, const Paint& paint,
                 std::span<const Rect> kept = {});
    bool Holding() const { return !held_.Empty(); }
    // While Holding(): when the held frame may go without its frame callback, for a surface that the
    // compositor does not show (no output) gets none.
    std::optional<std::uint32_t> RetryAt() const;

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        SharedMemory memory;  // its fd kept open, to give pages back
        int pitch = 0;  // pixels from row to row: the width
        ZeroPages zero;  // what of it was never written
        DirtyRegion painted;  // what was painted since its black pages were last given back
        std::int64_t paintedPixels = 0;  // since its black pages were last given back
        std::uint32_t droppedAt = 0;  // when they were
    };

    std::unique_ptr<Buffer> NewBuffer(int width, int height);
    static void DestroyBuffer(std::unique_ptr<Buffer>& b);
    // Gives back to the kernel the pages of what was painted into `b` that are all black, every few paints
    // of it (just painted).
    void DropBlackPages(Buffer& b);
    static void OnFrameDone(void* data, wl_callback* callback, std::uint32_t);

    wl_shm* shm_;
    wl_surface* surface_;
    wl_callback* frame_ = nullptr;  // the last frame not yet shown
    std::uint32_t frameSentAt_ = 0;
    bool committed_ = false;
    std::uint32_t committedAt_ = 0;  // the last commit's time, while committed_
    int width_ = 0, height_ = 0;
    std::unique_ptr<Buffer> buffer_;
    std::vector<std::unique_ptr<Buffer>> retired_;  // of an old size, until the new one is committed
    DirtyRegion held_;
    std::vector<PageRun> runs_;  // DropBlackPages' own, kept from call to call
};

}  // namespace win16::backend::wayland
