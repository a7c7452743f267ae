// The Wayland backend's framebuffer memory.
#include "win16/backend/wayland/screen_memory.h"

#include <sys/mman.h>

#include <algorithm>

namespace win16::backend::wayland {

namespace {

// Reserves one mapping for the largest screen, 8192 x 8192 pixels of 4 bytes or 256 MiB, and
// resizes the surface within it, so that no pixel ever moves.
constexpr std::size_t kBytes = static_cast<std::size_t>(ScreenMemory::kMaxSide) * ScreenMemory::kMaxSide * 4;

}  // namespace

std::unique_ptr<ScreenMemory> ScreenMemory::Create(int width, int height) {
    // Reserved, not committed: only the pages drawn on count.
    void* p = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    std::unique_ptr<ScreenMemory> memory(new ScreenMemory(static_cast<std::uint32_t*>(p)));
    memory->Resize(width, height);
    return memory;
}

// The size stays 0 x 0 only until Create calls Resize.
ScreenMemory::ScreenMemory(std::uint32_t* pixels) : pixels_(pixels), screen_{pixels, 0, 0, kMaxSide, NewZeroEpoch()} {}

ScreenMemory::~ScreenMemory() { munmap(pixels_, kBytes); }

void ScreenMemory::Resize(int width, int height) {
    // A width of 0 becomes 1 and 10000 becomes 8192, which keeps the surface inside the mapping.
    screen_.width = std::clamp(width, 1, kMaxSide);
    screen_.height = std::clamp(height, 1, kMaxSide);
}

}  // namespace win16::backend::wayland
