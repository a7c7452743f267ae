// The Win32 backend's key map: Windows' virtual-key codes as the platform's. Typed characters (UTF-16, as
// the windows of a Unicode window class receive them) go through TypedLatin1 (typed_keys.h).
#pragma once

#include <cstdint>

namespace win16::backend {

// The platform's codes are Windows' own for every key it names; the right Windows key counts as the left, as
// in the X11 backend.
std::uint16_t PlatformVirtualKey(unsigned windowsVirtualKey);

}  // namespace win16::backend
