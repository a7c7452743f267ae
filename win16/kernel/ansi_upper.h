// The one fixed ANSI upper-case table (ASCII and Latin-1 letters), for the platform's own name matching.
// AnsiUpper, lstrcmpi and the profile-file name comparison all go through it, so they always agree.
#pragma once

#include <array>
#include <string_view>

namespace win16 {

// a-z to A-Z; 0xE0..0xFE except 0xF7 (the division sign) to 0xC0..0xDE. 0xDF and 0xFF have no
// upper-case form in the character set and stay.
inline constexpr std::array<unsigned char, 256> kAnsiUpperTable = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int upper = c;
        if (c >= 'a' && c <= 'z') upper = c - 'a' + 'A';
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) upper = c - 0x20;
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(upper);
    }
    return table;
}();

constexpr unsigned char AnsiUpperChar(unsigned char c) { return kAnsiUpperTable[c]; }

// Equal ignoring letter case by the table (section and key names).
constexpr bool AnsiEqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiUpperChar(static_cast<unsigned char>(a[i])) != AnsiUpperChar(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace win16
