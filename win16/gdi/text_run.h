// One line of text drawn on a canvas, shared by TextOut, DrawText and GrayString. Internal to win16/gdi.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win16/gdi/device_context.h"
#include "win16/gdi/font.h"

namespace win16::gdi {

// A line of text as drawn: the characters and which of them carry a mnemonic underline.
struct Line {
    std::string text;
    std::vector<bool> underlined;
};

// No limit beyond the DC's clip.
inline constexpr backend::Rect kNoLimit{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

// The advance width of `text`; with tabWidth > 0 tabs go to the next multiple of it.
int WidthOf(Typeface& face, std::string_view text, int tabWidth = 0);

// The text of a (string, count) pair: count < 0 means up to the terminator.
std::string_view Text(LPCSTR s, int count);

// Draws one line with the top of its cell at surface (x, y), clipped to `limit` (surface coordinates) and
// the DC's clip, in `colour`; `opaque` fills the cell with the DC's background colour first.
void DrawLine(const Canvas& canvas, Typeface& face, int x, int y, const Line& line, const backend::Rect& limit,
              std::uint32_t colour, bool opaque, int tabWidth = 0);

}  // namespace win16::gdi
