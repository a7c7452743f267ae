// The one place where the X11 backend's pixels go to the display: the changed rectangles of the screen, to
// each OS window that shows them, at the display's scale, painted through the scaled picture
// (scaled_picture.h) and sent by X11Drawing: black as filled rectangles, the rest from a small buffer, all of
// it in one write a present. A window that needs all of it (new, moved, resized, exposed) gets all of it.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/backend/display_area.h"
#include "win16/drivers/x11/connection.h"
#include "win16/drivers/x11/measurement_report.h"
#include "win16/drivers/x11/os_windows.h"

namespace win16::backend::x11 {

class Presenter {
public:
    Presenter(X11Connection& connection, const OsWindows& windows, const TiledScreen& screen, MeasurementReport& report,
              const DisplayArea& area);

    // Backend::Invalidate and Backend::Present.
    void Invalidate(const Rect& r) { dirty_.Add(r); }
    void Present();
    // The display lost what `w` showed: all of it goes again, now.
    void Redraw(OsWindow& w);

private:
    // Returns the bytes sent.
    std::uint32_t PresentWindow(OsWindow& w, const std::vector<Rect>& screenRects);

    X11Connection& connection_;
    const OsWindows& windows_;
    const TiledScreen& screen_;
    MeasurementReport& report_;
    const DisplayArea& area_;
    DirtyRegion dirty_;
    bool sent_ = false;
    bool presented_ = false;  // something went to the server in this present, black rectangles included
};

}  // namespace win16::backend::x11
