// Our own shared-memory buffers on an SDL window's Wayland surface.
#include "win16/backend/sdl/wayland_presenter.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "win16/backend/sdl/display_connection.h"
#include "win16/backend/uptime_clock.h"

namespace win16::backend {

namespace {

// A window that the compositor does not show (hidden, on no output) is sent no frame callback: after this
// long its frames go without one.
constexpr std::uint32_t kFrameWaitMs = 100;

// The interfaces asked for, at the versions the calls below need: damage in buffer pixels needs 4.
constexpr std::uint32_t kCompositorVersion = 4;

// data: the Globals.
template <class Globals>
void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !g->compositor) {
        g->compositorVersion = std::min(version, kCompositorVersion);
        g->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, g->compositorVersion));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && !g->shm) {
        g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 && !g->subcompositor) {
        g->subcompositor =
            static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

// data: the buffer's busy flag.
void OnRelease(void* data, wl_buffer*) { *static_cast<bool*>(data) = false; }
const wl_buffer_listener kBufferListener = {OnRelease};

// data: where the callback is kept.
void OnFrameDone(void* data, wl_callback* callback, std::uint32_t) {
    wl_callback_destroy(callback);
    *static_cast<wl_callback**>(data) = nullptr;
}
const wl_callback_listener kFrameListener = {OnFrameDone};

}  // namespace

std::unique_ptr<WaylandPresenter> WaylandPresenter::Create(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
    std::unique_ptr<WaylandPresenter> p(new WaylandPresenter(info.info.wl.display, info.info.wl.surface));
    if (!p->Bind()) return nullptr;
    return p;
}

bool WaylandPresenter::Bind() {
    static const wl_registry_listener kRegistryListener = {&OnGlobal<Globals>, &OnGlobalRemove};
    queue_ = wl_display_create_queue(display_);
    if (!queue_) return false;
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    if (!wrapped) return false;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
    registry_ = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    if (!registry_) return false;
    wl_registry_add_listener(registry_, &kRegistryListener, &globals_);
    if (wl_display_roundtrip_queue(display_, queue_) < 0) return false;
    if (!globals_.compositor || !globals_.shm || !globals_.subcompositor) return false;

    surface_ = wl_compositor_create_surface(globals_.compositor);
    subsurface_ = wl_subcompositor_get_subsurface(globals_.subcompositor, surface_, parent_);
    if (!surface_ || !subsurface_) return false;
    wl_subsurface_set_position(subsurface_, 0, 0);
    // Our frames go when we commit them, not when SDL next commits its surface.
    wl_subsurface_set_desync(subsurface_);
    // Pointer events pass through to SDL's surface below, where SDL expects them.
    wl_region* none = wl_compositor_create_region(globals_.compositor);
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
    return true;
}

WaylandPresenter::~WaylandPresenter() {
    for (auto& b : buffers_) DestroyBuffer(b);
    DestroyBuffer(parentBuffer_);
    for (auto& b : retired_) DestroyBuffer(b);
    if (frame_) wl_callback_destroy(frame_);
    if (subsurface_) wl_subsurface_destroy(subsurface_);
    if (surface_) wl_surface_destroy(surface_);
    if (globals_.subcompositor) wl_subcompositor_destroy(globals_.subcompositor);
    if (globals_.shm) wl_shm_destroy(globals_.shm);
    if (globals_.compositor) wl_compositor_destroy(globals_.compositor);
    if (registry_) wl_registry_destroy(registry_);
    if (queue_) {
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
}

void WaylandPresenter::Dispatch() {
    // Whoever reads the connection next reads our events too, into our queue; SDL only reads, never
    // dispatches them. Read what has come without waiting, then handle ours.
    wl_display_flush(display_);
    while (wl_display_prepare_read_queue(display_, queue_) != 0) wl_display_dispatch_queue_pending(display_, queue_);
    pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&ready, 1, 0) > 0) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
    wl_display_dispatch_queue_pending(display_, queue_);
}

// Memory for a window is what the platform cannot go on without.
std::unique_ptr<WaylandPresenter::Buffer> WaylandPresenter::NewBuffer(int width, int height) {
    auto b = std::make_unique<Buffer>();
    b->bytes = static_cast<std::size_t>(width) * height * 4;
    // Shared memory fresh from the kernel: all zero, and not resident until written.
    const int fd = memfd_create("larko-screen", MFD_CLOEXEC);
    void* pixels = MAP_FAILED;
    if (fd >= 0 && ftruncate(fd, static_cast<off_t>(b->bytes)) == 0)
        pixels = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        SDL_SetError("%s", std::strerror(errno));
        PlatformFailure("out of memory for a window");
    }
    b->pixels = static_cast<std::uint32_t*>(pixels);
    wl_shm_pool* pool = wl_shm_create_pool(globals_.shm, fd, static_cast<std::int32_t>(b->bytes));
    // 0x00RRGGBB in memory order is the compositor's XRGB8888.
    b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(b->buffer, &kBufferListener, &b->busy);
    b->zero = ZeroPages(width, height);
    b->missed.SetBounds({0, 0, width, height});
    b->missed.AddAll();
    return b;
}

void WaylandPresenter::DestroyBuffer(std::unique_ptr<Buffer>& b) {
    if (!b) return;
    if (b->buffer) wl_buffer_destroy(b->buffer);
    if (b->pixels) munmap(b->pixels, b->bytes);
    b.reset();
}

void WaylandPresenter::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // The compositor may show the old buffers until the new ones are committed.
    for (auto* b : {&buffers_[0], &buffers_[1], &parentBuffer_}) retired_.push_back(std::move(*b));
    for (auto& b : buffers_) b = NewBuffer(width, height);
    parentBuffer_ = NewBuffer(width, height);
    held_.SetBounds({0, 0, width, height});
    held_.AddAll();
    // SDL's surface takes the window's size from this buffer; the subsurface covers it whole, so the
    // compositor never reads it.
    wl_region* opaque = wl_compositor_create_region(globals_.compositor);
    wl_region_add(opaque, 0, 0, width, height);
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
    wl_surface_attach(parent_, parentBuffer_->buffer, 0, 0);
    wl_surface_damage(parent_, 0, 0, width, height);
    wl_surface_commit(parent_);
}

std::uint32_t WaylandPresenter::Present(std::span<const Rect> changed, int width, int height, const Paint& paint) {
    Dispatch();
    const bool resized = width != width_ || height != height_;
    if (resized) Resize(width, height);
    for (const Rect& r : changed) held_.Add(r);
    if (held_.Empty()) return 0;
    // The compositor has not shown the last frame yet: this one waits, as no one would see it. After a
    // change of size the old buffers must go, and the new one goes at once.
    if (!resized && frame_ && MillisecondsSinceBoot() - frameSentAt_ < kFrameWaitMs) return 0;
    Buffer* b = !buffers_[0]->busy ? buffers_[0].get() : !buffers_[1]->busy ? buffers_[1].get() : nullptr;
    if (!b) return 0;  // both with the compositor

    // The buffer gets what changed since it was last painted, then the compositor is told only of this
    // frame's changes: the rest is as in the buffer it showed last.
    for (const Rect& r : held_.Rects()) b->missed.Add(r);
    for (const Rect& r : b->missed.Rects()) paint(b->pixels, width_, r, &b->zero);
    b->missed.Clear();
    std::uint32_t bytes = 0;
    wl_surface_attach(surface_, b->buffer, 0, 0);
    for (const Rect& r : held_.Rects()) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (globals_.compositorVersion >= 4) {
            wl_surface_damage_buffer(surface_, r.left, r.top, w, h);
        } else {
            wl_surface_damage(surface_, r.left, r.top, w, h);
        }
        bytes += static_cast<std::uint32_t>(w) * h * 4;
        for (auto& other : buffers_)
            if (other.get() != b) other->missed.Add(r);
    }
    if (frame_) wl_callback_destroy(frame_);
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, &frame_);
    frameSentAt_ = MillisecondsSinceBoot();
    wl_surface_commit(surface_);
    b->busy = true;
    wl_display_flush(display_);
    for (auto& old : retired_) DestroyBuffer(old);
    retired_.clear();
    held_.Clear();
    return bytes;
}

}  // namespace win16::backend
