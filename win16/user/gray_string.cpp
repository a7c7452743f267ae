// GrayString: the classic greyed text of disabled controls, drawn by GDI in the system's grey text colour
// unless a brush gives another.
#include "win16/gdi/gdi.h"
#include "win16/user/user.h"

// lpData is the string as a pointer token (win16::PointerToLParam); the output function of the classic call
// is not offered. cch 0 means up to the terminator.
BOOL GrayString(HDC hdc, HBRUSH hbr, void*, LPARAM lpData, int cch, int x, int y, int cx, int cy) {
    const auto* text = static_cast<const char*>(win16::LParamToPointer(lpData));
    if (!text) return FALSE;
    const std::string_view string = cch > 0 ? std::string_view(text, static_cast<std::size_t>(cch)) : text;
    return win16::gdi::DrawGrayText(hdc, hbr, GetSysColor(COLOR_GRAYTEXT), string, x, y, cx, cy);
}
