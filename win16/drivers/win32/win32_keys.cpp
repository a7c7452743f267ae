// The key map of the Win32 backend.
#include "win16/drivers/win32/win32_keys.h"

namespace win16::backend {

namespace {

// Windows' codes of the two Windows keys.
constexpr unsigned kLeftWindowsKey = 0x5B, kRightWindowsKey = 0x5C;

}  // namespace

std::uint16_t PlatformVirtualKey(unsigned windowsVirtualKey) {
    if (windowsVirtualKey == kRightWindowsKey) return kLeftWindowsKey;
    return static_cast<std::uint16_t>(windowsVirtualKey & 0xFF);
}

}  // namespace win16::backend
