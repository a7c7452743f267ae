// The one place where the Wayland backend's pixels go to the compositor: the changed rectangles of the
// framebuffer, to each surface that shows them, at the display's scale, through the surface's buffers
// (surface_buffers.h), which may hold a frame back until the compositor is ready for it. A surface is sent all
// of its picture when new or resized, else only what changed. The screen is read through PaintScaled only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/drivers/wayland/os_windows.h"
#include "win16/drivers/wayland/outputs.h"

namespace win16::backend::wayland {

class Presenter {
public:
    Presenter(const OsWindows& windows, const TiledScreen& screen, const OutputLayout& layout)
        : windows_(windows), screen_(screen), layout_(layout), dirty_(layout.area.ScreenRect()) {}

    // Backend::Invalidate and Backend::Present.
    void Invalidate(const Rect& r) { dirty_.Add(r); }
    void Present();
    // After the screen changed size: every surface is sent whole next.
    void ScreenChanged();
    // Sends what surfaces held back, where they now can, and all of a surface just configured; the wait calls
    // it after each dispatch.
    void FlushHeld();
    // When the wait must wake for a held frame that gets no answer, if any does.
    std::optional<std::uint32_t> RetryAt() const;

private:
    void PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects);

    const OsWindows& windows_;
    const TiledScreen& screen_;
    const OutputLayout& layout_;
    DirtyRegion dirty_;
};

}  // namespace win16::backend::wayland
