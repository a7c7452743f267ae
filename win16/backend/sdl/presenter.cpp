// Presenting the SDL backend's framebuffer in its OS windows.
#include "win16/backend/sdl/presenter.h"

#include "win16/backend/scaled_picture.h"

namespace win16::backend {

Presenter::Presenter(const OsWindows& windows, const ScreenSurface& surface, MeasurementReport& report,
                     const DisplayArea& area)
    : windows_(windows), surface_(surface), report_(report), area_(area), dirty_(area.ScreenRect()) {}

void Presenter::Present() {
    std::uint32_t bytes = 0;
    for (auto& w : windows_.All()) bytes += PresentWindow(*w, dirty_.Rects());
    dirty_.Clear();
    report_.Presented(bytes);
}

void Presenter::Redraw(OsWindow& w) {
    w.needsFull = true;
    report_.Redrawn(PresentWindow(w, {}));
}

bool Presenter::HoldsFrames() const {
    for (auto& w : windows_.All())
        if (w->wayland && w->wayland->Holding()) return true;
    return false;
}

void Presenter::FlushHeld() {
    std::uint32_t bytes = 0;
    for (auto& w : windows_.All())
        if (w->wayland && w->wayland->Holding()) bytes += PresentWindow(*w, {});
    report_.Presented(bytes);
}

void Presenter::Paint(const OsWindow& w, const Rect& local, std::uint32_t* pixels, int pitch, int pixelsLeft,
                      int pixelsTop, bool allZero) const {
    const Rect display{local.left + w.display.left, local.top + w.display.top, local.right + w.display.left,
                       local.bottom + w.display.top};
    PaintScaled(surface_.Screen(), area_.scale, display, pixels, pitch, w.display.left + pixelsLeft,
                w.display.top + pixelsTop, allZero);
}

std::uint32_t Presenter::PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects) {
    int osW = 0, osH = 0;
    SDL_GetWindowSize(w.window, &osW, &osH);
    // What of the window the OS shows, in display pixels, and the changed part of it in the window's own.
    const Rect shown =
        Intersect({w.display.left, w.display.top, w.display.left + osW, w.display.top + osH}, area_.DisplayRect());
    std::vector<Rect> local;
    auto addLocal = [&](const Rect& display) {
        const Rect c = Intersect(display, shown);
        if (!c.empty())
            local.push_back({c.left - w.display.left, c.top - w.display.top, c.right - w.display.left,
                             c.bottom - w.display.top});
    };
    if (w.needsFull) {
        addLocal(shown);
    } else {
        for (const Rect& r : screenRects) addLocal(ToDisplay(r, area_.scale));
    }
    w.needsFull = false;
    if (w.wayland) {
        return w.wayland->Present(local, osW, osH, [&](std::uint32_t* pixels, int pitch, const Rect& r, bool allZero) {
            Paint(w, r, pixels, pitch, 0, 0, allZero);
        });
    }
    if (local.empty()) return 0;

    std::vector<SDL_Rect> rects;
    for (const Rect& r : local) rects.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    if (!w.direct) {
        SDL_Surface* surface = SDL_GetWindowSurface(w.window);
        if (!surface) return 0;
        // The first painting into a new surface of fresh zero pages leaves its black pages untouched.
        const bool allZero = surface != w.painted &&
                             FreshSharedMemory(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
        w.painted = surface;
        std::vector<std::uint32_t> converted;
        for (const Rect& r : local) {
            if (r.right > surface->w || r.bottom > surface->h) continue;
            auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(r.top) * surface->pitch +
                        static_cast<std::size_t>(r.left) * surface->format->BytesPerPixel;
            if (surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->pitch % 4 == 0) {
                Paint(w, r, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, 0, 0, allZero);
                continue;
            }
            // Another pixel layout: painted apart, then converted.
            const int width = r.right - r.left, height = r.bottom - r.top;
            converted.resize(static_cast<std::size_t>(width) * height);
            Paint(w, r, converted.data(), width, r.left, r.top, false);
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, converted.data(), width * 4,
                              surface->format->format, dst, surface->pitch);
        }
    }
    return SendRects(w, rects);
}

std::uint32_t Presenter::SendRects(OsWindow& w, const std::vector<SDL_Rect>& rects) {
    if (SDL_UpdateWindowSurfaceRects(w.window, rects.data(), static_cast<int>(rects.size())) != 0) {
        // The surface went stale (the OS resized the window); the size-change event brings it back.
        w.needsFull = true;
        return 0;
    }
    std::uint32_t bytes = 0;
    for (const SDL_Rect& r : rects) bytes += static_cast<std::uint32_t>(r.w) * r.h * 4;
    return bytes;
}

}  // namespace win16::backend
