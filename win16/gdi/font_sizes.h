// How a logical font's size is matched to a face: the classic point-to-pixel rule at 96 dpi, the classic
// cell, and the nearness of a face's size. Shared by GDI, which picks a face from the built-in table, and by
// the build-time tool that makes the table, which picks the same faces from the font files.
#pragma once

namespace win16::gdi {

inline constexpr int kDefaultPoints = 8;  // ANSI_VAR_FONT, CreateFont with height 0, dialogs' FONT 8
inline constexpr int kSystemFontPoints = 10;  // the bold system font of captions and message boxes
// The sizes the built-in faces are made at, each regular and bold; other sizes get the nearest of them.
inline constexpr int kDialogPointSizes[] = {kDefaultPoints, kSystemFontPoints};

constexpr int EmOfPoints(int points) { return (points * 96 + 36) / 72; }

// Classic cells hold about a fifth of the em above the capitals (internal leading): 8-point MS Sans Serif
// is an 11-pixel em in a 13-pixel cell. A face whose cell is smaller gets the difference added on top.
constexpr int CellOfEm(int em) { return em + em / 5; }

// How far a face of faceEm pixels with a faceCell-pixel cell is from the em and cell asked for (smaller is
// nearer): the em decides, and of two equally near, the one that fits the cell wins.
constexpr int SizeDistance(int faceEm, int faceCell, int em, int cell) {
    const int apart = faceEm > em ? faceEm - em : em - faceEm;
    return faceCell <= cell ? apart * 2 : apart * 2 + 1;
}

}  // namespace win16::gdi
