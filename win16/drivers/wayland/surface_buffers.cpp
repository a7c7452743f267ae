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
// Black pages go back to the kernel every this many paints of a buffer, all that went black meanwhile in one
// look: one system call every few frames, not one a frame, while the pages held for the band behind the cat
// grow only by what a few frames leave, at any delay.
constexpr int kDropEveryPaints = 2;

}  // namespace

void SurfaceBuffers::OnRelease(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }

void SurfaceBuffers::OnFrameDone(void* data, wl_callback* callback, std::uint32_t) {
    wl_callback_destroy(callback);
    static_cast<SurfaceBuffers*>(data)->frame_ = nullptr;
}

SurfaceBuffers::~SurfaceBuffers() {
    for (auto& b : buffers_) DestroyBuffer(b);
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
    static const wl_buffer_listener kBufferListener = {.release = OnRelease};
    wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
    b->zero = ZeroPages(width, height, b->pitch);
    b->missed.SetBounds({0, 0, width, height});
    b->missed.AddAll();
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
    if (++b.paintsSinceDrop < kDropEveryPaints) return;
    b.paintsSinceDrop = 0;
    runs_.clear();
    for (const Rect& r : b.painted.Rects()) FindBlackPages(b.memory.pixels, b.pitch, height_, b.zero, r, runs_);
    b.painted.Clear();
    for (const PageRun& run : runs_) {
        // The compositor holds no buffer that is painted into; a hole reads as zero.
        if (fallocate(b.memory.fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                      static_cast<off_t>(run.first) * kPageBytes, static_cast<off_t>(run.count) * kPageBytes) != 0)
            continue;
        for (std::size_t page = run.first; page < run.first + run.count; ++page) b.zero.PageDropped(page);
    }
}

SurfaceBuffers::Buffer* SurfaceBuffers::FreeBuffer() const {
    for (const auto& b : buffers_)
        if (b && !b->busy) return b.get();
    return nullptr;
}

std::optional<std::uint32_t> SurfaceBuffers::RetryAt() const {
    // With both buffers at the compositor the frame waits for a release, an event that ends the wait itself.
    if (!Holding() || !FreeBuffer()) return std::nullopt;
    if (!frame_) return MillisecondsSinceBoot();
    return frameSentAt_ + kFrameWaitMs;
}

void SurfaceBuffers::CopyRect(const Buffer& from, Buffer& to, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * to.pitch + r.left;
        std::memcpy(to.memory.pixels + at, from.memory.pixels + at, static_cast<std::size_t>(r.right - r.left) * 4);
        to.zero.WrittenRow(y, r.left, r.right);
    }
}

void SurfaceBuffers::Present(std::span<const Rect> changed, int width, int height, const Paint& paint,
                             std::span<const Rect> kept) {
    const bool resized = width != width_ || height != height_;
    if (resized) {
        width_ = width;
        height_ = height;
        // The compositor may show the old buffers until the new ones are committed.
        for (auto& b : buffers_) {
            if (b) retired_.push_back(std::move(b));
            b = NewBuffer(width, height);
        }
        shown_ = nullptr;
        held_.SetBounds({0, 0, width, height});
        held_.AddAll();
    }
    for (const Rect& r : changed) held_.Add(r);
    if (held_.Empty()) return;
    // The compositor has not shown the last frame yet: this one waits, as no one would see it. After a
    // change of size the old buffers must go, and the new one goes at once.
    if (!resized && frame_ && MillisecondsSinceBoot() - frameSentAt_ < kFrameWaitMs) return;
    Buffer* b = FreeBuffer();
    if (!b) return;  // both with the compositor

    // The buffer gets what changed since it was last painted, then the compositor is told only of this
    // frame's changes: the rest is as in the buffer it showed last.
    for (const Rect& r : held_.Rects()) b->missed.Add(r);
    for (const Rect& r : b->missed.Rects()) {
        std::vector<Rect> visible{r};
        for (const Rect& k : kept) {
            std::vector<Rect> rest;
            for (const Rect& v : visible) Subtract(v, k, rest);
            visible.swap(rest);
        }
        for (const Rect& v : visible) paint(b->memory.pixels, b->pitch, v, &b->zero);
        if (shown_ && shown_ != b) {
            for (const Rect& k : kept) {
                const Rect both = Intersect(r, k);
                if (!both.empty()) CopyRect(*shown_, *b, both);
            }
        }
        b->painted.Add(r);
    }
    b->missed.Clear();
    DropBlackPages(*b);
    const std::uint32_t now = MillisecondsSinceBoot();
    wl_surface_attach(surface_, b->buffer, 0, 0);
    for (const Rect& r : held_.Rects()) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        wl_surface_damage_buffer(surface_, r.left, r.top, w, h);
        for (auto& other : buffers_)
            if (other.get() != b) other->missed.Add(r);
    }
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
    b->busy = true;
    shown_ = b;
    for (auto& old : retired_) DestroyBuffer(old);
    retired_.clear();
    held_.Clear();
}

}  // namespace win16::backend::wayland
