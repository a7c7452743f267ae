// Accumulation of changed screen rectangles.
#include "win16/backend/dirty_region.h"

#include <algorithm>

namespace win16::backend {

// Keeps the changed rectangles few without sending needless pixels. Add clips a rectangle, lets it
// absorb stored ones, then appends the result; past the limit, Union folds the whole list into
// one.
Rect Union(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

long long Area(const Rect& r) { return r.empty() ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

void DirtyRegion::Add(Rect r) {
    r = Intersect(r, bounds_);
    if (r.empty()) return;
    // Merging may make a rectangle that now overlaps others: repeat until nothing merges.
    bool merged = true;
    while (merged) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            const Rect u = Union(*it, r);
            const bool overlaps = !Intersect(*it, r).empty();
            // Equal areas mean one rectangle contains the other. Otherwise, 10x10 squares 5 apart
            // sideways merge (150 <= 200), but 5 apart both ways stay separate (225 > 200).
            if (Area(u) == Area(*it) || Area(u) == Area(r) || (overlaps && Area(u) <= Area(*it) + Area(r))) {
                r = u;
                // The erase invalidates the iterator, so the scan restarts.
                rects_.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) {
        Rect all;
        for (const Rect& each : rects_) all = Union(all, each);
        rects_.assign(1, all);
    }
}

}  // namespace win16::backend
