// CPoint: a point of signed 16-bit coordinates, as the mouse handlers receive it.
#pragma once

#include "win16/types.h"

struct CPoint : POINT {
    constexpr CPoint() = default;
    constexpr CPoint(int initX, int initY) : POINT{static_cast<SHORT>(initX), static_cast<SHORT>(initY)} {}
    constexpr CPoint(POINT pt) : POINT(pt) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};
