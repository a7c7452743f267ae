// What every keyboard driver decides alike: the code of keys the platform has no code for, which characters
// a key types in the platform's Windows ANSI set (Latin-1), and the Alt+letter press that types nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace win16::backend {

// Keys with no classic virtual-key code (media keys and the like) still count as key presses.
inline constexpr std::uint16_t kVkNoClassicCode = 0xFF;

// The Latin-1 character of Unicode character `code` as typed, or nullopt for what types no text: characters
// beyond Latin-1 (UTF-16 halves of surrogate pairs among them), and the control characters that Return, Tab,
// Backspace, Esc and Ctrl+letters make (those keys act through their key events).
std::optional<std::uint8_t> TypedLatin1(std::uint32_t code);

// Whether the press of the key whose unshifted symbol is `keySymbol` (its character, for the keys of ASCII
// letters), typing `typed` with Alt held, is a menu key rather than typing. OSes type the key's own letter
// then too; AltGr combinations type other characters than the key's own and pass.
bool IsMenuKeyPress(bool alt, std::uint8_t typed, std::uint32_t keySymbol);

}  // namespace win16::backend
