// Counting where two pictures differ, for the check that the README's pictures are what the build draws.
#pragma once

#include <optional>
#include <string>

#include "tests/support/win16/gdi/png_reader.h"
#include "tools/docs/animation.h"

namespace docs_pictures {

using test_support::Picture;
using test_support::ReadPng;

// How the picture at `expected` (the one kept in docs/) differs from `drawn`: "" when alike, else one line
// ("is 281x194, the build draws 280x194", "differs from what the build draws in 440 pixels", ...).
std::string Difference(const std::optional<Picture>& kept, const std::optional<Picture>& drawn);

// The same for two animations, frame by frame: their sizes, their counts of frames, then the first frame that
// shows otherwise or for another time.
std::string Difference(const std::optional<Animation>& kept, const std::optional<Animation>& drawn);

}  // namespace docs_pictures
