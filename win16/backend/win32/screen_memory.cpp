// The Win32 backend's framebuffer memory.
#include "win16/backend/win32/screen_memory.h"

#include <windows.h>

namespace win16::backend {

std::unique_ptr<ScreenMemory> ScreenMemory::Create(int width, int height) {
    // Committed pages are zero and take no memory until first written (calloc would clear heap memory).
    void* pixels =
        VirtualAlloc(nullptr, static_cast<SIZE_T>(width) * height * 4, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!pixels) return nullptr;
    return std::unique_ptr<ScreenMemory>(
        new ScreenMemory({static_cast<std::uint32_t*>(pixels), width, height, width, NewZeroEpoch()}));
}

ScreenMemory::~ScreenMemory() { VirtualFree(screen_.pixels, 0, MEM_RELEASE); }

}  // namespace win16::backend
