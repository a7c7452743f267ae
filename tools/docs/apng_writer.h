// Writing an animation as an animated PNG (APNG): one palette of at most 256 colours for every frame, the
// first frame whole (it is also the picture that a viewer without animation shows), each later one as the
// rectangle that changed since the one before, drawn over it; a frame that changes nothing lengthens the one
// before instead. Loops forever.
#pragma once

#include <string>

#include "tools/docs/animation.h"

namespace docs_pictures {

// false with `error` saying why: more than 256 colours, frames not of the animation's size, a delay longer than
// 65535 ms, or the file could not be written.
bool WriteApng(const std::string& path, const Animation& animation, std::string& error);

}  // namespace docs_pictures
