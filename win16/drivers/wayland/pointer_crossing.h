// Whether the pointer's entering one of our surfaces is a movement of the mouse. A Wayland client learns where
// the pointer is only when it enters one of its surfaces, so the first entering says where it is and is no
// movement. Nor is an entering into one of our surfaces, just after leaving another of ours, at the very
// surface point it left: the compositor put the new surface where the old one lay (a kiosk compositor stacks
// every full-screen window at its origin, and moves the pointer's focus to the one mapped last) and the mouse
// did not move. Any other entering, at a screen point other than the last known, is one: across from one
// output's surface to the next, the surface points differ.
// Kept by the input, which hands it the pointer's events on our surfaces.
#pragma once

namespace win16::backend::wayland {

class PointerCrossing {
public:
    // The pointer entered one of our surfaces at surface point (x, y), which is screen point (sx, sy): whether
    // the mouse moved, from the screen point last known.
    bool Enter(double x, double y, int sx, int sy) {
        const bool restacked = left_ && x == x_ && y == y_;
        const bool moved = known_ && !restacked && (sx != sx_ || sy != sy_);
        Motion(x, y, sx, sy);
        return moved;
    }
    // It moved to surface point (x, y), screen point (sx, sy), on the surface it is in.
    void Motion(double x, double y, int sx, int sy) {
        x_ = x;
        y_ = y;
        sx_ = sx;
        sy_ = sy;
        known_ = true;
        left_ = false;
    }
    // It left the surface it was in.
    void Leave() { left_ = known_; }

private:
    bool known_ = false;  // it has entered a surface of ours
    bool left_ = false;  // it left one of ours, and has entered none since
    double x_ = 0, y_ = 0;  // the last surface point
    int sx_ = 0, sy_ = 0;  // the last screen point
};

}  // namespace win16::backend::wayland
