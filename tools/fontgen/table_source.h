// The C++ source of GDI's built-in face table (win16/gdi/font_table.h): constant arrays of the rendered
// faces and the definition of win16::gdi::DialogFaces().
#pragma once

#include <string>
#include <vector>

#include "tools/fontgen/face_render.h"

namespace larko::fontgen {

std::string TableSource(const std::vector<RenderedFace>& faces);

}  // namespace larko::fontgen
