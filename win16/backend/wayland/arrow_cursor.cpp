// The classic arrow pointer on a surface of our own.
#include "win16/backend/wayland/arrow_cursor.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>

namespace win16::backend::wayland {

namespace {

// The arrow as the classic platform drew it: a black outline, white inside, the tip at the top-left.
constexpr const char* kArrow[] = {
    "X           ", "XX          ", "XoX         ", "XooX        ", "XoooX       ", "XooooX      ", "XoooooX     ",
    "XooooooX    ", "XoooooooX   ", "XooooooooX  ", "XoooooXXXXX ", "XooXooX     ", "XoX XooX    ", "XX  XooX    ",
    "X    XooX   ", "     XooX   ", "      XooX  ", "      XooX  ", "       XX   ",
};
constexpr int kRows = sizeof kArrow / sizeof kArrow[0];
// The picture is square, a little larger than the arrow, as compositors take cursor pictures.
constexpr int kSide = 24;

}  // namespace

int ArrowSide(int scale) { return kSide * scale; }

void DrawArrow(std::uint32_t* pixels, int scale) {
    const int side = ArrowSide(scale);
    std::memset(pixels, 0, static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; kArrow[y][x]; ++x) {
            const char c = kArrow[y][x];
            if (c == ' ') continue;
            const std::uint32_t pixel = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    pixels[static_cast<std::size_t>(y * scale + dy) * side + x * scale + dx] = pixel;
        }
    }
}

ArrowCursor::ArrowCursor(wl_compositor* compositor, wl_shm* shm, int scale, int bufferScale) {
    const int side = ArrowSide(scale);
    const std::size_t bytes = static_cast<std::size_t>(side) * side * 4;
    const int fd = memfd_create("larko-arrow", MFD_CLOEXEC);
    if (fd < 0) return;
    void* pixels = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
        pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return;
    }
    DrawArrow(static_cast<std::uint32_t*>(pixels), scale);
    munmap(pixels, bytes);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, side, side, side * 4, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    // A buffer scale that does not divide the picture would be a protocol error.
    const int surfaceScale = side % bufferScale == 0 ? bufferScale : 1;
    surface_ = wl_compositor_create_surface(compositor);
    wl_surface_set_buffer_scale(surface_, surfaceScale);
    wl_surface_attach(surface_, buffer_, 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, side, side);
    wl_surface_commit(surface_);
    hotspot_ = 0;
}

ArrowCursor::~ArrowCursor() {
    if (surface_) wl_surface_destroy(surface_);
    if (buffer_) wl_buffer_destroy(buffer_);
}

void ArrowCursor::Apply(wl_pointer* pointer, std::uint32_t serial, bool visible) {
    if (!pointer) return;
    wl_pointer_set_cursor(pointer, serial, visible ? surface_ : nullptr, hotspot_, hotspot_);
}

}  // namespace win16::backend::wayland
