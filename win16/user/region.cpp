// Rectangle-list regions: intersection, subtraction and union that keep the pieces disjoint.
#include "win16/user/region.h"

#include <algorithm>

namespace win16::user {

// Does set arithmetic on lists of rectangles whose right and bottom edges are exclusive.
// SubtractRect is the core: SubtractRegion repeats it, and UnionRect uses that to trim a new
// rectangle before appending it. The results stay disjoint only if the lists passed in already
// are.
Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT ToRECT(const Rect& r) {
    return {static_cast<SHORT>(r.left), static_cast<SHORT>(r.top), static_cast<SHORT>(r.right),
            static_cast<SHORT>(r.bottom)};
}

void IntersectRegion(Region& region, const Rect& r) {
    Region out;
    out.reserve(region.size());
    for (const Rect& piece : region) {
        const Rect i = Intersect(piece, r);
        if (!i.empty()) out.push_back(i);
    }
    region.swap(out);
}

// Cutting (2,3)-(6,7) from (0,0)-(10,10) leaves (0,0)-(10,3), (0,7)-(10,10), (0,3)-(2,7) and
// (6,3)-(10,7). The side pieces span only the cut's rows, so they never overlap the bands.
void SubtractRect(Region& region, const Rect& cut) {
    if (cut.empty()) return;
    Region out;
    out.reserve(region.size() + 4);
    for (const Rect& p : region) {
        const Rect i = Intersect(p, cut);
        if (i.empty()) {
            out.push_back(p);
            continue;
        }
        // Bands above and below the cut, then the pieces left and right of it.
        if (p.top < i.top) out.push_back({p.left, p.top, p.right, i.top});
        if (i.bottom < p.bottom) out.push_back({p.left, i.bottom, p.right, p.bottom});
        if (p.left < i.left) out.push_back({p.left, i.top, i.left, i.bottom});
        if (i.right < p.right) out.push_back({i.right, i.top, p.right, i.bottom});
    }
    region.swap(out);
}

void SubtractRegion(Region& region, const Region& other) {
    for (const Rect& r : other) {
        if (region.empty()) return;
        SubtractRect(region, r);
    }
}

void UnionRect(Region& region, const Rect& r) {
    if (r.empty()) return;
    Region add{r};
    // Only the uncovered part is added: (5,0)-(15,10) joining (0,0)-(10,10) appends
    // (10,0)-(15,10).
    SubtractRegion(add, region);
    region.insert(region.end(), add.begin(), add.end());
}

void OffsetRegion(Region& region, int dx, int dy) {
    for (Rect& r : region) r = Offset(r, dx, dy);
}

Rect Bounds(const Region& region) {
    if (region.empty()) return {};
    // Starts from a real piece, since a zero rectangle would stretch the bounds to the origin.
    Rect b = region.front();
    for (const Rect& r : region) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

}  // namespace win16::user
