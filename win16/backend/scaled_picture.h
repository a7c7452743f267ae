// The display's picture made from the screen's at a whole-number scale: each screen pixel a scale x scale
// block of display pixels, sharp (nearest neighbour). The one piece that every backend shows its screen
// through, so that a headless screenshot and the real display hold the same pixels. Display pixel (X, Y)
// shows screen pixel (X / scale, Y / scale); display pixels beyond the screen's last whole pixel are black.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win16/backend/backend.h"

namespace win16::backend {

// The display pixels that screen rectangle `r` covers.
inline Rect ToDisplay(const Rect& r, int scale) {
    return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

// Paints display rectangle `display` into `out`, a picture whose top-left pixel is display pixel
// (`outLeft`, `outTop`) and whose rows lie `outPitch` pixels apart. `outAllZero`: `out` is known to be all
// zero (memory fresh from the kernel), and black rows are left unwritten, so that its pages stay untouched.
void PaintScaled(const Surface& screen, int scale, const Rect& display, std::uint32_t* out, int outPitch, int outLeft,
                 int outTop, bool outAllZero = false);

// The whole display picture, `displayWidth` x `displayHeight`, row after row.
std::vector<std::uint32_t> ScaledPicture(const Surface& screen, int scale, int displayWidth, int displayHeight);

// The picture of a display that shows all of `screen` at `scale`, as a PNG file (screenshots). False when
// the file cannot be written.
bool WriteDisplayPng(const std::string& path, const Surface& screen, int scale);

}  // namespace win16::backend
