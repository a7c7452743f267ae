// The Win32 backend's key and character map: Windows' virtual-key codes as the platform's, and typed
// characters (UTF-16, as the windows of a Unicode window class receive them) in the platform's Windows ANSI
// set, Latin-1.
#pragma once

#include <cstdint>
#include <optional>

namespace win16::backend {

// The platform's codes are Windows' own for every key it names; the right Windows key counts as the left, as
// in the SDL backend.
std::uint16_t PlatformVirtualKey(unsigned windowsVirtualKey);

// The Latin-1 character of a WM_CHAR, or nullopt for what types no text: characters beyond Latin-1, halves of
// surrogate pairs, and the control characters that Return, Tab, Backspace, Esc and Ctrl+letters make (those
// keys act through their key events).
std::optional<std::uint8_t> TypedLatin1(unsigned utf16);

}  // namespace win16::backend
