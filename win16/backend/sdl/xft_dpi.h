// The X resource Xft.dpi, which desktops on X11 set for high-density screens (display_scale.h turns it into a
// scale). Used by the SDL backend's display connection.
#pragma once

#include <optional>
#include <string>

namespace win16::backend {

// Xft.dpi from the resource database of the X server that DISPLAY names (the RESOURCE_MANAGER property that
// desktops set), or nullopt.
std::optional<std::string> ReadXftDpi();

}  // namespace win16::backend
