// The characters keys type, alike in every keyboard driver.
#include "win16/backend/typed_keys.h"

namespace win16::backend {

namespace {

constexpr std::uint32_t LowerAscii(std::uint32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

std::optional<std::uint8_t> TypedLatin1(std::uint32_t code) {
    if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0) || code > 0xFF) return std::nullopt;
    return static_cast<std::uint8_t>(code);
}

bool IsMenuKeyPress(bool alt, std::uint8_t typed, std::uint32_t keySymbol) {
    return alt && keySymbol < 0x80 && LowerAscii(typed) == LowerAscii(keySymbol);
}

}  // namespace win16::backend
