// The changed parts of the screen since the last Present: a short list of rectangles that the presenter of a
// real display (X11, Wayland, Win32) sends as they are. Overlapping neighbours (an erased and a redrawn
// sprite) are merged when that sends no more pixels than sending both would.
#pragma once

#include <algorithm>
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

// The part that `a` and `b` share; an empty rectangle (all zero) when they share none.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return r.empty() ? Rect{} : r;
}
// `r` moved `dx` to the right and `dy` down.
inline Rect Offset(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
Rect Union(const Rect& a, const Rect& b);
long long Area(const Rect& r);

}  // namespace win16::backend
