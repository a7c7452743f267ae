// What every control class shares: its text, and the colours it asks its parent for.
#include "win16/gdi/gdi.h"
#include "win16/user/dialog_manager.h"

namespace win16::dialog {

std::string WindowText(HWND hwnd) {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    int n = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

HBRUSH ControlColors(HWND hwndCtrl, HDC hdc, UINT ctlColorType) {
    HWND parent = GetParent(hwndCtrl);
    LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLOR, hdc.value, MAKELPARAM(hwndCtrl.value, ctlColorType)) : 0;
    if (answer) return HBRUSH{static_cast<std::uint16_t>(answer)};
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkColor(hdc, RGB(255, 255, 255));
    return GetStockObject(WHITE_BRUSH);
}

}  // namespace win16::dialog
