// The key and character map of the Win32 backend.
#include "win16/backend/win32/win32_keys.h"

namespace win16::backend {

namespace {

// Windows' codes of the two Windows keys.
constexpr unsigned kLeftWindowsKey = 0x5B, kRightWindowsKey = 0x5C;

}  // namespace

std::uint16_t PlatformVirtualKey(unsigned windowsVirtualKey) {
    if (windowsVirtualKey == kRightWindowsKey) return kLeftWindowsKey;
    return static_cast<std::uint16_t>(windowsVirtualKey & 0xFF);
}

std::optional<std::uint8_t> TypedLatin1(unsigned utf16) {
    if (utf16 < 0x20 || utf16 == 0x7F || (utf16 >= 0x80 && utf16 < 0xA0) || utf16 > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(utf16);
}

}  // namespace win16::backend
