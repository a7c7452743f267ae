// Shared-memory buffers of our own on a Wayland surface.
#include "win16/drivers/wayland/surface_buffers.h"

#include <fcntl.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "win16/backend/uptime_clock.h"
#include "win16/drivers/wayland/connection.h"

namespace win16::backend::wayland {

namespace {

// What of `r` lies outside `cut`: up to four rectangles, appended to `out`.
void Subtract(const Rect& r, const Rect& cut, std::vector<Rect>& out) {
    const Rect c = Intersect(r, cut);
    if (c.empty()) {
        out.push_back(r);
        return;
    }
    const Rect parts[] = {{r.left, r.top, r.right, c.top},
                          {r.left, c.bottom, r.right, r.bottom},
                          {r.left, c.top, c.left, c.bottom},
                          {c.right, c.top, r.right, c.bottom}};
    for (const Rect& p : parts)
        if (!p.empty()) out.push_back(p);
}

// A surface that the compositor does not show (on no output) is sent no frame callback: after this long its
// frames go without one.
constexpr std::uint32_t kFrameWaitMs = 100;
// Frames that come further apart than this go without a frame callback: the compositor shows each long before
// the next, and its callback would only wake the program once more a frame. Closer ones are paced by it.
constexpr std::uint32_t kPaceBelowMs = 50;
// Black pages go back to the kernel, all that went black meanwhile in one look, once this long has passed
// since the last time, or sooner once this many pixels were painted since: a hole punched in memory that the
// compositor maps too costs the kernel the unmapping in both programs, and the page's fault when the cat comes
// back, so it is paid at most once a second, while the pages held for the band behind the cat grow by at
// most a second's trail or about a megabyte, at any delay.
constexpr std::uint32_t kDropEveryMs = 1000;
constexpr std::int64_t kDropAfterPixels = 256 * ZeroPages::kRun;

}  // namespace

void SurfaceBuffers::OnFrameDone(void* data, wl_callback* callback, std::uint32_t) {
    wl_callback_destroy(callback);
    static_cast<SurfaceBuffers*>(data)->frame_ = nullptr;
}

SurfaceBuffers::~SurfaceBuffers() {
    DestroyBuffer(buffer_);
    for (auto& b : retired_) DestroyBuffer(b);
    if (frame_) wl_callback_destroy(frame_);
}

// Memory for a window is what the platform cannot go on without.
std::unique_ptr<SurfaceBuffers::Buffer> SurfaceBuffers::NewBuffer(int width, int height) {
    auto b = std::make_unique<Buffer>();
    // Rows packed, stride = width x 4: KWin's OpenGL path shears a buffer whose rows are padded once later
    // commits damage only part of it.
    b->pitch = width;
    b->memory = MapSharedMemory("larko-screen", static_cast<std::size_t>(b->pitch) * height * 4);
    if (!b->memory.pixels) WaylandFailure("out of memory for a window", std::strerror(errno));
    // 0x00RRGGBB in memory order is the compositor's XRGB8888, which every compositor takes.
    b->buffer = CreateShmBuffer(shm_, b->memory, width, height, b->pitch * 4, WL_SHM_FORMAT_XRGB8888);
    // Its releases are not listened to: it is painted whether the compositor holds it or not.
    b->zero = ZeroPages(width, height, b->pitch);
    b->painted.SetBounds({0, 0, width, height});
    return b;
}

void SurfaceBuffers::DestroyBuffer(std::unique_ptr<Buffer>& b) {
    if (!b) return;
    if (b->buffer) wl_buffer_destroy(b->buffer);
    ReleaseSharedMemory(b->memory);
    b.reset();
}

void SurfaceBuffers::DropBlackPages(Buffer& b) {
    constexpr int kRun = ZeroPages::kRun;
    constexpr off_t kPageBytes = kRun * 4;
    const std::uint32_t now = MillisecondsSinceBoot();
    if (!Reached(now, b.droppedAt + kDropEveryMs) && b.paintedPixels < kDropAfterPixels) return;
    b.droppedAt = now;
    b.paintedPixels = 0;
    runs_.clear();
    for (const Rect& r : b.painted.Rects()) FindBlackPages(b.memory.pixels, b.pitch, height_, b.zero, r, runs_);
    b.painted.Clear();
    for (const PageRun& run : runs_) {
        // A hole reads as zero, as the black that the compositor shows there already.
        if (fallocate(b.memory.fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                      static_cast<off_t>(run.first) * kPageBytes, static_cast<off_t>(run.count) * kPageBytes) != 0)
            continue;
        for (std::size_t page = run.first; page < run.first + run.count; ++page) b.zero.PageDropped(page);
    }
}

std::optional<std::uint32_t> SurfaceBuffers::RetryAt() const {
    if (!Holding()) return std::nullopt;
    if (!frame_) return MillisecondsSinceBoot();
    return frameSentAt_ + kFrameWaitMs;
}

void SurfaceBuffers::Present(std::span<const Rect> changed, int width, int height, const Paint& paint,
                             std::span<const Rect> kept) {
    const bool resized = width != width_ || height != height_;
    if (resized) {
        width_ = width;
        height_ = height;
        // The compositor may show the old buffer until the new one is committed.
        if (buffer_) retired_.push_back(std::move(buffer_));
        buffer_ = NewBuffer(width, height);
        held_.SetBounds({0, 0, width, height});
        held_.AddAll();
    }
    for (const Rect& r : changed) held_.Add(r);
    if (held_.Empty()) return;
    // The compositor has not shown the last frame yet: this one waits, as no one would see it. After a
    // change of size the old buffer must go, and the new one goes at once.
    if (!resized && frame_ && MillisecondsSinceBoot() - frameSentAt_ < kFrameWaitMs) return;

    Buffer& b = *buffer_;
    for (const Rect& r : held_.Rects()) {
        std::vector<Rect> visible{r};
        for (const Rect& k : kept) {
            std::vector<Rect> rest;
            for (const Rect& v : visible) Subtract(v, k, rest);
            visible.swap(rest);
        }
        for (const Rect& v : visible) paint(b.memory.pixels, b.pitch, v, &b.zero);
        b.painted.Add(r);
        b.paintedPixels += static_cast<std::int64_t>(r.right - r.left) * (r.bottom - r.top);
    }
    DropBlackPages(b);
    const std::uint32_t now = MillisecondsSinceBoot();
    wl_surface_attach(surface_, b.buffer, 0, 0);
    for (const Rect& r : held_.Rects())
        wl_surface_damage_buffer(surface_, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (frame_) wl_callback_destroy(frame_);
    frame_ = nullptr;
    if (committed_ && !Reached(now, committedAt_ + kPaceBelowMs)) {
        frame_ = wl_surface_frame(surface_);
        static const wl_callback_listener kFrameListener = {.done = OnFrameDone};
        wl_callback_add_listener(frame_, &kFrameListener, this);
        frameSentAt_ = now;
    }
    committed_ = true;
    committedAt_ = now;
    wl_surface_commit(surface_);
    for (auto& old : retired_) DestroyBuffer(old);
    retired_.clear();
    held_.Clear();
}

}  // namespace win16::backend::wayland
