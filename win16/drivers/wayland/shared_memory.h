// Memory shared with the compositor for wl_shm buffers: a memfd mapped for writing, fresh from the kernel
// (all zero, and not resident until written), and a buffer over it. Used by the surfaces' buffers and by the
// arrow pointer's picture.
#pragma once

#include <cstddef>
#include <cstdint>

struct wl_buffer;
struct wl_shm;

namespace win16::backend::wayland {

struct SharedMemory {
    int fd = -1;  // kept open by the owner that gives pages back (fallocate); else closed once the buffer is made
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
};

// `bytes` of shared memory named `name` (as /proc shows it); pixels null, with errno saying why, when the
// kernel gives none.
SharedMemory MapSharedMemory(const char* name, std::size_t bytes);
// Unmaps and closes what `memory` holds; a buffer made over it keeps the memory for the compositor.
void ReleaseSharedMemory(SharedMemory& memory);
// A buffer over the start of `memory`, through a pool that is destroyed at once (the buffer outlives it).
wl_buffer* CreateShmBuffer(wl_shm* shm, const SharedMemory& memory, int width, int height, int stride,
                           std::uint32_t format);

}  // namespace win16::backend::wayland
