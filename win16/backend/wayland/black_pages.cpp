// Finding the pages of a picture that painting left all black.
#include "win16/backend/wayland/black_pages.h"

#include <algorithm>

namespace win16::backend::wayland {

namespace {

constexpr int kRun = ZeroPages::kRun;

bool AllBlack(const std::uint32_t* from, const std::uint32_t* to) {
    std::uint32_t any = 0;
    for (; from < to && !any; ++from) any |= *from;
    return !any;
}

// Whether the written page of row `y` from pixel `x` holds only black; what was painted of it is looked at
// first, as most pages it reaches still hold some of the picture.
bool PageBlack(const std::uint32_t* pixels, int pitch, int x, int y, const Rect& painted) {
    const std::uint32_t* page = pixels + static_cast<std::size_t>(y) * pitch + x;
    const int left = std::max(painted.left, x) - x, right = std::min(painted.right, x + kRun) - x;
    return AllBlack(page + left, page + right) && AllBlack(page, page + left) && AllBlack(page + right, page + kRun);
}

}  // namespace

void FindBlackPages(const std::uint32_t* pixels, int pitch, const ZeroPages& zero, const Rect& painted,
                    std::vector<PageRun>& out) {
    if (painted.empty()) return;
    const int pagesARow = pitch / kRun;
    // The written pages of the run of black ones being gathered, when `any`: from `first` to `last`. Pages
    // never written lie between them as they are, and end no run.
    std::size_t first = 0, last = 0;
    bool any = false;
    const auto endRun = [&] {
        if (any) out.push_back({first, last - first + 1});
        any = false;
    };
    for (int y = painted.top; y < painted.bottom; ++y) {
        for (int x = 0; x < pitch; x += kRun) {
            if (zero.Zero(x, y)) continue;
            const bool reached = x < painted.right && x + kRun > painted.left;
            if (!reached || !PageBlack(pixels, pitch, x, y, painted)) {
                endRun();
                continue;
            }
            const std::size_t page = static_cast<std::size_t>(y) * pagesARow + x / kRun;
            if (!any) first = page;
            last = page;
            any = true;
        }
    }
    endRun();
}

}  // namespace win16::backend::wayland
