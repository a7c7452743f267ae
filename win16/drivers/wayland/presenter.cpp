// Presenting the Wayland backend's framebuffer on its surfaces.
#include "win16/drivers/wayland/presenter.h"

#include "win16/backend/scaled_picture.h"
#include "win16/backend/uptime_clock.h"

namespace win16::backend::wayland {

void Presenter::Present() {
    for (auto& w : windows_.All()) PresentWindow(*w, dirty_.Rects());
    dirty_.Clear();
}

void Presenter::ScreenChanged() {
    dirty_.SetBounds(layout_.area.ScreenRect());
    for (auto& w : windows_.All()) w->needsFull = true;
}

void Presenter::FlushHeld() {
    // A surface whose first configure came after USER painted its window is sent whole now: a dialog may see
    // no other change, and would stay unmapped.
    for (auto& w : windows_.All())
        if ((w->buffers && w->buffers->Holding()) || (w->configured && w->needsFull)) PresentWindow(*w, {});
}

std::optional<std::uint32_t> Presenter::RetryAt() const {
    std::optional<std::uint32_t> at;
    for (auto& w : windows_.All()) {
        if (!w->buffers) continue;
        const auto retry = w->buffers->RetryAt();
        if (retry && (!at || Before(*retry, *at))) at = retry;
    }
    return at;
}

void Presenter::PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects) {
    // Nothing is attached before the compositor's first configure.
    if (!w.configured || w.closed || !w.buffers) return;
    const Rect local{0, 0, w.bufferWidth, w.bufferHeight};
    auto toLocal = [&](const Rect& r) { return Intersect(Offset(r, -w.display.left, -w.display.top), local); };
    std::vector<Rect> changed;
    if (w.needsFull) {
        changed.push_back(local);
    } else {
        for (const Rect& r : screenRects) {
            const Rect c = toLocal(ToDisplay(r, layout_.area.scale));
            if (!c.empty()) changed.push_back(c);
        }
    }
    // What USER drew of the windows above over this one's part of the framebuffer is not this one's picture:
    // it is left as the buffer has it.
    std::vector<Rect> covers;
    for (const Rect& cover : w.above) {
        const Rect c = toLocal(ToDisplay(cover, layout_.area.scale));
        if (!c.empty()) covers.push_back(c);
    }
    w.needsFull = false;
    w.buffers->Present(
        changed, w.bufferWidth, w.bufferHeight,
        [&](std::uint32_t* pixels, int pitch, const Rect& r, ZeroPages* zero) {
            const Rect display = Offset(r, w.display.left, w.display.top);
            PaintScaled(screen_, layout_.area.scale, display, pixels, pitch, w.display.left, w.display.top, zero);
        },
        covers);
}

}  // namespace win16::backend::wayland
