// The classic arrow pointer on a surface of our own.
#include "win16/drivers/wayland/arrow_cursor.h"

#include <wayland-client.h>

#include <cstring>

#include "win16/drivers/wayland/shared_memory.h"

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
    SharedMemory memory = MapSharedMemory("larko-arrow", bytes);
    if (!memory.pixels) return;
    DrawArrow(memory.pixels, scale);
    buffer_ = CreateShmBuffer(shm, memory, side, side, side * 4, WL_SHM_FORMAT_ARGB8888);
    ReleaseSharedMemory(memory);
    // A buffer scale that does not divide the picture would be a protocol error.
    const int surfaceScale = side % bufferScale == 0 ? bufferScale : 1;
    surface_ = wl_compositor_create_surface(compositor);
    wl_surface_set_buffer_scale(surface_, surfaceScale);
    wl_surface_attach(surface_, buffer_, 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, side, side);
    wl_surface_commit(surface_);
}

ArrowCursor::~ArrowCursor() {
    if (surface_) wl_surface_destroy(surface_);
    if (buffer_) wl_buffer_destroy(buffer_);
}

void ArrowCursor::Apply(wl_pointer* pointer, std::uint32_t serial, bool visible) {
    if (!pointer) return;
    // The hotspot is the arrow's tip, its top-left pixel.
    wl_pointer_set_cursor(pointer, serial, visible ? surface_ : nullptr, 0, 0);
}

}  // namespace win16::backend::wayland
