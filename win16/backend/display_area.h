// Where the screen that USER sees lies on the OS desktop: the bounding rectangle of every monitor, shown at
// a whole-number scale, and each monitor's part of it. Made by a backend's display connection from the OS's
// monitors (X11's RandR monitors, Wayland's outputs); the OS windows, the presenter and the input read it.
#pragma once

#include <span>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::backend {

// Display pixels are the OS desktop's, counted from the bounding rectangle's top-left; screen pixels are
// USER's: display pixel (X, Y) shows screen pixel (X / scale, Y / scale).
struct DisplayArea {
    int x = 0, y = 0;  // the bounding rectangle's top-left on the desktop
    int displayWidth = 0, displayHeight = 0;
    int scale = 1;
    int width = 0, height = 0;  // the screen: the display's size divided by the scale, rounded down
    std::vector<Rect> monitors;  // display pixels; the primary first, never empty

    Rect ScreenRect() const { return {0, 0, width, height}; }
    Rect DisplayRect() const { return {0, 0, displayWidth, displayHeight}; }
    // The screen pixels that the primary monitor shows.
    Rect PrimaryMonitor() const;
    // Display point (X, Y) as a screen point; points left of or above the display give negative ones.
    void ToScreen(int displayX, int displayY, int& x, int& y) const;
};

// The area of monitors at `desktopRects` (desktop pixels, the primary first; not empty) shown at `scale`.
// A monitor listed twice (outputs that mirror each other) counts once.
DisplayArea LayOut(std::span<const Rect> desktopRects, int scale);

}  // namespace win16::backend
