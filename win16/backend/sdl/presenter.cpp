// Presenting the SDL backend's framebuffer in its OS windows.
#include "win16/backend/sdl/presenter.h"

#include "win16/backend/scaled_picture.h"

namespace win16::backend {

// Clips the changed screen rectangles to each OS window and sends them by one of two routes: the
// window's X11 sender where it has one, else SDL's window surface. Present offers the collected
// rectangles to all windows, while Redraw sends one window whole. Both go through PresentWindow,
// which uses up the window's needsFull and repaint flags; SendRects sets them again when SDL
// refuses the update. The dirty region starts as the whole screen, so the first Present covers
// everything.
Presenter::Presenter(const OsWindows& windows, const ScreenSurface& surface, MeasurementReport& report,
                     const DisplayArea& area)
    : windows_(windows), surface_(surface), report_(report), area_(area), dirty_(area.ScreenRect()) {}

void Presenter::Present() {
    std::uint32_t bytes = 0;
    for (auto& w : windows_.All()) bytes += PresentWindow(*w, dirty_.Rects());
    // Cleared only after the loop, since each window clips the same rectangles to its own part.
    dirty_.Clear();
    Flush();
    report_.Presented(bytes);
}

// The empty list means nothing newly changed: the surface route sends its old pixels again without
// painting, unless repaint is set, while X11 paints from the framebuffer. Pending dirty rectangles
// stay for the next Present.
void Presenter::Redraw(OsWindow& w) {
    w.needsFull = true;
    report_.Redrawn(PresentWindow(w, {}));
    Flush();
}

void Presenter::Flush() {
    // The windows share one connection to the server.
    for (auto& w : windows_.All()) {
        if (w->x11) {
            w->x11->Flush();
            return;
        }
    }
}

void Presenter::Paint(const OsWindow& w, const Rect& local, std::uint32_t* pixels, int pitch, int pixelsLeft,
                      int pixelsTop, ZeroPages* zero) const {
    const Rect display{local.left + w.display.left, local.top + w.display.top, local.right + w.display.left,
                       local.bottom + w.display.top};
    PaintScaled(surface_.Screen(), area_.scale, display, pixels, pitch, w.display.left + pixelsLeft,
                w.display.top + pixelsTop, zero);
}

std::uint32_t Presenter::PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects) {
    int osW = 0, osH = 0;
    SDL_GetWindowSize(w.window, &osW, &osH);
    // What of the window the OS shows, in display pixels; what changed of it, and what goes to the display,
    // in the window's own.
    const Rect shown =
        Intersect({w.display.left, w.display.top, w.display.left + osW, w.display.top + osH}, area_.DisplayRect());
    // A window at display x 800, 640 wide, on a display ending at 1024, shows 800 to 1024, which
    // becomes 0 to 224 here.
    auto toLocal = [&](const Rect& r) {
        return Rect{r.left - w.display.left, r.top - w.display.top, r.right - w.display.left, r.bottom - w.display.top};
    };
    std::vector<Rect> changed;
    if (w.repaint) {
        if (!shown.empty()) changed.push_back(toLocal(shown));
    } else {
        for (const Rect& r : screenRects) {
            const Rect c = Intersect(ToDisplay(r, area_.scale), shown);
            if (!c.empty()) changed.push_back(toLocal(c));
        }
    }
    // needsFull alone widens what is sent, not what is painted; repaint widens both, as `sent`
    // then equals `changed`.
    const std::vector<Rect> sent = w.needsFull && !shown.empty() ? std::vector<Rect>{toLocal(shown)} : changed;
    // Reset before sending, because SendRects may set both again for the next present.
    w.needsFull = w.repaint = false;
    if (sent.empty()) return 0;
    if (w.x11) {
        // The server keeps no picture of ours that would need only telling: what is sent is painted afresh.
        std::uint32_t bytes = 0;
        for (const Rect& r : sent) {
            const Rect display{r.left + w.display.left, r.top + w.display.top, r.right + w.display.left,
                               r.bottom + w.display.top};
            bytes += w.x11->Send(surface_.Screen(), area_.scale, display, w.display.left, w.display.top);
        }
        return bytes;
    }

    return PresentThroughSurface(w, changed, sent);
}

std::uint32_t Presenter::PresentThroughSurface(OsWindow& w, const std::vector<Rect>& changed,
                                               const std::vector<Rect>& sent) {
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) return 0;
    // A new surface of fresh zero pages keeps its black pages untouched.
    if (surface != w.painted) {
        const auto bytes = static_cast<std::size_t>(surface->pitch) * surface->h;
        // The zero-page record belongs to one surface's memory, so it starts over when SDL hands
        // out another.
        w.zero = FreshSharedMemory(surface->pixels, bytes) ? ZeroPages(surface->w, surface->h) : ZeroPages();
        w.painted = surface;
    }
    std::vector<std::uint32_t> converted;
    for (const Rect& r : changed) {
        // The surface can be smaller than the window size measured earlier; painting such a
        // rectangle would write outside its pixels.
        if (r.right > surface->w || r.bottom > surface->h) continue;
        // Paint takes its pitch in 32-bit pixels, so the byte pitch must divide by 4.
        if (surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->pitch % 4 == 0) {
            Paint(w, r, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, 0, 0, &w.zero);
            continue;
        }
        // Another pixel layout: painted apart, then converted.
        const int width = r.right - r.left, height = r.bottom - r.top;
        converted.resize(static_cast<std::size_t>(width) * height);
        // With the origin at the rectangle's corner, its first pixel lands at converted[0], and
        // rows are packed `width` apart.
        Paint(w, r, converted.data(), width, r.left, r.top, nullptr);
        // At pitch 2560 and 2 bytes a pixel, left 10 and top 2 give offset 2 * 2560 + 10 * 2 =
        // 5140.
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(r.top) * surface->pitch +
                    static_cast<std::size_t>(r.left) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, converted.data(), width * 4, surface->format->format,
                          dst, surface->pitch);
    }
    std::vector<SDL_Rect> rects;
    for (const Rect& r : sent) rects.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    return SendRects(w, rects);
}

std::uint32_t Presenter::SendRects(OsWindow& w, const std::vector<SDL_Rect>& rects) {
    if (SDL_UpdateWindowSurfaceRects(w.window, rects.data(), static_cast<int>(rects.size())) != 0) {
        // The surface went stale (the OS resized the window); the size-change event brings it back.
        w.needsFull = w.repaint = true;
        return 0;
    }
    std::uint32_t bytes = 0;
    // Counted at 4 bytes a pixel whatever the surface's format: 100 by 50 adds 20000.
    for (const SDL_Rect& r : rects) bytes += static_cast<std::uint32_t>(r.w) * r.h * 4;
    return bytes;
}

}  // namespace win16::backend
