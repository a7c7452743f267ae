// Screen regions as lists of disjoint rectangles: what of a window is visible, what of it needs painting.
// Internal to USER.
#pragma once

#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/dirty_region.h"
#include "win16/types.h"

namespace win16::user {

using backend::Intersect;
using backend::Offset;
using backend::Rect;
using Region = std::vector<Rect>;

Rect ToRect(const RECT& r);
RECT ToRECT(const Rect& r);

// Keeps the parts of `region` inside `r`.
void IntersectRegion(Region& region, const Rect& r);
// Removes `r` from `region`; the pieces stay disjoint.
void SubtractRect(Region& region, const Rect& r);
void SubtractRegion(Region& region, const Region& other);
// Adds `r` without overlapping what is there.
void UnionRect(Region& region, const Rect& r);
void OffsetRegion(Region& region, int dx, int dy);
Rect Bounds(const Region& region);

}  // namespace win16::user
