// The non-client frame: border and classic double modal frame, the caption bar (dark blue with white bold
// text when active, white with black text when not), the system-menu box, and hit-testing.
#include "win16/user/nonclient.h"
#include "win16/gdi/gdi.h"
#include "win16/user/window_pos.h"

namespace win16::user {

namespace {

// Derives the frame from the style bits and the window rectangle. FrameWidth gives the border
// thickness, and the insets, the caption bar and the system-menu box are built on it in window
// coordinates, with the origin at the window's top left corner. PaintFrame draws those rectangles
// and HitTest checks points against them, so a changed metric moves both together. The client
// inset must keep matching what is painted, including the line under the caption bar.
constexpr int CaptionBarHeight = 18;  // with the line under it and the border above, 20 px as at 640 x 480
constexpr int ModalFrame = 4;
constexpr int SystemMenuWidth = 18;

bool HasModalFrame(DWORD style, DWORD exStyle) {
    if (exStyle & WS_EX_DLGMODALFRAME) return true;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this holds only for WS_DLGFRAME without
    // WS_BORDER.
    if ((style & WS_CAPTION) == WS_DLGFRAME) return true;
    // The dialog style bit only means a modal frame on a top-level window (controls use the low bits).
    return !(style & WS_CHILD) && (style & DS_MODALFRAME) && (style & WS_POPUP);
}

// The modal and sizing frames win over WS_BORDER, so a captioned window with a modal frame gets 4
// pixels, not 1.
int FrameWidth(DWORD style, DWORD exStyle) {
    if (HasModalFrame(style, exStyle) || (style & WS_THICKFRAME)) return ModalFrame;
    return (style & WS_BORDER) ? 1 : 0;
}

// Right and bottom are exclusive, and an empty or inverted rectangle draws nothing, so callers may
// pass collapsed areas.
void Fill(HDC hdc, int l, int t, int r, int b, COLORREF colour) {
    if (r <= l || b <= t) return;
    const RECT rc{static_cast<SHORT>(l), static_cast<SHORT>(t), static_cast<SHORT>(r), static_cast<SHORT>(b)};
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
}

// The four lines lie inside the rectangle, the last ones at r - 1 and b - 1.
void Outline(HDC hdc, int l, int t, int r, int b, COLORREF colour) {
    Fill(hdc, l, t, r, t + 1, colour);
    Fill(hdc, l, b - 1, r, b, colour);
    Fill(hdc, l, t, l + 1, b, colour);
    Fill(hdc, r - 1, t, r, b, colour);
}

void DrawSystemMenuBox(HDC hdc, const Rect& box) {
    Fill(hdc, box.left, box.top, box.right, box.bottom, GetSysColor(COLOR_BTNFACE));
    // The dividing line lies one pixel to the right of the box, outside it; PaintFrame starts the
    // title after it.
    Fill(hdc, box.right, box.top, box.right + 1, box.bottom, GetSysColor(COLOR_WINDOWFRAME));
    // For a box from 4 to 22 both ways, cy is 13 and the bar spans x 7 to 19 and y 11 to 15, with
    // its shadow one pixel further right and below.
    const int cy = (box.top + box.bottom) / 2;
    const int l = box.left + 3, r = box.right - 3;
    Fill(hdc, l + 1, cy + 2, r + 1, cy + 3, GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, r, cy - 1, r + 1, cy + 3, GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, l, cy - 2, r, cy + 2, GetSysColor(COLOR_BTNHIGHLIGHT));
    // Drawn after the highlight, whose outer pixels it covers.
    Outline(hdc, l, cy - 2, r, cy + 2, GetSysColor(COLOR_BTNTEXT));
}

}  // namespace

// Both bits must be set; testing for either one would take a plain border for a caption.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle) {
    const int f = FrameWidth(style, exStyle);
    FrameInsets in{f, f, f, f};
    // The extra pixel is the line under the bar. With a modal frame the top inset is 4 + 18 + 1 =
    // 23, the other sides 4.
    if (HasCaption(style)) in.top += CaptionBarHeight + 1;
    return in;
}

Rect CaptionBar(const Window& w) {
    if (!HasCaption(w.style)) return {};
    const int f = FrameWidth(w.style, w.exStyle);
    const int width = w.rect.right - w.rect.left;
    // In a window narrower than its two borders the bar collapses to zero width instead of turning
    // inside out.
    return {f, f, std::max(f, width - f), f + CaptionBarHeight};
}

Rect SystemMenuBox(const Window& w) {
    const Rect bar = CaptionBar(w);
    if (bar.empty() || !(w.style & WS_SYSMENU)) return {};
    // Cut at the bar's right edge, so that a narrow window's box stays within its bar.
    return {bar.left, bar.top, std::min(bar.right, bar.left + SystemMenuWidth), bar.bottom};
}

// Reads everything it needs from the window before asking for the DC, and does not touch the
// window pointer afterwards. Hidden windows and windows without a frame are left alone.
void PaintFrame(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr || !IsShown(*w)) return;
    const int f = FrameWidth(w->style, w->exStyle);
    if (f == 0 && !HasCaption(w->style)) return;
    const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    const bool active = w->captionActive;
    const COLORREF caption = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const std::string title = w->text;
    const Rect bar = CaptionBar(*w);
    const Rect box = SystemMenuBox(*w);

    const HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    Outline(hdc, 0, 0, width, height, frame);
    if (f == ModalFrame) {
        // Rings 1 and 2 take the caption colour between the outer line at 0 and the inner line at
        // 3, which makes up the 4 pixels of ModalFrame.
        for (int i = 1; i < ModalFrame - 1; ++i) Outline(hdc, i, i, width - i, height - i, caption);
        Outline(hdc, ModalFrame - 1, ModalFrame - 1, width - ModalFrame + 1, height - ModalFrame + 1, frame);
    }
    if (!bar.empty()) {
        Fill(hdc, bar.left, bar.top, bar.right, bar.bottom, caption);
        // This line is the extra pixel that FrameInsetsFor adds to the top inset.
        Fill(hdc, bar.left, bar.bottom, bar.right, bar.bottom + 1, frame);
        RECT text{static_cast<SHORT>(bar.left), static_cast<SHORT>(bar.top), static_cast<SHORT>(bar.right),
                  static_cast<SHORT>(bar.bottom)};
        if (!box.empty()) {
            DrawSystemMenuBox(hdc, box);
            text.left = static_cast<SHORT>(box.right + 1);
        }
        const HGDIOBJ oldFont = SelectObject(hdc, win16::gdi::DialogFont(10, true));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawText(hdc, title.c_str(), static_cast<int>(title.size()), &text,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The previous font goes back before the DC is released.
        SelectObject(hdc, oldFont);
    }
    ReleaseDC(hwnd, hdc);
}

int HitTest(HWND hwnd, int x, int y) {
    Window* w = Find(hwnd);
    if (w == nullptr) return HTNOWHERE;
    const Rect r = WindowScreenRect(*w);
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return HTNOWHERE;
    const int lx = x - r.left, ly = y - r.top;
    const auto inside = [&](const Rect& a) { return lx >= a.left && lx < a.right && ly >= a.top && ly < a.bottom; };
    if (inside(ClientRectInWindow(*w))) return HTCLIENT;
    // The box lies inside the caption bar, so it must be tested first, or it would be reported as
    // HTCAPTION.
    if (inside(SystemMenuBox(*w))) return HTSYSMENU;
    if (inside(CaptionBar(*w))) return HTCAPTION;
    // What is left is the border and the line under the caption.
    return HTBORDER;
}

}  // namespace win16::user
