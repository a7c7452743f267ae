// Reading an animated PNG back into whole frames, to check the README's animation against what the build
// draws. Reads what apng_writer.cpp writes and any APNG of its kind: 8-bit palette, not interlaced, frames
// kept after they are shown and drawn over the canvas (dispose 0, blend 0). A PNG without animation reads
// as one frame.
#pragma once

#include <optional>
#include <string>

#include "tools/docs/animation.h"

namespace docs_pictures {

// nullopt with `error` saying why when the file is missing, is no PNG, is damaged or is of another kind.
std::optional<Animation> ReadApng(const std::string& path, std::string& error);

}  // namespace docs_pictures
