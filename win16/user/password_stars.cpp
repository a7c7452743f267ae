// A password field's stars, dot by dot.
#include "win16/user/password_stars.h"

#include <algorithm>
#include <cstdlib>

#include "win16/user/control_common.h"

namespace win16::dialog {

// Sizes and draws a star on a square grid; an average width of 8 or 7 gives side 7 and advance 9.
int StarSize(const TEXTMETRIC& tm) { return std::max(5, tm.tmAveCharWidth - 1) | 1; }
int StarAdvance(const TEXTMETRIC& tm) { return StarSize(tm) + 2; }

void DrawStar(HDC dc, int cx, int cy, int size, HBRUSH ink) {
    const int c = size / 2;
    auto dot = [&](int x, int y) {
        const RECT px = MakeRect(cx - c + x, cy - c + y, cx - c + x + 1, cy - c + y + 1);
        FillRect(dc, &px, ink);
    };
    for (int r = 0; r < size; ++r) {
        dot(c, r);
        if (r == 0 || r == size - 1) continue;
        // For size 7 the arms run from columns 0 and 6 in row 1 to columns 2 and 4 in the middle
        // row.
        const int offset = std::abs(r - c) + 1;
        dot(c - offset, r);
        dot(c + offset, r);
    }
}

}  // namespace win16::dialog
