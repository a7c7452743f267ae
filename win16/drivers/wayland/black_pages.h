// The pages of a picture that went all black where it was just painted, for its owner to give back to the
// kernel: ZeroPages' pages, kRun consecutive pixels of the picture's memory, whether its rows start pages or
// lie packed. Consecutive pages that are all black come as one run, never-written ones between them
// included, so that a band the chase has left goes back in one call however many rows it has.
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

// Appends to `out` the runs of pages that hold a pixel of `painted`, a rectangle just painted into `pixels`
// (`height` rows `pitch` pixels apart, as `zero` counts them), and hold only black, each with at least one
// written page. A page that holds no pixel of `painted` counts as black only when `zero` says it was never
// written: it is not read.
void FindBlackPages(const std::uint32_t* pixels, int pitch, int height, const ZeroPages& zero, const Rect& painted,
                    std::vector<PageRun>& out);

}  // namespace win16::backend::wayland
