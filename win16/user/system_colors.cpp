// The system colours: one table of the classic GetSysColor indices with their Windows 3.1 default values,
// and a shared brush for each.
#include "win16/user/system_colors.h"

#include <array>

#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

namespace {

// Answers colour queries from a table fixed at compile time, which nothing here changes at run
// time. The colour lookup and the brush lookup both check their index with Names before touching
// an array. Each brush is made from the colour lookup and kept in a slot of its own, so brush and
// colour agree.
constexpr std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> kSystemColors = [] {
    std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> c{};
    c[COLOR_SCROLLBAR] = RGB(192, 192, 192);
    c[COLOR_BACKGROUND] = RGB(192, 192, 192);
    c[COLOR_ACTIVECAPTION] = RGB(0, 0, 128);
    c[COLOR_INACTIVECAPTION] = RGB(255, 255, 255);
    c[COLOR_MENU] = RGB(255, 255, 255);
    c[COLOR_WINDOW] = RGB(255, 255, 255);
    c[COLOR_WINDOWFRAME] = RGB(0, 0, 0);
    c[COLOR_MENUTEXT] = RGB(0, 0, 0);
    c[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    c[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
    c[COLOR_ACTIVEBORDER] = RGB(192, 192, 192);
    c[COLOR_INACTIVEBORDER] = RGB(192, 192, 192);
    c[COLOR_APPWORKSPACE] = RGB(255, 255, 255);
    c[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
    c[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    c[COLOR_BTNFACE] = RGB(192, 192, 192);
    c[COLOR_BTNSHADOW] = RGB(128, 128, 128);
    c[COLOR_GRAYTEXT] = RGB(128, 128, 128);
    c[COLOR_BTNTEXT] = RGB(0, 0, 0);
    c[COLOR_INACTIVECAPTIONTEXT] = RGB(0, 0, 0);
    c[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    return c;
}();

// The size is COLOR_BTNHIGHLIGHT + 1, so 0 to 20 pass while -1 and 21 do not.
bool Names(int index) { return index >= 0 && static_cast<std::size_t>(index) < kSystemColors.size(); }

}  // namespace

// A result of 0 is also plain black, as for COLOR_WINDOWTEXT, so it does not prove the index was
// bad.
COLORREF GetSysColor(int nIndex) { return Names(nIndex) ? kSystemColors[static_cast<std::size_t>(nIndex)] : 0; }

namespace win16::user {

HBRUSH SysColorBrush(int index) {
    static std::array<HBRUSH, kSystemColors.size()> brushes;
    if (!Names(index)) return HBRUSH{};
    HBRUSH& brush = brushes[static_cast<std::size_t>(index)];
    // A null slot means not made yet; if creation yields null, the next call tries again.
    if (!brush) brush = CreateSolidBrush(GetSysColor(index));
    return brush;
}

}  // namespace win16::user
