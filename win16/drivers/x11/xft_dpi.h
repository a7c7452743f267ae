// The X resource Xft.dpi, which desktops on X11 set for high-density screens (display_scale.h turns it into a
// scale), read from the text of the resource database (the root window's RESOURCE_MANAGER property).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16::backend::x11 {

// The value of Xft.dpi (or of Xft*dpi, *dpi... as the resource manager matches a loose binding) in the
// resource lines of `database`, the last line that names it counting, or nullopt. Blanks around the name and
// the value are dropped, as xrdb writes and reads them.
std::optional<std::string> XftDpiOf(std::string_view database);

}  // namespace win16::backend::x11
