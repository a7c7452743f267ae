// Presenting the SDL backend's framebuffer in its OS windows.
#include "win16/backend/sdl/presenter.h"

namespace win16::backend {

Presenter::Presenter(const OsWindows& windows, const ScreenSurface& surface, MeasurementReport& report,
                     Rect screen)
    : windows_(windows), surface_(surface), report_(report), screen_(screen), dirty_(screen) {}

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

std::uint32_t Presenter::PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects) {
    int osW = 0, osH = 0;
    SDL_GetWindowSize(w.window, &osW, &osH);
    // What of the window the OS shows, in screen coordinates.
    const Rect shown = Intersect({w.rect.left, w.rect.top, w.rect.left + osW, w.rect.top + osH}, screen_);
    std::vector<SDL_Rect> local;
    auto addLocal = [&](const Rect& r) {
        const Rect c = Intersect(r, shown);
        if (!c.empty())
            local.push_back({c.left - w.rect.left, c.top - w.rect.top, c.right - c.left, c.bottom - c.top});
    };
    if (w.needsFull) {
        addLocal(shown);
    } else {
        for (const Rect& r : screenRects) addLocal(r);
    }
    w.needsFull = false;
    if (local.empty()) return 0;

    if (!w.direct) {
        SDL_Surface* surface = SDL_GetWindowSurface(w.window);
        if (!surface) return 0;
        const Surface& screen = surface_.Screen();
        for (const SDL_Rect& r : local) {
            if (r.x + r.w > surface->w || r.y + r.h > surface->h) continue;
            const std::uint32_t* src =
                screen.pixels + static_cast<std::size_t>(w.rect.top + r.y) * screen.pitch + (w.rect.left + r.x);
            auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(r.y) * surface->pitch +
                        static_cast<std::size_t>(r.x) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, src, screen.pitch * 4, surface->format->format, dst,
                              surface->pitch);
        }
    }
    return SendRects(w, local);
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
