// Text grids of the saver's art (saver/res/art/*.txt): parsing and the one-character colour codes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace larko::art {

// One grid, top row first. Lines that start with ';' are comments; blank lines are skipped; every other
// line is a row, and all rows must be equally long.
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<char> cells;
    char At(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
};

// nullopt with `error` set when the file cannot be read or its rows are ragged.
std::optional<Grid> ReadGrid(const std::string& path, std::string& error);

// Sprite cells: '#' is white (colour index 1), '.' is black (index 0).
constexpr char kSpriteWhite = '#';
constexpr char kSpriteBlack = '.';

// Icon cells: '.' is transparent; the 16 VGA colours are lower case for the dark half and upper case for
// the bright half, with 's' silver and 'K' dark grey.
constexpr char kIconTransparent = '.';
constexpr char kIconCodes[16] = {'k', 'r', 'g', 'y', 'b', 'm', 'c', 's', 'K', 'R', 'G', 'Y', 'B', 'M', 'C', 'W'};

// The standard 16-colour VGA palette as 0x00RRGGBB, in colour-index order.
constexpr unsigned kVgaPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The colour index of an icon cell, or -1 for transparent, or -2 for a character that means nothing.
int IconColourIndex(char cell);

}  // namespace larko::art
