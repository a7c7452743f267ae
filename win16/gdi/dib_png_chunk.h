// The framing that every PNG file shares, for each writer of one (screenshots, icons, the README's
// animations): the signature, and chunks of length, type, data and CRC.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace win16::gdi {

inline constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Appends one chunk to `out`: the data's length (big-endian), the four-letter type, the data, and the CRC of
// type and data.
void AppendPngChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data);

}  // namespace win16::gdi
