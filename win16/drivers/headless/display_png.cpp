// A display's picture as a PNG file.
#include "win16/drivers/headless/display_png.h"

#include "win16/backend/scaled_picture.h"
#include "win16/gdi/dib.h"

namespace win16::backend {

bool WriteDisplayPng(const std::string& path, const TiledScreen& screen, int scale) {
    const int width = screen.Width() * scale, height = screen.Height() * scale;
    return gdi::WritePngRows(path.c_str(), width, height, [&](int y, std::uint32_t* row) {
        PaintScaled(screen, scale, {0, y, width, y + 1}, row, width, 0, y);
    });
}

}  // namespace win16::backend
