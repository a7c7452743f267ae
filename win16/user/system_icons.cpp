// The system icons as 32x32 character grids: '.' transparent, K black, W white, Y yellow, R red, B blue,
// L light grey.
#include "win16/user/system_icons.h"

#include "win16/user/user.h"

namespace win16 {
namespace {

// Turns an icon id into a colour image and a transparency mask by reading a grid of letters held
// as text. GridOf picks the grid for the id, SystemIconImage walks it row by row, and ColourOf
// translates each letter that is not transparent. The grids are constant and each call builds a
// fresh image, so no state is kept between calls. The walk checks no lengths, so a grid must have
// 32 rows of 32 characters.
constexpr const char* kExclamation[32] = {
    "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
    "........KKKKYYYYYYYYKKKK........", ".......KKKYYYYYYYYYYYYKKK.......", "......KKYYYYYYYYYYYYYYYYKK......",
    ".....KKYYYYYYYYYYYYYYYYYYKK.....", "....KKYYYYYYYYKKKKYYYYYYYYKK....", "...KKYYYYYYYYYKKKKYYYYYYYYYKK...",
    "...KKYYYYYYYYYKKKKYYYYYYYYYKK...", "..KKYYYYYYYYYYKKKKYYYYYYYYYYKK..", "..KKYYYYYYYYYYKKKKYYYYYYYYYYKK..",
    "..KYYYYYYYYYYYKKKKYYYYYYYYYYYK..", "..KYYYYYYYYYYYKKKKYYYYYYYYYYYK..", ".KKYYYYYYYYYYYKKKKYYYYYYYYYYYKK.",
    ".KKYYYYYYYYYYYKKKKYYYYYYYYYYYKK.", ".KKYYYYYYYYYYYKKKKYYYYYYYYYYYKK.", ".KKYYYYYYYYYYYYKKYYYYYYYYYYYYKK.",
    "..KYYYYYYYYYYYYKKYYYYYYYYYYYYK..", "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..", "..KKYYYYYYYYYYYYYYYYYYYYYYYYKK..",
    "..KKYYYYYYYYYYKKKKYYYYYYYYYYKK..", "...KKYYYYYYYYYKKKKYYYYYYYYYKK...", "...KKYYYYYYYYYKKKKYYYYYYYYYKK...",
    "....KKYYYYYYYYYYYYYYYYYYYYKK....", ".....KKYYYYYYYYYYYYYYYYYYKK.....", "......KKYYYYYYYYYYYYYYYYKK......",
    ".......KKKYYYYYYYYYYYYKKK.......", "........KKKKYYYYYYYYKKKK........", "..........KKKKKKKKKKKK..........",
    "..............KKKK..............", "................................",
};

// A white X on a red disc: its arms start two pixels wide at row 9, merge in rows 14 to 17 and end
// at row 22. The black outline is the same as in the exclamation, question and asterisk grids, so
// a change to the disc's shape has to be made in all four.
constexpr const char* kHand[32] = {
    "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
    "........KKKKRRRRRRRRKKKK........", ".......KKKRRRRRRRRRRRRKKK.......", "......KKRRRRRRRRRRRRRRRRKK......",
    ".....KKRRRRRRRRRRRRRRRRRRKK.....", "....KKRRRRRRRRRRRRRRRRRRRRKK....", "...KKRRRRRRRRRRRRRRRRRRRRRRKK...",
    "...KKRRRRWWRRRRRRRRRRWWRRRRKK...", "..KKRRRRRWWWRRRRRRRRWWWRRRRRKK..", "..KKRRRRRRWWWRRRRRRWWWRRRRRRKK..",
    "..KRRRRRRRRWWWRRRRWWWRRRRRRRRK..", "..KRRRRRRRRRWWWRRWWWRRRRRRRRRK..", ".KKRRRRRRRRRRWWWWWWRRRRRRRRRRKK.",
    ".KKRRRRRRRRRRRWWWWRRRRRRRRRRRKK.", ".KKRRRRRRRRRRRWWWWRRRRRRRRRRRKK.", ".KKRRRRRRRRRRWWWWWWRRRRRRRRRRKK.",
    "..KRRRRRRRRRWWWRRWWWRRRRRRRRRK..", "..KRRRRRRRRWWWRRRRWWWRRRRRRRRK..", "..KKRRRRRRWWWRRRRRRWWWRRRRRRKK..",
    "..KKRRRRRWWWRRRRRRRRWWWRRRRRKK..", "...KKRRRRWWRRRRRRRRRRWWRRRRKK...", "...KKRRRRRRRRRRRRRRRRRRRRRRKK...",
    "....KKRRRRRRRRRRRRRRRRRRRRKK....", ".....KKRRRRRRRRRRRRRRRRRRKK.....", "......KKRRRRRRRRRRRRRRRRKK......",
    ".......KKKRRRRRRRRRRRRKKK.......", "........KKKKRRRRRRRRKKKK........", "..........KKKKKKKKKKKK..........",
    "..............KKKK..............", "................................",
};

// The disc's inside is W, not '.', so it is painted opaque white and the background shows only
// outside the outline. The blue hook fills rows 9 to 17, row 18 separates it from the dot, and the
// dot fills rows 19 to 21.
constexpr const char* kQuestion[32] = {
    "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
    "........KKKKWWWWWWWWKKKK........", ".......KKKWWWWWWWWWWWWKKK.......", "......KKWWWWWWWWWWWWWWWWKK......",
    ".....KKWWWWWWWWWWWWWWWWWWKK.....", "....KKWWWWWWWWWWWWWWWWWWWWKK....", "...KKWWWWWWWWWWWWWWWWWWWWWWKK...",
    "...KKWWWWWWWWBBBBBBWWWWWWWWKK...", "..KKWWWWWWWWBBBBBBBBWWWWWWWWKK..", "..KKWWWWWWWWBBWWWWBBWWWWWWWWKK..",
    "..KWWWWWWWWWWWWWWWBBWWWWWWWWWK..", "..KWWWWWWWWWWWWWWBBBWWWWWWWWWK..", ".KKWWWWWWWWWWWWWBBBWWWWWWWWWWKK.",
    ".KKWWWWWWWWWWWWBBBWWWWWWWWWWWKK.", ".KKWWWWWWWWWWWWBBWWWWWWWWWWWWKK.", ".KKWWWWWWWWWWWWBBWWWWWWWWWWWWKK.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWBBWWWWWWWWWWWWK..", "..KKWWWWWWWWWWWBBWWWWWWWWWWWKK..",
    "..KKWWWWWWWWWWWBBWWWWWWWWWWWKK..", "...KKWWWWWWWWWWWWWWWWWWWWWWKK...", "...KKWWWWWWWWWWWWWWWWWWWWWWKK...",
    "....KKWWWWWWWWWWWWWWWWWWWWKK....", ".....KKWWWWWWWWWWWWWWWWWWKK.....", "......KKWWWWWWWWWWWWWWWWKK......",
    ".......KKKWWWWWWWWWWWWKKK.......", "........KKKKWWWWWWWWKKKK........", "..........KKKKKKKKKKKK..........",
    "..............KKKK..............", "................................",
};

// Drawn as a white letter i on blue, not as a star: the dot is in rows 9 to 11, row 12 is the gap,
// and the stem with its serifs runs from row 13 to row 21.
constexpr const char* kAsterisk[32] = {
    "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
    "........KKKKBBBBBBBBKKKK........", ".......KKKBBBBBBBBBBBBKKK.......", "......KKBBBBBBBBBBBBBBBBKK......",
    ".....KKBBBBBBBBBBBBBBBBBBKK.....", "....KKBBBBBBBBBBBBBBBBBBBBKK....", "...KKBBBBBBBBBBBBBBBBBBBBBBKK...",
    "...KKBBBBBBBBBBWWWBBBBBBBBBKK...", "..KKBBBBBBBBBBBWWWBBBBBBBBBBKK..", "..KKBBBBBBBBBBBWWWBBBBBBBBBBKK..",
    "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..", "..KBBBBBBBBBBBWWWWBBBBBBBBBBBK..", ".KKBBBBBBBBBBBBWWWBBBBBBBBBBBKK.",
    ".KKBBBBBBBBBBBBWWWBBBBBBBBBBBKK.", ".KKBBBBBBBBBBBBWWWBBBBBBBBBBBKK.", ".KKBBBBBBBBBBBBWWWBBBBBBBBBBBKK.",
    "..KBBBBBBBBBBBBWWWBBBBBBBBBBBK..", "..KBBBBBBBBBBBBWWWBBBBBBBBBBBK..", "..KKBBBBBBBBBBBWWWBBBBBBBBBBKK..",
    "..KKBBBBBBBBBBWWWWWBBBBBBBBBKK..", "...KKBBBBBBBBBBBBBBBBBBBBBBKK...", "...KKBBBBBBBBBBBBBBBBBBBBBBKK...",
    "....KKBBBBBBBBBBBBBBBBBBBBKK....", ".....KKBBBBBBBBBBBBBBBBBBKK.....", "......KKBBBBBBBBBBBBBBBBKK......",
    ".......KKKBBBBBBBBBBBBKKK.......", "........KKKKBBBBBBBBKKKK........", "..........KKKKKKKKKKKK..........",
    "..............KKKK..............", "................................",
};

// A small window instead of a disc: a black frame from row 3 to row 28, a blue title bar in rows 4
// to 8 and a white body below it. This is the one grid that uses L, for the mark at the left of
// the title bar.
constexpr const char* kApplication[32] = {
    "................................", "................................", "................................",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..", "..KBLLLLBBBBBBBBBBBBBBBBBBBBBK..",
    "..KBLLLLBBBBBBBBBBBBBBBBBBBBBK..", "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..", "..KBBBBBBBBBBBBBBBBBBBBBBBBBBK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWWK..", "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..", "................................",
    "................................", "................................",
};
// The values are 0xRRGGBB, with red in the high byte: 'R' gives 0xFF0000. COLORREF keeps red in
// the low byte, so RGB() results must not be mixed in here.
std::uint32_t ColourOf(char c) {
    switch (c) {
    case 'W':
        return 0xFFFFFF;
    case 'Y':
        return 0xFFFF00;
    case 'R':
        return 0xFF0000;
    case 'B':
        return 0x0000FF;
    case 'L':
        return 0xC0C0C0;
    // 'K' has no case of its own and lands here, as does a letter that is not listed, so a
    // mistyped letter in a grid shows up as a black pixel. The caller deals with '.' before it
    // gets this far.
    default:
        return 0x000000;
    }
}

// The returned pointer is to the first of the grid's rows and no longer carries their number, so
// the caller has to know it is 32. The grids have static storage, so the pointer stays valid. A
// new icon needs a case here as well as its grid.
const char* const* GridOf(UINT id) {
    switch (id) {
    case IDI_EXCLAMATION:
        return kExclamation;
    case IDI_HAND:
        return kHand;
    case IDI_QUESTION:
        return kQuestion;
    case IDI_ASTERISK:
        return kAsterisk;
    case IDI_APPLICATION:
        return kApplication;
    default:
        return nullptr;
    }
}

}  // namespace

std::optional<gdi::DecodedImage> SystemIconImage(UINT id) {
    const char* const* grid = GridOf(id);
    // An unknown id leaves before any image is built, and the loop below can then rely on a grid
    // being there.
    if (!grid) return std::nullopt;
    gdi::DecodedImage image;
    image.width = image.height = 32;
    // States a colour depth of 16 colours, which covers the six that the grids use. It is not how
    // the pixels are stored: the loop appends one full colour value for each pixel.
    image.bitsPerPixel = 4;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Row first, then column, from the top left, so pixel (x, y) lands at index y * 32 + x
            // in both arrays. In the exclamation grid, row 1 has its first K at column 14, which
            // is entry 46.
            const char c = grid[y][x];
            // Transparent and black pixels both store 0 here, so the mask alone tells them apart.
            // In the classic AND then XOR drawing of icons, 0 under a mask bit of 1 leaves the
            // background unchanged.
            image.pixels.push_back(c == '.' ? 0 : ColourOf(c));
            // Each pass adds one entry to both arrays, which keeps them in step: 1024 entries each
            // at the end, 1 for transparent and 0 for opaque.
            image.mask.push_back(c == '.' ? 1 : 0);
        }
    return image;
}

}  // namespace win16
