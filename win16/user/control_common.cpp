// What every control class shares: its state plumbing, its text, the colours it asks its parent for.
#include "win16/user/control_common.h"

#include "win16/gdi/gdi.h"
#include "win16/user/dialog_manager.h"
#include "win16/user/system_colors.h"

namespace win16::dialog {

// Holds the helpers that control window procedures call for text, colours, default messages,
// notification and painting. Colours come from the parent through WM_CTLCOLOR, and clicks and the
// like go back to it through WM_COMMAND. State changes only invalidate the window, so the drawing
// itself waits for WM_PAINT.
std::string WindowText(HWND hwnd) {
    // One extra character for the terminating null, cut off again below: "OK" needs a buffer of 3
    // and ends with size 2.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    int n = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

HBRUSH ControlColors(HWND hwndCtrl, HDC hdc, UINT ctlColorType) {
    HWND parent = GetParent(hwndCtrl);
    LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLOR, hdc.value, MAKELPARAM(hwndCtrl.value, ctlColorType)) : 0;
    // A nonzero answer is the brush, and the parent has then set the DC's colours itself; zero or
    // no parent means the system window colours.
    if (answer) return HBRUSH{static_cast<std::uint16_t>(answer)};
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    return win16::user::SysColorBrush(COLOR_WINDOW);
}

LRESULT DefControlProc(HWND hwnd, HFONT& font, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFONT:
        font = HFONT{wParam};
        if (LOWORD(lParam)) Redraw(hwnd);
        return 0;
    case WM_GETFONT:
        return font.value;
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        Redraw(hwnd);
        return r;
    }
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, so each control must fill its whole client area in
        // WM_PAINT.
        return 1;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void RegisterControlClass(const char* name, WNDPROC proc, UINT style) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void NotifyParent(HWND hwnd, UINT code) {
    HWND parent = GetParent(hwnd);
    if (parent) SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd.value, code));
}

RECT MakeRect(int left, int top, int right, int bottom) {
    return {static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right), static_cast<SHORT>(bottom)};
}

void FillColor(HDC hdc, const RECT& rc, COLORREF color) {
    // Returns before a brush is created for nothing.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

}  // namespace win16::dialog
