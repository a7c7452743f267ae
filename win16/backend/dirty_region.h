// The changed parts of the screen since the last Present: a short list of rectangles that a backend with a
// real display (X11, Win32) hands to it as they are. Overlapping neighbours (an erased and a redrawn sprite) are merged when
// that sends no more pixels than sending both would.
#pragma once

#include <vector>

#include "win16/backend/backend.h"

namespace win16::backend {

class DirtyRegion {
public:
    // Rectangles beyond this count collapse into their bounding box.
    static constexpr std::size_t kMaxRects = 32;

    explicit DirtyRegion(Rect bounds = {}) : bounds_(bounds) {}
    void SetBounds(Rect bounds) { bounds_ = bounds; }

    // Clipped to the bounds; an empty rectangle is ignored.
    void Add(Rect r);
    void AddAll() { Add(bounds_); }
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    const std::vector<Rect>& Rects() const { return rects_; }

private:
    Rect bounds_;
    std::vector<Rect> rects_;
};

Rect Intersect(const Rect& a, const Rect& b);
Rect Union(const Rect& a, const Rect& b);
long long Area(const Rect& r);

}  // namespace win16::backend
