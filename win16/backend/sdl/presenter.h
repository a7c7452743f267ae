// The one place where the SDL backend's pixels go to the display: the changed rectangles of the framebuffer,
// to each OS window that shows them. A window whose surface is the framebuffer is only told which rectangles
// to show; into any other the presenter copies them first. Only changed rectangles go, except to a window
// that needs all of it (new, moved, resized, or exposed).
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/backend/sdl/measurement_report.h"
#include "win16/backend/sdl/os_windows.h"
#include "win16/backend/sdl/screen_surface.h"

namespace win16::backend {

class Presenter {
public:
    Presenter(const OsWindows& windows, const ScreenSurface& surface, MeasurementReport& report, Rect screen);

    // Backend::Invalidate and Backend::Present.
    void Invalidate(const Rect& r) { dirty_.Add(r); }
    void Present();
    // The display lost what `w` showed: all of it goes again, now.
    void Redraw(OsWindow& w);

private:
    // Returns the bytes sent.
    std::uint32_t PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects);
    std::uint32_t SendRects(OsWindow& w, const std::vector<SDL_Rect>& rects);

    const OsWindows& windows_;
    const ScreenSurface& surface_;
    MeasurementReport& report_;
    Rect screen_;
    DirtyRegion dirty_;
};

}  // namespace win16::backend
