// The SDL backend's framebuffer memory and its moves between memory of its own and an OS window's surface.
#include "win16/backend/sdl/screen_surface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "win16/backend/dirty_region.h"
#include "win16/backend/sdl/display_connection.h"

namespace win16::backend {

namespace {

// Screen-sized memory straight from the kernel: zero-filled and not resident until drawn on (calloc may
// hand out heap memory that it clears, which makes every page resident at once).
std::uint32_t* AllocateScreen(int width, int height) {
    void* p = mmap(nullptr, static_cast<std::size_t>(width) * height * 4, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<std::uint32_t*>(p);
}

void FreeScreen(std::uint32_t* pixels, int width, int height) {
    if (pixels) munmap(pixels, static_cast<std::size_t>(width) * height * 4);
}

// Copies rectangle `r` of the picture (pitches in pixels). Into memory known to be all zero only what is not
// 0 is written, a page's worth at a time.
void CopyPicture(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, const Rect& r,
                 bool dstAllZero) {
    constexpr int kChunk = 1024;  // pixels: one page
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* to = dst + static_cast<std::size_t>(y) * dstPitch;
        const std::uint32_t* from = src + static_cast<std::size_t>(y) * srcPitch;
        for (int x = r.left; x < r.right; x += kChunk) {
            const int n = std::min(kChunk, r.right - x);
            if (dstAllZero) {
                std::uint32_t any = 0;
                for (int i = 0; i < n; ++i) any |= from[x + i];
                if (any == 0) continue;
            }
            std::memcpy(to + x, from + x, static_cast<std::size_t>(n) * 4);
        }
    }
}

}  // namespace

bool FreshSharedMemory(const void* pixels, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(pixels);
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return false;
    bool shared = false;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &from, &to, perms, &pathAt) < 3) continue;
        if (from != start) continue;
        shared = to - from >= bytes && perms[3] == 's' && pathAt > 0 && std::strncmp(line + pathAt, "/SYSV", 5) == 0;
        break;
    }
    std::fclose(maps);
    if (!shared) return false;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(pixels), bytes, resident.data()) != 0) return false;
    return std::none_of(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; });
}

std::unique_ptr<ScreenSurface> ScreenSurface::Create(int width, int height) {
    std::uint32_t* own = AllocateScreen(width, height);
    if (!own) return nullptr;
    return std::unique_ptr<ScreenSurface>(new ScreenSurface(width, height, own));
}

ScreenSurface::ScreenSurface(int width, int height, std::uint32_t* own)
    : width_(width), height_(height), own_(own), screen_{own, width, height, width, NewZeroEpoch()} {}

ScreenSurface::~ScreenSurface() { FreeScreen(own_, width_, height_); }

bool ScreenSurface::Attach(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) PlatformFailure("cannot draw into the full-screen window");
    const bool fits = surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->w == width_ &&
                      surface->h == height_ && surface->pitch % 4 == 0;
    if (!fits) {
        if (!own_) {
            own_ = AllocateScreen(width_, height_);
            if (!own_) PlatformFailure("out of memory for the screen");
            CopyPicture(own_, width_, screen_.pixels, screen_.pitch, All(), true);
            screen_ = {own_, width_, height_, width_, screen_.zeroEpoch};
        }
        return false;
    }
    auto* target = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    if (screen_.pixels != target) {
        CopyPicture(target, pitch, screen_.pixels, screen_.pitch, All(),
                    FreshSharedMemory(target, static_cast<std::size_t>(surface->pitch) * height_));
    }
    FreeScreen(own_, width_, height_);
    own_ = nullptr;
    // Every pixel carried over.
    screen_ = {target, width_, height_, pitch, screen_.zeroEpoch};
    return true;
}

void ScreenSurface::Detach(std::span<const Rect> keep) {
    if (own_) return;
    own_ = AllocateScreen(width_, height_);
    if (!own_) PlatformFailure("out of memory for the screen");
    for (const Rect& k : keep) CopyPicture(own_, width_, screen_.pixels, screen_.pitch, Intersect(k, All()), true);
    // Pixels are carried over or left 0; with nothing kept the memory is all zero again.
    screen_ = {own_, width_, height_, width_, keep.empty() ? NewZeroEpoch() : screen_.zeroEpoch};
}

void ScreenSurface::Resize(int width, int height) {
    if (!own_ || (width == width_ && height == height_)) return;
    std::uint32_t* resized = AllocateScreen(width, height);
    if (!resized) PlatformFailure("out of memory for the screen");
    const Rect shared{0, 0, std::min(width, width_), std::min(height, height_)};
    CopyPicture(resized, width, own_, width_, shared, true);
    FreeScreen(own_, width_, height_);
    own_ = resized;
    width_ = width;
    height_ = height;
    screen_ = {own_, width_, height_, width_, 0};
}

bool ScreenSurface::StillValid(SDL_Window* window) {
    const SDL_Rect none{0, 0, 0, 0};
    return SDL_UpdateWindowSurfaceRects(window, &none, 1) == 0;
}

}  // namespace win16::backend
