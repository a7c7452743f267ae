// A display's picture as a PNG file: the headless screenshots, which the real displays' pixels are compared
// with. Above GDI, since it writes through the image-file code.
#pragma once

#include <string>

#include "win16/backend/tiled_screen.h"

namespace win16::backend {

// The picture of a display that shows all of `screen` at `scale`. False when the file cannot be written.
bool WriteDisplayPng(const std::string& path, const TiledScreen& screen, int scale);

}  // namespace win16::backend
