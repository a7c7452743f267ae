// Reading Xft.dpi from the X server.
#include "win16/backend/sdl/xft_dpi.h"

#include <X11/Xlib.h>

namespace win16::backend {

std::optional<std::string> ReadXftDpi() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::optional<std::string> dpi;
    if (const char* value = XGetDefault(display, "Xft", "dpi")) dpi = value;
    XCloseDisplay(display);
    return dpi;
}

}  // namespace win16::backend
