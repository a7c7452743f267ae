// The stars that a password field shows for its characters: drawn, not taken from the face, since the dialog
// face's asterisk is a small raised mark where a password field shows a row of stars each as wide as an
// average character. Used by the edit control.
#pragma once

#include "win16/gdi/gdi.h"

namespace win16::dialog {

// A star's side in pixels for the field's font: odd, so that it has a centre column.
int StarSize(const TEXTMETRIC& tm);
// From one star to the next: two pixels apart.
int StarAdvance(const TEXTMETRIC& tm);
// A six-armed star of `size` (odd) pixels centred on (cx, cy): a vertical stroke and two diagonals meeting
// in a three-pixel waist.
void DrawStar(HDC dc, int cx, int cy, int size, HBRUSH ink);

}  // namespace win16::dialog
