// The one place where the SDL backend's pixels go to the display: the changed rectangles of the framebuffer,
// to each OS window that shows them, at the display's scale. A window whose surface is the framebuffer is only
// told which rectangles to show; into any other the presenter paints them first (scaled, and only the part of
// the screen that the window shows). Only changed
// rectangles are painted and sent, except to a window that needs all of it: all painted and sent when new,
// moved or resized; all sent again, as its OS surface still holds it, when exposed.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/backend/scaled_picture.h"
#include "win16/backend/sdl/measurement_report.h"
#include "win16/backend/sdl/monitors.h"
#include "win16/backend/sdl/os_windows.h"
#include "win16/backend/sdl/screen_surface.h"

namespace win16::backend {

class Presenter {
public:
    Presenter(const OsWindows& windows, const ScreenSurface& surface, MeasurementReport& report,
              const DisplayArea& area);

    // Backend::Invalidate and Backend::Present.
    void Invalidate(const Rect& r) { dirty_.Add(r); }
    void Present();
    // The display lost what `w` showed: all of it goes again, now.
    void Redraw(OsWindow& w);

private:
    // Returns the bytes sent.
    std::uint32_t PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects);
    std::uint32_t SendRects(OsWindow& w, const std::vector<SDL_Rect>& rects);
    // Paints rectangle `local` of `w` (in the OS window's pixels) into `pixels`, whose first pixel is the
    // window's pixel (`pixelsLeft`, `pixelsTop`).
    void Paint(const OsWindow& w, const Rect& local, std::uint32_t* pixels, int pitch, int pixelsLeft, int pixelsTop,
               ZeroPages* zero) const;

    const OsWindows& windows_;
    const ScreenSurface& surface_;
    MeasurementReport& report_;
    const DisplayArea& area_;
    DirtyRegion dirty_;
};

}  // namespace win16::backend
