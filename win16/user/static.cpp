// The STATIC control class: left, right and centred texts (wrapped, '&' underlined unless SS_NOPREFIX),
// with or without a border, the icon static, and the black, grey and white rectangles and frames.
#include <cstdlib>

#include "win16/gdi/gdi.h"
#include "win16/user/control_common.h"
#include "win16/user/dialog_manager.h"

namespace win16::dialog {

namespace {

constexpr int kIconSize = 32;
constexpr DWORD kKindBits = 0x000F;  // the style bits that say which kind of static

struct StaticState {
    DWORD kind = SS_LEFT;  // the style's kKindBits
    DWORD style = 0;
    HFONT font;
    HICON icon;
};

UINT TextFormat(const StaticState& s) {
    UINT format = DT_EXPANDTABS;
    switch (s.kind) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT;
        break;
    case SS_SIMPLE:
        format = DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    if (s.style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

// "#205" names icon resource 205.
HICON IconNamed(HINSTANCE hinst, const char* text) {
    if (!text || text[0] != '#') return HICON{};
    const int id = std::atoi(text + 1);
    return id > 0 ? LoadIcon(hinst, static_cast<UINT>(id)) : HICON{};
}

void PaintRect(HDC dc, const RECT& rc, DWORD kind) {
    int stock = BLACK_BRUSH;
    if (kind == SS_GRAYRECT || kind == SS_GRAYFRAME) stock = GRAY_BRUSH;
    if (kind == SS_WHITERECT || kind == SS_WHITEFRAME) stock = WHITE_BRUSH;
    if (kind <= SS_WHITERECT)
        FillRect(dc, &rc, GetStockObject(stock));
    else
        FrameRect(dc, &rc, GetStockObject(stock));
}

void Paint(HWND hwnd, StaticState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (s.kind >= SS_BLACKRECT && s.kind <= SS_WHITEFRAME) {
        PaintRect(dc, rc, s.kind);
        EndPaint(hwnd, &ps);
        return;
    }
    HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_STATIC);
    FillRect(dc, &rc, background);
    if (s.kind == SS_ICON) {
        if (s.icon) DrawIcon(dc, 0, 0, s.icon);
        EndPaint(hwnd, &ps);
        return;
    }
    if (s.style & WS_BORDER) {
        // The border itself is the window's frame; the text keeps off it.
        rc.left = static_cast<SHORT>(rc.left + 2);
        rc.right = static_cast<SHORT>(rc.right - 2);
    }
    if ((s.kind == SS_LEFT) && GetParent(hwnd)) {
        // Left-aligned text that reaches past the parent's client area wraps where it can still be seen,
        // so that no word is cut at the parent's edge.
        RECT parentClient;
        GetClientRect(GetParent(hwnd), &parentClient);
        POINT edge{parentClient.right, parentClient.bottom};
        ClientToScreen(GetParent(hwnd), &edge);
        ScreenToClient(hwnd, &edge);
        if (edge.x < rc.right) rc.right = edge.x;
    }
    HGDIOBJ oldFont = s.font ? SelectObject(dc, s.font) : HGDIOBJ{};
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::string text = WindowText(hwnd);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, TextFormat(s));
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT HandleStatic(HWND hwnd, StaticState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        if (CREATESTRUCT* cs = CreateStructFromLParam(lParam)) {
            s.kind = cs->style & kKindBits;
            s.style = cs->style;
            if (s.kind == SS_ICON) s.icon = IconNamed(cs->hInstance ? cs->hInstance : ProgramInstance(), cs->lpszName);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CREATE:
        // An icon static takes the size of its icon, as the classic one did.
        if (s.kind == SS_ICON)
            if (CREATESTRUCT* cs = CreateStructFromLParam(lParam))
                MoveWindow(hwnd, cs->x, cs->y, kIconSize, kIconSize, FALSE);
        return 0;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETICON: {
        HICON old = s.icon;
        s.icon = HICON{wParam};
        Redraw(hwnd);
        return old.value;
    }
    case STM_GETICON:
        return s.icon.value;
    default:
        return DefControlProc(hwnd, s.font, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass() { RegisterControlClass(kStaticClass, ControlWndProc<StaticState, HandleStatic>, 0); }

}  // namespace win16::dialog
