// DefWindowProc: what a window does with the messages its procedure leaves alone.
//
// NOTES (classic behaviours left out): no keyboard menu (Alt alone and F10 only make system keys; Alt+Space
// opens the system menu), no minimizing, maximizing or sizing, no WM_NCCALCSIZE.
#include <algorithm>
#include <cstring>

#include "win16/gdi/gdi.h"
#include "win16/user/input.h"
#include "win16/user/nonclient.h"
#include "win16/user/sysmenu.h"
#include "win16/user/system_colors.h"
#include "win16/user/user_state.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

// Gives the default answer to window messages, with DefWindowProc as the switch and the helpers
// above it doing the longer cases. Some defaults send a further message instead of acting
// directly: a system key becomes WM_SYSCOMMAND, whose close command becomes WM_CLOSE, which
// destroys the window. A window procedure can therefore step in at each stage.
LRESULT SetCursorDefault(HWND hwnd, Window& w, WPARAM wParam, LPARAM lParam) {
    // Asked on behalf of a child: only the window's own parents may take over.
    if (HWND(wParam) != hwnd) {
        // Passes the question up one parent at a time; a window that is not a child ends the chain
        // with FALSE.
        if ((w.style & WS_CHILD) && Find(w.parent)) return SendMessage(w.parent, WM_SETCURSOR, wParam, lParam);
        return FALSE;
    }
    if ((w.style & WS_CHILD) && SendMessage(w.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // Looked up afresh, because the parent's handler may have destroyed this window and left `w`
    // dangling.
    Window* self = Find(hwnd);
    if (self == nullptr) return FALSE;
    const int hit = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
    if (hit == HTERROR) return FALSE;
    // The class cursor applies only over the client area; the frame and caption show the arrow.
    SetCursor(hit == HTCLIENT ? self->cls->cursor : LoadCursor(HINSTANCE(), IDC_ARROW));
    return TRUE;
}

void SetText(Window& w, const char* text) {
    w.text = text != nullptr ? text : "";
    if (IsTopLevel(w)) ReportTopLevels();
    // The title is part of the frame, so a new text shows only once the frame is repainted.
    if (HasCaption(w.style)) PaintFrame(w.hwnd);
}

LRESULT GetText(const Window& w, WPARAM size, LPARAM lParam) {
    char* buffer = static_cast<char*>(win16::LParamToPointer(lParam));
    if (buffer == nullptr || size == 0) return 0;
    // Leaves room for the null: with size 5, "Button" is copied as "Butt" and the answer is 4.
    // Size 0 has returned already, as size - 1 would wrap to a huge count.
    const std::size_t n = std::min<std::size_t>(w.text.size(), size - 1u);
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

void SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    // The low four bits are not part of the command; WM_NCLBUTTONDOWN below puts a hit-test code
    // there.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        // A greyed or disabled Close in the system menu makes SC_CLOSE do nothing.
        if (win16::SystemCommandAllowed(hwnd, command)) SendMessage(hwnd, WM_CLOSE, 0, 0);
        return;
    case SC_MOUSEMENU:
        win16::TrackSystemMenu(hwnd, false);
        return;
    case SC_KEYMENU:
        // Only the space opens the system menu; other menu keys are ignored.
        if (LOWORD(static_cast<DWORD>(lParam)) == ' ') win16::TrackSystemMenu(hwnd, true);
        return;
    case SC_MOVE:
        win16::MoveWindowFromKeyboard(hwnd);
        return;
    default:
        return;
    }
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr) return 0;
    switch (uMsg) {
    case WM_NCCREATE:
        // Zero here would make the window's creation fail.
        return TRUE;
    case WM_CREATE:
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        SystemCommand(hwnd, wParam, lParam);
        return 0;
    case WM_NCACTIVATE:
        // Stored before PaintFrame so that the caption is drawn in its new state.
        w->captionActive = wParam != 0;
        PaintFrame(hwnd);
        return TRUE;
    case WM_ACTIVATE:
        // Keeps the focus where it is if this window or one inside it already has it.
        if (LOWORD(wParam) != WA_INACTIVE && !IsDescendant(hwnd, GetFocus())) SetFocus(hwnd);
        return 0;
    case WM_ERASEBKGND: {
        const HBRUSH brush = w->cls->background;
        // Zero reports that the background has not been erased, since the class has no brush for
        // it.
        if (!brush) return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(HDC(wParam), &client, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Nothing is drawn, but the pair validates the window; otherwise WM_PAINT would keep
        // coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCPAINT:
        PaintFrame(hwnd);
        return 0;
    case WM_NCHITTEST:
        // Screen coordinates can be negative, so both words are sign-extended.
        return HitTest(hwnd, static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
                       static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
    case WM_NCLBUTTONDOWN: {
        const int x = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
        const int y = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
        if (static_cast<int>(wParam) == HTCAPTION) BeginCaptionDrag(hwnd, x, y);
        if (static_cast<int>(wParam) == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
        return 0;
    }
    case WM_SETCURSOR:
        return SetCursorDefault(hwnd, *w, wParam, lParam);
    case WM_SETTEXT:
        SetText(*w, static_cast<const char*>(win16::LParamToPointer(lParam)));
        return TRUE;
    case WM_GETTEXT:
        return GetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window; Alt+Space opens its system menu.
        if (wParam == VK_F4 && (lParam & KeyAltBit)) {
            // Goes through SC_CLOSE rather than straight to WM_CLOSE, so that a disabled Close in
            // the system menu also stops Alt+F4.
            if (HWND top = TopLevelOf(hwnd)) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        if (wParam == VK_SPACE && (lParam & KeyAltBit)) {
            // The space in lParam is what SystemCommand checks for under SC_KEYMENU.
            if (HWND top = TopLevelOf(hwnd)) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        }
        return 0;
    case WM_CTLCOLOR: {
        const HDC hdc(wParam);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        // The high word of lParam holds the kind of control and the low word its handle.
        const bool scrollBar = HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_SCROLLBAR;
        const int background = scrollBar ? COLOR_SCROLLBAR : COLOR_WINDOW;
        SetBkColor(hdc, GetSysColor(background));
        return SysColorBrush(background).value;
    }
    case WM_CANCELMODE:
        // Another window's capture is left alone.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_MOUSEACTIVATE:
        return 1;  // MA_ACTIVATE
    default:
        return 0;
    }
}
