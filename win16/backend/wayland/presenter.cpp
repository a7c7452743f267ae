// Presenting the Wayland backend's framebuffer on its surfaces.
#include "win16/backend/wayland/presenter.h"

#include "win16/backend/scaled_picture.h"

namespace win16::backend::wayland {

// Paints each window's buffers from the one shared screen: the dirty rectangles, in screen pixels,
// are scaled to display pixels, moved into the window and clipped, and the buffers call back for
// the pixels. Every window must see the rectangles before they are cleared. Windows marked
// needsFull ignore them and repaint whole.
void Presenter::Present() {
    for (auto& w : windows_.All()) PresentWindow(*w, dirty_.Rects());
    dirty_.Clear();
}

void Presenter::ScreenChanged() {
    dirty_.SetBounds(layout_.area.ScreenRect());
    for (auto& w : windows_.All()) w->needsFull = true;
}

void Presenter::FlushHeld() {
    for (auto& w : windows_.All())
        if (w->buffers && w->buffers->Holding()) PresentWindow(*w, {});
}

std::optional<std::uint32_t> Presenter::RetryAt() const {
    std::optional<std::uint32_t> at;
    for (auto& w : windows_.All()) {
        if (!w->buffers) continue;
        const auto retry = w->buffers->RetryAt();
        // The signed difference orders times across the 32-bit wrap: 0xFFFFFFF0 counts as earlier
        // than 0x10, the difference being -32.
        if (retry && (!at || static_cast<std::int32_t>(*retry - *at) < 0)) at = retry;
    }
    return at;
}

void Presenter::PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects) {
    // Nothing is attached before the compositor's first configure.
    if (!w.configured || w.closed || !w.buffers) return;
    const Rect local{0, 0, w.bufferWidth, w.bufferHeight};
    auto toLocal = [&](const Rect& r) {
        return Intersect(
            {r.left - w.display.left, r.top - w.display.top, r.right - w.display.left, r.bottom - w.display.top},
            local);
    };
    std::vector<Rect> changed;
    if (w.needsFull) {
        changed.push_back(local);
    } else {
        for (const Rect& r : screenRects) {
            const Rect c = toLocal(ToDisplay(r, layout_.area.scale));
            if (!c.empty()) changed.push_back(c);
        }
    }
    // Cleared only past the early return, so that a window not yet configured keeps its claim to a
    // full repaint.
    w.needsFull = false;
    bytes_ += w.buffers->Present(
        changed, w.bufferWidth, w.bufferHeight, [&](std::uint32_t* pixels, int pitch, const Rect& r, ZeroPages* zero) {
            // Back from buffer to display coordinates, the reverse of toLocal: in a window at
            // display left 1920, local 10 becomes 1930.
            const Rect display{r.left + w.display.left, r.top + w.display.top, r.right + w.display.left,
                               r.bottom + w.display.top};
            PaintScaled(screen_, layout_.area.scale, display, pixels, pitch, w.display.left, w.display.top, zero);
        });
}

}  // namespace win16::backend::wayland
