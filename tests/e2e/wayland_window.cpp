// Another program's window for the end-to-end runs on Wayland desktops that draw no desktop of their own
// (cage shows only its kiosk program): an xdg toplevel filled with one colour, at the size the compositor
// configures (400 x 300 where it leaves the size to the client), so that wherever it shows, its colour counts.
// usage: wayland_window [--fullscreen] [--colour RRGGBB]   (runs until killed; default colour 20A060)
#include "xdg-shell-client-protocol.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The listeners get this as their user data and pass state to one another through it: the registry
// fills in the globals, the toplevel leaves a size, and the surface's configure draws with it.
struct Window {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
    wl_surface* surface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_buffer* buffer = nullptr;
    uint32_t colour = 0xff20a060;
    int width = 400, height = 300;
    // The size last proposed by the compositor, held until the xdg_surface configure that
    // completes the sequence; zero leaves the choice to the client.
    int pending_width = 0, pending_height = 0;
    bool closed = false;
};

// Runs while main waits in its roundtrip. A global that is not announced leaves its pointer null,
// which main tests before going on.
void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* w = static_cast<Window*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        w->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        w->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        w->wm_base = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
}
// Nothing to do, but libwayland aborts on an event whose listener entry is null.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// A client that leaves pings unanswered may be treated as hung.
void OnPing(void*, xdg_wm_base* wm_base, uint32_t serial) { xdg_wm_base_pong(wm_base, serial); }
const xdg_wm_base_listener kWmBaseListener = {OnPing};

// Only notes the size: drawing waits for OnSurfaceConfigure, since the change must be acknowledged
// first.
void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
    auto* w = static_cast<Window*>(data);
    w->pending_width = width;
    w->pending_height = height;
}
void OnToplevelClose(void* data, xdg_toplevel*) { static_cast<Window*>(data)->closed = true; }
const xdg_toplevel_listener kToplevelListener = {OnToplevelConfigure, OnToplevelClose};

// A buffer of the window's size in its colour, attached and committed.
bool Draw(Window* w) {
    // Four bytes a pixel: at 400 x 300 the stride is 1600 and the size 480000 bytes.
    int stride = w->width * 4, size = stride * w->height;
    int fd = memfd_create("wayland-window", MFD_CLOEXEC);
    // A new memfd is empty; touching mapped pages beyond its end would raise SIGBUS.
    if (fd < 0 || ftruncate(fd, size) != 0) return false;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return false;
    for (int i = 0; i < w->width * w->height; ++i) static_cast<uint32_t*>(pixels)[i] = w->colour;
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(w->shm, fd, size);
    if (w->buffer) wl_buffer_destroy(w->buffer);
    w->buffer = wl_shm_pool_create_buffer(pool, 0, w->width, w->height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and libwayland sent a duplicate of the descriptor,
    // so both can go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(w->surface, w->buffer, 0, 0);
    // Without damage the compositor need not repaint from the new buffer.
    wl_surface_damage(w->surface, 0, 0, w->width, w->height);
    wl_surface_commit(w->surface);
    return true;
}

// Acknowledges before Draw commits, so that the commit answers this configure. With 0 x 0 pending
// the current size stays, 400 x 300 at first; 1280 x 720 replaces it and the buffer is made anew.
void OnSurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
    auto* w = static_cast<Window*>(data);
    xdg_surface_ack_configure(surface, serial);
    if (w->pending_width > 0 && w->pending_height > 0) {
        w->width = w->pending_width;
        w->height = w->pending_height;
    }
    if (!Draw(w)) std::exit(1);
}
const xdg_surface_listener kSurfaceListener = {OnSurfaceConfigure};

}  // namespace

int main(int argc, char** argv) {
    Window w;
    bool fullscreen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            fullscreen = true;
        } else if (std::strcmp(argv[i], "--colour") == 0 && i + 1 < argc) {
            // 20A060 becomes 0xff20a060. A --colour without a value after it falls through to the
            // usage message.
            w.colour = 0xff000000 | static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 16));
        } else {
            std::fprintf(stderr, "usage: wayland_window [--fullscreen] [--colour RRGGBB]\n");
            return 2;
        }
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "wayland_window: no Wayland display to connect to\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &w);
    // Blocks until the announced globals have gone through OnGlobal.
    wl_display_roundtrip(display);
    if (!w.compositor || !w.shm || !w.wm_base) {
        std::fprintf(stderr, "wayland_window: the compositor lacks wl_compositor, wl_shm or xdg_wm_base\n");
        return 1;
    }
    xdg_wm_base_add_listener(w.wm_base, &kWmBaseListener, nullptr);
    w.surface = wl_compositor_create_surface(w.compositor);
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(w.wm_base, w.surface);
    xdg_surface_add_listener(surface, &kSurfaceListener, &w);
    w.toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(w.toplevel, &kToplevelListener, &w);
    xdg_toplevel_set_title(w.toplevel, "another program");
    xdg_toplevel_set_app_id(w.toplevel, "larko-e2e-window");
    // Asked before the first commit, so the first configure can already carry the fullscreen size;
    // the null output leaves the screen to the compositor.
    if (fullscreen) xdg_toplevel_set_fullscreen(w.toplevel, nullptr);
    // This commit must carry no buffer: xdg-shell wants one to start the configure sequence, and
    // the first Draw comes from that configure.
    wl_surface_commit(w.surface);
    // Each dispatch sends the queued requests, then waits for events and runs the listeners;
    // OnToplevelClose or a connection error ends the loop.
    while (!w.closed && wl_display_dispatch(display) != -1) {}
    return 0;
}
