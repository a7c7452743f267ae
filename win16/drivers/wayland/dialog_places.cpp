// Finding a free place for a dialog in USER's screen.
#include "win16/drivers/wayland/dialog_places.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win16/backend/dirty_region.h"

namespace win16::backend::wayland {

std::optional<Rect> FreePlace(const Rect& wanted, std::span<const Rect> taken, const Rect& screen) {
    const int width = wanted.right - wanted.left, height = wanted.bottom - wanted.top;
    const auto free = [&](int x, int y) {
        const Rect r{x, y, x + width, y + height};
        if (r.left < screen.left || r.top < screen.top || r.right > screen.right || r.bottom > screen.bottom)
            return false;
        return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return !Intersect(r, t).empty(); });
    };
    if (free(wanted.left, wanted.top)) return wanted;
    // A free place, if any, has each side against a taken rectangle or the screen's edge, or keeps the
    // wanted place's coordinate on that axis.
    std::vector<int> xs{wanted.left, screen.left, screen.right - width};
    std::vector<int> ys{wanted.top, screen.top, screen.bottom - height};
    for (const Rect& t : taken) {
        xs.insert(xs.end(), {t.right, t.left - width});
        ys.insert(ys.end(), {t.bottom, t.top - height});
    }
    std::optional<Rect> best;
    std::int64_t bestDistance = 0;
    for (int x : xs)
        for (int y : ys) {
            if (!free(x, y)) continue;
            const std::int64_t dx = x - wanted.left, dy = y - wanted.top;
            const std::int64_t distance = dx * dx + dy * dy;
            if (best && distance >= bestDistance) continue;
            best = Rect{x, y, x + width, y + height};
            bestDistance = distance;
        }
    return best;
}

}  // namespace win16::backend::wayland
