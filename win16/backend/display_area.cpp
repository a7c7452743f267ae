// The layout of the screen over the monitors.
#include "win16/backend/display_area.h"

#include <algorithm>

#include "win16/backend/dirty_region.h"

namespace win16::backend {

namespace {

// Rounds towards minus infinity, as a point left of the display lies in the screen pixel left of 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Rect DisplayArea::PrimaryMonitor() const {
    const Rect& m = monitors.front();
    return Intersect({m.left / scale, m.top / scale, m.right / scale, m.bottom / scale}, ScreenRect());
}

void DisplayArea::ToScreen(int displayX, int displayY, int& sx, int& sy) const {
    sx = FloorDiv(displayX, scale);
    sy = FloorDiv(displayY, scale);
}

DisplayArea LayOut(std::span<const Rect> desktopRects, int scale) {
    Rect bounds;
    for (const Rect& r : desktopRects) bounds = Union(bounds, r);
    DisplayArea area;
    area.x = bounds.left;
    area.y = bounds.top;
    area.displayWidth = bounds.right - bounds.left;
    area.displayHeight = bounds.bottom - bounds.top;
    area.scale = scale;
    area.width = area.displayWidth / scale;
    area.height = area.displayHeight / scale;
    for (const Rect& r : desktopRects) {
        const Rect m = Offset(r, -bounds.left, -bounds.top);
        if (!m.empty() && std::find(area.monitors.begin(), area.monitors.end(), m) == area.monitors.end())
            area.monitors.push_back(m);
    }
    return area;
}

}  // namespace win16::backend
