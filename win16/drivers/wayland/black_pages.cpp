// Finding the pages of a picture that painting left all black.
#include "win16/drivers/wayland/black_pages.h"

#include <algorithm>

namespace win16::backend::wayland {

namespace {

constexpr std::size_t kRun = ZeroPages::kRun;

// A line of cache at a time, so that the compiler reads it in vector words and a page that shows is told at its
// first drawn line.
bool AllBlack(const std::uint32_t* from, const std::uint32_t* to) {
    constexpr std::ptrdiff_t kLine = 16;
    for (; to - from >= kLine; from += kLine) {
        std::uint32_t any = 0;
        for (std::ptrdiff_t i = 0; i < kLine; ++i) any |= from[i];
        if (any) return false;
    }
    std::uint32_t any = 0;
    for (; from < to; ++from) any |= *from;
    return !any;
}

enum class PageLook : std::uint8_t { Unreached, Shows, Black };

// Pixels `first` to `end` of the picture's memory: whether they hold a pixel of `painted`, and if so whether
// all are black. What was painted is looked at first, as most pages it reaches still hold some of the picture.
PageLook Look(const std::uint32_t* pixels, std::size_t first, std::size_t end, int pitch, const Rect& painted) {
    const auto rowOf = [pitch](std::size_t at) { return static_cast<int>(at / static_cast<std::size_t>(pitch)); };
    bool reached = false;
    for (int y = std::max(rowOf(first), painted.top); y <= std::min(rowOf(end - 1), painted.bottom - 1); ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * pitch;
        const std::size_t from = std::max(first, row + painted.left), to = std::min(end, row + painted.right);
        if (from >= to) continue;
        reached = true;
        if (!AllBlack(pixels + from, pixels + to)) return PageLook::Shows;
    }
    if (!reached) return PageLook::Unreached;
    return AllBlack(pixels + first, pixels + end) ? PageLook::Black : PageLook::Shows;
}

}  // namespace

void FindBlackPages(const std::uint32_t* pixels, int pitch, int height, const ZeroPages& zero, const Rect& painted,
                    std::vector<PageRun>& out) {
    if (painted.empty()) return;
    const std::size_t size = static_cast<std::size_t>(pitch) * height;
    const std::size_t firstPage = static_cast<std::size_t>(painted.top) * pitch / kRun;
    const std::size_t endPage = (static_cast<std::size_t>(painted.bottom) * pitch - 1) / kRun + 1;
    // The written pages of the run of black ones being gathered, when `any`: from `first` to `last`. Pages
    // never written lie between them as they are, and end no run.
    std::size_t first = 0, last = 0;
    bool any = false;
    const auto endRun = [&] {
        if (any) out.push_back({first, last - first + 1});
        any = false;
    };
    for (std::size_t page = firstPage; page < endPage; ++page) {
        if (zero.PageZero(page)) continue;
        const std::size_t from = page * kRun, to = std::min(size, from + kRun);
        if (Look(pixels, from, to, pitch, painted) != PageLook::Black) {
            endRun();
            continue;
        }
        if (!any) first = page;
        last = page;
        any = true;
    }
    endRun();
}

}  // namespace win16::backend::wayland
