// The BUTTON control class: push and default push buttons, the automatic check box, the group box.
//
// NOTES (classic behaviours left out): radio buttons, three-state boxes, owner-draw buttons, BS_LEFTTEXT.
#include "win16/gdi/gdi.h"
#include "win16/user/control_common.h"
#include "win16/user/dialog_manager.h"
#include "win16/user/system_colors.h"

namespace win16::dialog {

namespace {

// Runs the button window class: HandleButton turns each message into a change of the window's
// ButtonState, and Paint later draws whatever that state says. Mouse and Space presses both show
// through SetPushed and end in Click, which toggles an automatic check box and sends BN_CLICKED to
// the parent. Losing the focus drops a press without a click. Messages with no case of their own
// go to DefControlProc, which also keeps the font that Paint selects.
constexpr int kCheckBoxSize = 13;

struct ButtonState {
    DWORD kind = BS_PUSHBUTTON;  // the style's BS_TYPEMASK bits; BM_SETSTYLE changes them
    HFONT font;
    UINT check = BST_UNCHECKED;
    bool focused = false;
    bool pushed = false;  // drawn pressed: the mouse or Space holds it down over the button
    // Separate from `pushed`: dragging off the button with the mouse held leaves tracking true and
    // pushed false, while Space sets pushed without tracking.
    bool tracking = false;  // the mouse went down on the button and has not come up yet
};

bool IsPush(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool IsCheckBox(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX; }

// Right and bottom are exclusive, so a one-pixel line spans t to t + 1. FillColor skips empty
// rectangles, so a tiny button simply loses some of its edges.
void Fill(HDC dc, int l, int t, int r, int b, int sysColor) {
    FillColor(dc, MakeRect(l, t, r, b), GetSysColor(sysColor));
}

// The label, with its '&' underline, centred (push buttons) or left in `rc`; returns where the text went.
RECT DrawLabel(HDC dc, HWND hwnd, RECT rc, UINT format, bool enabled) {
    std::string text = WindowText(hwnd);
    SetBkMode(dc, TRANSPARENT);
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    // DT_CALCRECT overwrites the rectangle instead of drawing, so it gets a copy; `rc` is still
    // needed to place the text.
    RECT measured = rc;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT | DT_SINGLELINE);
    const int w = measured.right - measured.left;
    const int h = measured.bottom - measured.top;
    RECT at;
    // A text 30 wide in a rectangle from 0 to 75 starts at (75 - 30) / 2 = 22. A text wider than
    // the rectangle starts left of it.
    at.left = static_cast<SHORT>((format & DT_CENTER) ? rc.left + (rc.right - rc.left - w) / 2 : rc.left);
    at.top = static_cast<SHORT>(rc.top + (rc.bottom - rc.top - h) / 2);
    at.right = static_cast<SHORT>(at.left + w);
    at.bottom = static_cast<SHORT>(at.top + h);
    RECT drawAt = at;
    // The position is already worked out, so the text is drawn left-aligned even for push buttons.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &drawAt, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    return at;
}

void FocusAround(HDC dc, RECT text, const RECT& limit) {
    RECT f{static_cast<SHORT>(text.left - 2), static_cast<SHORT>(text.top - 1), static_cast<SHORT>(text.right + 2),
           static_cast<SHORT>(text.bottom + 1)};
    // A long label would push the focus rectangle over the bevel or past the control, so each side
    // is held to `limit`.
    if (f.left < limit.left) f.left = limit.left;
    if (f.top < limit.top) f.top = limit.top;
    if (f.right > limit.right) f.right = limit.right;
    if (f.bottom > limit.bottom) f.bottom = limit.bottom;
    DrawFocusRect(dc, &f);
}

// The classic push button: black outline with its corner pixels left out, a heavier outline for the
// default button, white highlight top-left and a dark grey shadow bottom-right on a light grey face.
void PaintPushButton(HWND hwnd, HDC dc, const ButtonState& s, const RECT& rc) {
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // The parent's brush stays visible in the four corner pixels, which the outline below leaves
    // out.
    HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_BTN);
    FillRect(dc, &rc, background);

    Fill(dc, l + 1, t, r - 1, t + 1, COLOR_WINDOWFRAME);
    Fill(dc, l + 1, b - 1, r - 1, b, COLOR_WINDOWFRAME);
    Fill(dc, l, t + 1, l + 1, b - 1, COLOR_WINDOWFRAME);
    Fill(dc, r - 1, t + 1, r, b - 1, COLOR_WINDOWFRAME);
    int in = 1;
    // The second ring lies inside the first and moves the face in by one pixel: in a button 50
    // wide the face spans 1 to 49 when plain, 2 to 48 when default.
    if (s.kind == BS_DEFPUSHBUTTON) {
        Fill(dc, l + 1, t + 1, r - 1, t + 2, COLOR_WINDOWFRAME);
        Fill(dc, l + 1, b - 2, r - 1, b - 1, COLOR_WINDOWFRAME);
        Fill(dc, l + 1, t + 1, l + 2, b - 1, COLOR_WINDOWFRAME);
        Fill(dc, r - 2, t + 1, r - 1, b - 1, COLOR_WINDOWFRAME);
        in = 2;
    }
    const int fl = l + in, ft = t + in, fr = r - in, fb = b - in;
    Fill(dc, fl, ft, fr, fb, COLOR_BTNFACE);
    int shift = 0;
    // Pressed, the button has only a one-pixel shadow at the top and left, and the label moves two
    // pixels right and down.
    if (s.pushed) {
        Fill(dc, fl, ft, fr, ft + 1, COLOR_BTNSHADOW);
        Fill(dc, fl, ft, fl + 1, fb, COLOR_BTNSHADOW);
        shift = 2;
    } else {
        Fill(dc, fl, ft, fr - 1, ft + 2, COLOR_BTNHIGHLIGHT);
        Fill(dc, fl, ft, fl + 2, fb - 1, COLOR_BTNHIGHLIGHT);
        // Drawn after the highlight so that the shadow wins where the two-pixel bevels overlap, at
        // (fr - 2, ft + 1) and (fl + 1, fb - 2). This gives the corners their diagonal cut.
        Fill(dc, fl + 1, fb - 2, fr, fb, COLOR_BTNSHADOW);
        Fill(dc, fr - 2, ft + 1, fr, fb, COLOR_BTNSHADOW);
    }
    RECT face{static_cast<SHORT>(fl + 2 + shift), static_cast<SHORT>(ft + 2 + shift),
              static_cast<SHORT>(fr - 2 + shift), static_cast<SHORT>(fb - 2 + shift)};
    // Replaces the text colour that ControlColors left in the DC; DrawLabel changes it again to
    // grey for a disabled button.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT at = DrawLabel(dc, hwnd, face, DT_CENTER, IsWindowEnabled(hwnd));
    if (s.focused) FocusAround(dc, at, face);
}

// The Windows 3.1 check box: a 13x13 box, white inside a black frame, crossed when checked.
void PaintCheckBox(HWND hwnd, HDC dc, const ButtonState& s, const RECT& rc) {
    HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_BTN);
    FillRect(dc, &rc, background);
    const int top = rc.top + (rc.bottom - rc.top - kCheckBoxSize) / 2;
    const int l = rc.left, t = top, r = l + kCheckBoxSize, b = t + kCheckBoxSize;
    // A full black square first; filling its inside one pixel smaller on each side leaves the
    // frame.
    Fill(dc, l, t, r, b, COLOR_WINDOWFRAME);
    Fill(dc, l + 1, t + 1, r - 1, b - 1, s.pushed ? COLOR_BTNSHADOW : COLOR_WINDOW);
    if (s.check) {
        const COLORREF cross = GetSysColor(COLOR_WINDOWTEXT);
        // Eleven steps cover the inside of the box. One diagonal runs from l + 1 to l + 11, the
        // other back from r - 2 = l + 11 to l + 1, and they meet at l + 6 when i is 5.
        for (int i = 0; i < kCheckBoxSize - 2; ++i) {
            SetPixel(dc, l + 1 + i, t + 1 + i, cross);
            SetPixel(dc, r - 2 - i, t + 1 + i, cross);
        }
    }
    RECT label{static_cast<SHORT>(r + 4), rc.top, rc.right, rc.bottom};
    RECT at = DrawLabel(dc, hwnd, label, DT_LEFT, IsWindowEnabled(hwnd));
    if (s.focused) FocusAround(dc, at, rc);
}

// A frame whose top line breaks for the text at the top left.
void PaintGroupBox(HWND hwnd, HDC dc, const RECT& rc) {
    HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_BTN);
    // The controls inside the frame lie above it and are not painted over.
    FillRect(dc, &rc, background);
    std::string text = WindowText(hwnd);
    RECT measured = rc;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
    const int textH = measured.bottom - measured.top;
    // The top line runs through the middle of the text: with text 16 high it lies 8 below the top
    // of the control.
    const int lineY = rc.top + textH / 2;
    RECT frame{rc.left, static_cast<SHORT>(lineY), rc.right, rc.bottom};
    FrameRect(dc, &frame, win16::user::SysColorBrush(COLOR_WINDOWFRAME));
    if (!text.empty()) {
        RECT at{static_cast<SHORT>(rc.left + 8), rc.top,
                static_cast<SHORT>(rc.left + 8 + (measured.right - measured.left) + 2),
                static_cast<SHORT>(rc.top + textH)};
        // Wipes the frame line behind the text, so it must follow FrameRect. A text 40 wide clears
        // 8 to 50 and is drawn from 9, leaving one pixel free on either side.
        FillRect(dc, &at, background);
        at.left = static_cast<SHORT>(at.left + 1);
        SetBkMode(dc, TRANSPARENT);
        if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &at, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    }
}

void Paint(HWND hwnd, ButtonState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // The font must be selected before the painters run, because they measure the text with it. A
    // null font leaves the DC's own font in place.
    HGDIOBJ oldFont = s.font ? SelectObject(dc, s.font) : HGDIOBJ{};
    RECT rc;
    GetClientRect(hwnd, &rc);
    // A kind that matches no branch draws nothing, but BeginPaint and EndPaint still validate the
    // window, which ends the WM_PAINT requests.
    if (IsPush(s.kind))
        PaintPushButton(hwnd, dc, s, rc);
    else if (IsCheckBox(s.kind))
        PaintCheckBox(hwnd, dc, s, rc);
    else if (s.kind == BS_GROUPBOX)
        PaintGroupBox(hwnd, dc, rc);
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// A press that ends inside the button: an automatic check box toggles first, then the parent hears of it.
void Click(HWND hwnd, ButtonState& s) {
    // Only the automatic kind toggles here; a BS_CHECKBOX changes when the program sends
    // BM_SETCHECK.
    if (s.kind == BS_AUTOCHECKBOX) {
        s.check = s.check ? BST_UNCHECKED : BST_CHECKED;
        Redraw(hwnd);
    }
    // Comes last: the parent may destroy the button while handling this, and `s` would then no
    // longer exist.
    NotifyParent(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Under capture the mouse can be left of or above the button, so the words are read as signed:
    // 0xFFFB is -5, not 65531.
    const auto x = static_cast<SHORT>(LOWORD(lParam));
    const auto y = static_cast<SHORT>(HIWORD(lParam));
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
    // Mouse moves and repeated key-downs arrive here often; without a change there is nothing to
    // repaint.
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    Redraw(hwnd);
    // Paints at once, so that a released button is drawn up before Click lets the parent do
    // lengthy work.
    UpdateWindow(hwnd);
}

// The dialog code finds push buttons by the DEFPUSHBUTTON and UNDEFPUSHBUTTON flags, so a check
// box, which answers plain DLGC_BUTTON, cannot serve as the default button.
UINT DialogCode(DWORD kind) {
    switch (kind) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

void LoseFocus(HWND hwnd, ButtonState& s) {
    s.focused = false;
    // Cleared so that the button-up still to come finds no press and does not click.
    s.tracking = false;
    SetPushed(hwnd, s, false);
    if (GetCapture() == hwnd) ReleaseCapture();
    // SetPushed does nothing when the button was already up, and the focus rectangle must go in
    // that case too.
    Redraw(hwnd);
}

void ButtonDown(HWND hwnd, ButtonState& s) {
    if (s.kind == BS_GROUPBOX) return;
    s.tracking = true;
    // With the capture the button also gets the moves and the release that happen outside it.
    SetCapture(hwnd);
    if (GetFocus() != hwnd) SetFocus(hwnd);
    SetPushed(hwnd, s, true);
}

void ButtonUp(HWND hwnd, ButtonState& s, LPARAM lParam) {
    if (!s.tracking) return;
    // The press is fully undone before Click, since the parent's handler can run a modal dialog or
    // destroy the button.
    s.tracking = false;
    ReleaseCapture();
    SetPushed(hwnd, s, false);
    if (Inside(hwnd, lParam)) Click(hwnd, s);
}

void SpaceUp(HWND hwnd, ButtonState& s) {
    // Needs a press begun earlier: a Space released after the focus moved here does nothing, nor
    // does one released during a mouse press.
    if (!s.pushed || s.tracking) return;
    SetPushed(hwnd, s, false);
    Click(hwnd, s);
}

void SetCheck(HWND hwnd, ButtonState& s, WPARAM check) {
    // Any nonzero value counts as checked. The parent is not notified, unlike after a click.
    const UINT wanted = check ? BST_CHECKED : BST_UNCHECKED;
    if (!IsCheckBox(s.kind) || s.check == wanted) return;
    s.check = wanted;
    Redraw(hwnd);
}

// Push buttons change between the plain and the default look; other kinds keep theirs.
void SetStyle(HWND hwnd, ButtonState& s, WPARAM style, LPARAM lParam) {
    if (!IsPush(s.kind) || !IsPush(style & BS_TYPEMASK)) return;
    s.kind = style & BS_TYPEMASK;
    const DWORD windowStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // Keeps the window's style in step with `kind`, leaving the bits outside BS_TYPEMASK as they
    // were.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((windowStyle & ~BS_TYPEMASK) | s.kind));
    if (LOWORD(lParam)) Redraw(hwnd);
}

LRESULT HandleButton(HWND hwnd, ButtonState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        // Without a CREATESTRUCT the kind stays BS_PUSHBUTTON.
        if (CREATESTRUCT* cs = CreateStructFromLParam(lParam)) s.kind = cs->style & BS_TYPEMASK;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(s.kind);
    case WM_SETFOCUS:
        s.focused = true;
        Redraw(hwnd);
        return 0;
    case WM_KILLFOCUS:
        LoseFocus(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(hwnd, s);
        return 0;
    case WM_MOUSEMOVE:
        if (s.tracking) SetPushed(hwnd, s, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(hwnd, s, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && s.kind != BS_GROUPBOX) SetPushed(hwnd, s, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE) SpaceUp(hwnd, s);
        return 0;
    case WM_CHAR:
        return 0;
    case BM_CLICK:
        // Clicks without showing a press or moving the focus.
        if (s.kind != BS_GROUPBOX && IsWindowEnabled(hwnd)) Click(hwnd, s);
        return 0;
    case BM_GETCHECK:
        return s.check;
    case BM_SETCHECK:
        SetCheck(hwnd, s, wParam);
        return 0;
    case BM_GETSTATE:
        return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        // Changes the look only; no click follows.
        SetPushed(hwnd, s, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        SetStyle(hwnd, s, wParam, lParam);
        return 0;
    default:
        return DefControlProc(hwnd, s.font, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterButtonClass() {
    // CS_DBLCLKS turns the second of two quick presses into WM_LBUTTONDBLCLK, which HandleButton
    // treats as another button-down.
    RegisterControlClass(kButtonClass, ControlWndProc<ButtonState, HandleButton>, CS_DBLCLKS);
}

}  // namespace win16::dialog
