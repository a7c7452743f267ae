// The pages of a picture that went all black where it was just painted, for its owner to give back to the
// kernel: a picture whose rows lie whole pages apart (ZeroPages' runs), so that a page holds one run of one
// row. Consecutive pages in memory (a row's next, or the next row's first) that are all black come as one
// run, never-written ones between them included, so that a band the chase has left goes back in one call
// however many rows it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/backend/scaled_picture.h"

namespace win16::backend::wayland {

// Pages from the picture's start: `count` consecutive ones from `first`.
struct PageRun {
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const PageRun&) const = default;
};

// Appends to `out` the runs of the rows of `painted`, a rectangle just painted into `pixels` (rows `pitch`
// pixels apart, a whole number of ZeroPages runs), that hold only black, each with at least one written
// page. A page that `painted` does not reach counts as black only when `zero` says it was never written: it
// is not read.
void FindBlackPages(const std::uint32_t* pixels, int pitch, const ZeroPages& zero, const Rect& painted,
                    std::vector<PageRun>& out);

}  // namespace win16::backend::wayland
