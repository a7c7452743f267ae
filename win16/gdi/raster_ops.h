// The ternary raster operations: destination, source and pattern combined bit by bit, with the named
// operations as their own functions so that the hot ones (SRCINVERT for the sprites) compile to plain loops.
// Internal to win16/gdi: used by BitBlt and PatBlt.
#pragma once

#include <cstdint>

#include "win16/gdi/gdi.h"

namespace win16::gdi {

constexpr bool RopUsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }
constexpr bool RopUsesPattern(DWORD rop) { return (((rop >> 4) ^ rop) & 0x0F0000) != 0; }

// Any of the 256 operations, from its truth table (the rop's third byte, indexed by P S D bits).
struct GenericRop {
    std::uint8_t table;
    std::uint32_t operator()(std::uint32_t d, std::uint32_t s, std::uint32_t p) const {
        std::uint32_t result = 0;
        for (int i = 0; i < 8; ++i) {
            if (!((table >> i) & 1)) continue;
            result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
        return result;
    }
};

// Calls f(op) with op(d, s, p) -> result for `rop`; results are masked to 24 bits by the caller's loop.
template <class F>
void WithRop(DWORD rop, F&& f) {
    using U = std::uint32_t;
    switch (rop) {
    case SRCCOPY:
        f([](U, U s, U) { return s; });
        break;
    case SRCINVERT:
        f([](U d, U s, U) { return d ^ s; });
        break;
    case SRCAND:
        f([](U d, U s, U) { return d & s; });
        break;
    case SRCPAINT:
        f([](U d, U s, U) { return d | s; });
        break;
    case NOTSRCCOPY:
        f([](U, U s, U) { return ~s; });
        break;
    case PATCOPY:
        f([](U, U, U p) { return p; });
        break;
    case PATINVERT:
        f([](U d, U, U p) { return d ^ p; });
        break;
    case DSTINVERT:
        f([](U d, U, U) { return ~d; });
        break;
    case BLACKNESS:
        f([](U, U, U) { return U{0}; });
        break;
    case WHITENESS:
        f([](U, U, U) { return U{0xFFFFFF}; });
        break;
    default:
        f(GenericRop{static_cast<std::uint8_t>(rop >> 16)});
        break;
    }
}

// Whether op gives 0 wherever the destination is 0, whatever the source: each result bit depends only on
// the same bit of d, s and p, so trying both values of every source bit at once tells.
template <class Op>
bool ZeroOverZero(Op op, std::uint32_t pattern) {
    return ((op(0u, 0u, pattern) | op(0u, 0xFFFFFFu, pattern)) & 0xFFFFFFu) == 0;
}

// One row: dest[i] = op(dest[i], source[i], pattern); `source` may be null when the op does not read it.
template <class Op>
inline void RopRow(std::uint32_t* dest, const std::uint32_t* source, int count, std::uint32_t pattern, Op op) {
    if (source) {
        for (int i = 0; i < count; ++i) dest[i] = op(dest[i], source[i], pattern) & 0xFFFFFFu;
    } else {
        for (int i = 0; i < count; ++i) dest[i] = op(dest[i], 0u, pattern) & 0xFFFFFFu;
    }
}

}  // namespace win16::gdi
