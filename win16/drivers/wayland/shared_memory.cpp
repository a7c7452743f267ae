// memfd, mmap and a one-buffer pool.
#include "win16/drivers/wayland/shared_memory.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>

namespace win16::backend::wayland {

SharedMemory MapSharedMemory(const char* name, std::size_t bytes) {
    SharedMemory memory;
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) return memory;
    void* pixels = MAP_FAILED;
    // A new memfd has no length, and touching a mapping past the end of its file raises SIGBUS, so
    // it is sized first.
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
        pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        // close may overwrite errno, which the caller reads to learn why pixels is null.
        const int error = errno;
        close(fd);
        errno = error;
        return memory;
    }
    memory.fd = fd;
    memory.pixels = static_cast<std::uint32_t*>(pixels);
    memory.bytes = bytes;
    return memory;
}

void ReleaseSharedMemory(SharedMemory& memory) {
    if (memory.pixels) munmap(memory.pixels, memory.bytes);
    if (memory.fd >= 0) close(memory.fd);
    // Back to fd -1 and null pixels, so a second release does nothing.
    memory = {};
}

wl_buffer* CreateShmBuffer(wl_shm* shm, const SharedMemory& memory, int width, int height, int stride,
                           std::uint32_t format) {
    // The pool's size is a signed 32-bit number, so bytes must stay below 2 GiB, and stride times
    // height must fit within it.
    wl_shm_pool* pool = wl_shm_create_pool(shm, memory.fd, static_cast<std::int32_t>(memory.bytes));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
    wl_shm_pool_destroy(pool);
    return buffer;
}

}  // namespace win16::backend::wayland
