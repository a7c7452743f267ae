// Parsing of the art's text grids.
#include "tools/art/art_grid.h"

#include <fstream>

namespace larko::art {

// Reads a text grid into one flat array of characters, row after row, and maps icon characters to
// colour indices. The first row sets the width that later rows must match; which characters are
// allowed is left to the caller.
std::optional<Grid> ReadGrid(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    Grid grid;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Drops the carriage return of a CRLF file first, so that a blank line counts as blank and
        // a row is not one cell too wide.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (grid.height > 0 && static_cast<int>(line.size()) != grid.width) {
            error = path + ":" + std::to_string(lineNumber) + ": row is " + std::to_string(line.size()) +
                    " wide, expected " + std::to_string(grid.width);
            return std::nullopt;
        }
        grid.width = static_cast<int>(line.size());
        grid.cells.insert(grid.cells.end(), line.begin(), line.end());
        ++grid.height;
    }
    // Also catches a file that holds nothing but comments and blank lines.
    if (grid.height == 0) {
        error = path + ": no rows";
        return std::nullopt;
    }
    return grid;
}

int IconColourIndex(char cell) {
    if (cell == kIconTransparent) return -1;
    for (int i = 0; i < 16; ++i) {
        if (kIconCodes[i] == cell) return i;
    }
    return -2;
}

}  // namespace larko::art
