// The desktop's copies of an icon: a PNG with its transparency, enlarged by whole pixels (each icon pixel
// becomes a square block), from the pixels the program itself loads.
#pragma once

#include <string>

namespace larko::art {

// `size` is the side in pixels, a whole multiple of the icon's 32. false with `error` set for an id that
// names no icon, a bad size, a bad grid or a PNG that cannot be written.
bool WriteIconPng(const std::string& gridDir, int iconId, int size, const std::string& pngPath, std::string& error);

}  // namespace larko::art
