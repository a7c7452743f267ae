// The SCROLLBAR control class (vertical and horizontal bars with arrows and a thumb) and the scroll-bar
// calls on SB_CTL, which reach the control through its SBM_ messages.
//
// NOTES (classic behaviours left out): the standard scroll bars of a window (SB_HORZ / SB_VERT), the
// auto-repeat of a held arrow, keyboard scrolling.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/user/control_common.h"
#include "win16/user/dialog_manager.h"
#include "win16/user/system_colors.h"

namespace win16::dialog {

namespace {

// Turns mouse input on a bar into WM_VSCROLL or WM_HSCROLL messages to its parent. HandleScrollBar
// routes each message with the bar's ScrollState, and painting, hit testing and dragging share the
// geometry from LayoutOf. A press records the part and takes the capture, moves act on that part,
// and a release or a cancel clears it. The mouse never changes pos itself: the bar reports, and
// pos moves only through SBM_SETPOS or SBM_SETRANGE. The global calls at the end wrap those
// messages.
enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollState {
    bool vertical = true;
    // SetPosition and SetRange keep pos within min and max. A max at or below min is an empty
    // range: pos is then min, and the bar ignores presses.
    int min = 0, max = 100, pos = 0;
    Part pressed = Part::None;
    bool pressedInside = false;
    int dragOffset = 0;  // cursor minus thumb start, along the bar
    // The position the dragged thumb stands for. LayoutOf uses it in place of pos only while the
    // thumb is pressed, so pos keeps its old value during a drag.
    int trackPos = 0;
    HFONT font;  // kept for WM_GETFONT; a bar draws no text
};

// The bar's geometry along its length: arrows at both ends, the thumb in the shaft between.
struct Layout {
    int length = 0;  // along the bar
    int breadth = 0;  // across it
    int arrow = 0;  // each arrow's length
    int thumb = 0;  // 0 when the shaft has no room for a thumb
    int thumbStart = 0;
};

Layout LayoutOf(HWND hwnd, const ScrollState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    Layout l;
    l.length = s.vertical ? rc.bottom - rc.top : rc.right - rc.left;
    l.breadth = s.vertical ? rc.right - rc.left : rc.bottom - rc.top;
    // A bar too short for a thumb is two arrows sharing the line between them, as a spin control looks.
    l.arrow = std::min(l.breadth, l.length / 2);
    // With breadth 16 and length 40, arrows of 16 would leave a shaft of 8, too short for the
    // square thumb, so each arrow becomes 20. An odd length rounds up and the arrows overlap by
    // one pixel, which HitTest gives to LineUp.
    if (l.length - 2 * l.arrow < l.breadth) l.arrow = (l.length + 1) / 2;
    const int shaft = l.length - 2 * l.arrow;
    l.thumb = shaft >= l.breadth ? l.breadth : 0;
    if (l.thumb && s.max > s.min) {
        const int pos = s.pressed == Part::Thumb ? s.trackPos : s.pos;
        // The thumb's start moves over the shaft less the thumb's own length. With breadth 16,
        // length 132, range 0 to 100 and pos 50, the shaft is 100 and the start is 16 + 84 * 50 /
        // 100 = 58.
        l.thumbStart = l.arrow + (shaft - l.thumb) * (pos - s.min) / (s.max - s.min);
    } else {
        l.thumbStart = l.arrow;
    }
    return l;
}

// The arrows are tested first, so a bar without a shaft still answers over its whole length. The
// thumb's two sides are told apart only when there is a thumb.
Part HitTest(const Layout& l, int along) {
    if (along < l.arrow) return Part::LineUp;
    if (along >= l.length - l.arrow) return Part::LineDown;
    if (!l.thumb) return Part::None;
    if (along < l.thumbStart) return Part::PageUp;
    if (along >= l.thumbStart + l.thumb) return Part::PageDown;
    return Part::Thumb;
}

void Send(HWND hwnd, const ScrollState& s, UINT code, int pos) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    // The low word carries the position, cut to 16 bits, and the high word the bar's handle, so a
    // parent with several bars can tell them apart. The parent's procedure runs before this
    // returns and may set a new pos meanwhile.
    SendMessage(parent, s.vertical ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(code),
                MAKELPARAM(static_cast<WORD>(pos), hwnd.value));
}

// A grey 3-D box inside a black frame, as the arrows and the thumb are drawn.
void Box(HDC dc, RECT rc, bool pressed) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    FrameRect(dc, &rc, win16::user::SysColorBrush(COLOR_WINDOWFRAME));
    RECT in = MakeRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    FillColor(dc, in, face);
    if (pressed) {
        FillColor(dc, MakeRect(in.left, in.top, in.right, in.top + 1), shadow);
        FillColor(dc, MakeRect(in.left, in.top, in.left + 1, in.bottom), shadow);
        return;
    }
    FillColor(dc, MakeRect(in.left, in.top, in.right - 1, in.top + 1), highlight);
    FillColor(dc, MakeRect(in.left, in.top, in.left + 1, in.bottom - 1), highlight);
    FillColor(dc, MakeRect(in.left, in.bottom - 1, in.right, in.bottom), shadow);
    FillColor(dc, MakeRect(in.right - 1, in.top, in.right, in.bottom), shadow);
    // The second shadow line is drawn only where more than 6 pixels remain each way, so that small
    // boxes keep some face.
    if (in.bottom - in.top > 6 && in.right - in.left > 6) {
        FillColor(dc, MakeRect(in.left + 1, in.bottom - 2, in.right, in.bottom - 1), shadow);
        FillColor(dc, MakeRect(in.right - 2, in.top + 1, in.right - 1, in.bottom), shadow);
    }
}

// A solid triangle pointing up, down, left or right, centred in rc.
void Triangle(HDC dc, const RECT& rc, Part part, bool vertical, bool pressed, COLORREF color) {
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    const int size = std::max(2, std::min(w, h) / 4);  // rows of the triangle
    const int shift = pressed ? 1 : 0;
    // An even width has no middle pixel, so the left one of the middle two is taken: 7 for a box
    // from 0 to 16. The height is treated alike.
    const int cx = rc.left + w / 2 + shift - (w % 2 == 0 ? 1 : 0);
    const int cy = rc.top + h / 2 + shift - (h % 2 == 0 ? 1 : 0);
    const bool towardsStart = part == Part::LineUp;
    for (int row = 0; row < size; ++row) {
        // Row 0 is the tip when pointing to the start of the bar, and the base otherwise. Four
        // rows are 1, 3, 5 and 7 pixels wide.
        const int half = towardsStart ? row : size - 1 - row;
        const int at = row - size / 2;
        for (int k = -half; k <= half; ++k) {
            if (vertical)
                SetPixel(dc, cx + k, cy + at, color);
            else
                SetPixel(dc, cx + at, cy + k, color);
        }
    }
}

void Paint(HWND hwnd, ScrollState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH shaft = ControlColors(hwnd, dc, CTLCOLOR_SCROLLBAR);
    const Layout l = LayoutOf(hwnd, s);
    auto span = [&](int from, int to) {
        return s.vertical ? MakeRect(rc.left, rc.top + from, rc.right, rc.top + to)
                          : MakeRect(rc.left + from, rc.top, rc.left + to, rc.bottom);
    };
    RECT middle = span(l.arrow, l.length - l.arrow);
    FillRect(dc, &middle, shaft);
    FrameRect(dc, &rc, win16::user::SysColorBrush(COLOR_WINDOWFRAME));
    // An empty range looks disabled, with grey arrows and no thumb, in step with ButtonDown, which
    // ignores presses then.
    const bool enabled = IsWindowEnabled(hwnd) && s.max > s.min;
    const COLORREF arrowColor = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    for (Part part : {Part::LineUp, Part::LineDown}) {
        RECT box = part == Part::LineUp ? span(0, l.arrow) : span(l.length - l.arrow, l.length);
        const bool pressed = s.pressed == part && s.pressedInside;
        Box(dc, box, pressed);
        Triangle(dc, box, part, s.vertical, pressed, arrowColor);
    }
    if (l.thumb && enabled) {
        RECT thumb = span(l.thumbStart, l.thumbStart + l.thumb);
        Box(dc, thumb, false);
    }
    EndPaint(hwnd, &ps);
}

int Along(const ScrollState& s, LPARAM lParam) {
    // The cast keeps the sign: under capture the cursor can lie before the bar's start, and 0xFFFB
    // must read as -5, not 65531.
    return s.vertical ? static_cast<SHORT>(HIWORD(lParam)) : static_cast<SHORT>(LOWORD(lParam));
}

UINT CodeOf(Part part) {
    switch (part) {
    case Part::LineUp:
        return SB_LINEUP;
    case Part::LineDown:
        return SB_LINEDOWN;
    case Part::PageUp:
        return SB_PAGEUP;
    // Only PageDown gets here, since ButtonDown passes neither None nor Thumb.
    default:
        return SB_PAGEDOWN;
    }
}

int TrackPosition(HWND hwnd, const ScrollState& s, int along) {
    ScrollState probe = s;
    probe.pressed = Part::None;
    const Layout l = LayoutOf(hwnd, probe);
    const int room = l.length - 2 * l.arrow - l.thumb;
    // Without room to move or a range to cover there is nothing to map, and the division below
    // needs a room above zero.
    if (room <= 0 || s.max <= s.min) return s.pos;
    // A cursor dragged past either end holds the thumb at that end.
    const int start = std::clamp(along - s.dragOffset - l.arrow, 0, room);
    // The inverse of the thumb start in LayoutOf, rounded to the nearest position by adding half
    // the room. With room 84 and range 0 to 100, a start of 10 gives (1000 + 42) / 84 = 12, where
    // plain division would give 11.
    return s.min + (start * (s.max - s.min) + room / 2) / room;
}

// A press on an arrow or the shaft scrolls at once; one on the thumb starts dragging it.
void ButtonDown(HWND hwnd, ScrollState& s, LPARAM lParam) {
    if (s.max <= s.min) return;
    const Layout l = LayoutOf(hwnd, s);
    const int along = Along(s, lParam);
    const Part part = HitTest(l, along);
    if (part == Part::None) return;
    s.pressed = part;
    s.pressedInside = true;
    // The capture brings moves and the release here even when the cursor has left the bar.
    SetCapture(hwnd);
    if (part == Part::Thumb) {
        // Keeps the grabbed point of the thumb under the cursor: a press at 63 on a thumb starting
        // at 58 stores 5, which TrackPosition takes off again.
        s.dragOffset = along - l.thumbStart;
        // LayoutOf reads trackPos from now on, so it must start at pos or the thumb would jump.
        s.trackPos = s.pos;
    } else {
        Redraw(hwnd);
        Send(hwnd, s, CodeOf(part), 0);
    }
}

// The dragged thumb follows the cursor; a pressed arrow or shaft part looks pressed while the cursor is on it.
void MouseMove(HWND hwnd, ScrollState& s, LPARAM lParam) {
    if (s.pressed == Part::Thumb) {
        const int pos = TrackPosition(hwnd, s, Along(s, lParam));
        // Several pixels can map to one position, so the parent hears only of real changes.
        if (pos != s.trackPos) {
            s.trackPos = pos;
            Redraw(hwnd);
            Send(hwnd, s, SB_THUMBTRACK, pos);
        }
    } else if (s.pressed != Part::None) {
        const bool inside = HitTest(LayoutOf(hwnd, s), Along(s, lParam)) == s.pressed;
        if (inside != s.pressedInside) {
            s.pressedInside = inside;
            Redraw(hwnd);
        }
    }
}

void ButtonUp(HWND hwnd, ScrollState& s) {
    if (s.pressed == Part::None) return;
    const Part part = s.pressed;
    // Cleared before the capture is released and the parent is called, so a CancelPress arriving
    // meanwhile finds nothing to do. From here the thumb is laid out at pos again, and stays at
    // its old place unless the parent sets the new one.
    s.pressed = Part::None;
    ReleaseCapture();
    Redraw(hwnd);
    if (part == Part::Thumb) Send(hwnd, s, SB_THUMBPOSITION, s.trackPos);
    // Ends each released press, whichever part it was on and wherever the cursor is now.
    Send(hwnd, s, SB_ENDSCROLL, 0);
}

// Drops the press without telling the parent: no SB_THUMBPOSITION or SB_ENDSCROLL follows, and a
// dragged thumb goes back to pos.
void CancelPress(HWND hwnd, ScrollState& s) {
    if (s.pressed == Part::None) return;
    s.pressed = Part::None;
    // The capture may already belong to another window, which must keep it.
    if (GetCapture() == hwnd) ReleaseCapture();
    Redraw(hwnd);
}

// Returns the position before.
int SetPosition(HWND hwnd, ScrollState& s, WPARAM pos, LPARAM redraw) {
    const int old = s.pos;
    // The word is read as signed, so 0xFFFF means -1. The inner max keeps the bounds in order when
    // max is below min, as std::clamp requires.
    s.pos = std::clamp(static_cast<int>(static_cast<SHORT>(pos)), s.min, std::max(s.min, s.max));
    if (redraw && s.pos != old) Redraw(hwnd);
    return old;
}

void SetRange(HWND hwnd, ScrollState& s, WPARAM redraw, LPARAM range) {
    s.min = static_cast<SHORT>(LOWORD(range));
    s.max = static_cast<SHORT>(HIWORD(range));
    // A new range can leave the old position outside it: pos 80 becomes 50 under a range of 0 to
    // 50.
    s.pos = std::clamp(s.pos, s.min, std::max(s.min, s.max));
    if (redraw) Redraw(hwnd);
}

LRESULT HandleScrollBar(HWND hwnd, ScrollState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        if (CREATESTRUCT* cs = CreateStructFromLParam(lParam)) s.vertical = (cs->style & SBS_VERT) != 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click and
    // must scroll like the first.
    case WM_LBUTTONDBLCLK:
        ButtonDown(hwnd, s, lParam);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(hwnd, s, lParam);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(hwnd, s);
        return 0;
    case WM_CANCELMODE:
        CancelPress(hwnd, s);
        return 0;
    case WM_KILLFOCUS:
        CancelPress(hwnd, s);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case SBM_SETPOS:
        return SetPosition(hwnd, s, wParam, lParam);
    case SBM_GETPOS:
        return s.pos;
    case SBM_SETRANGE:
        SetRange(hwnd, s, wParam, lParam);
        return 0;
    case SBM_GETRANGE:
        // Minimum in the low word, maximum in the high word, as GetScrollRange unpacks them.
        return MAKELONG(static_cast<WORD>(s.min), static_cast<WORD>(s.max));
    default:
        return DefControlProc(hwnd, s.font, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClass() {
    RegisterControlClass(kScrollBarClass, ControlWndProc<ScrollState, HandleScrollBar>, CS_DBLCLKS);
}

}  // namespace win16::dialog

int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL fRedraw) {
    if (fnBar != SB_CTL) return 0;
    // The cast restores the sign of a negative old position.
    return static_cast<SHORT>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(nPos), fRedraw));
}

int GetScrollPos(HWND hwnd, int fnBar) {
    if (fnBar != SB_CTL) return 0;
    return static_cast<SHORT>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
}

void SetScrollRange(HWND hwnd, int fnBar, int nMinPos, int nMaxPos, BOOL fRedraw) {
    if (fnBar != SB_CTL) return;
    SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(fRedraw),
                MAKELPARAM(static_cast<WORD>(nMinPos), static_cast<WORD>(nMaxPos)));
}

void GetScrollRange(HWND hwnd, int fnBar, int* lpnMinPos, int* lpnMaxPos) {
    int lo = 0, hi = 0;
    if (fnBar == SB_CTL) {
        const auto range = static_cast<DWORD>(SendMessage(hwnd, SBM_GETRANGE, 0, 0));
        lo = static_cast<SHORT>(LOWORD(range));
        hi = static_cast<SHORT>(HIWORD(range));
    }
    // Either pointer may be null. Both values are 0 for a bar other than SB_CTL.
    if (lpnMinPos) *lpnMinPos = lo;
    if (lpnMaxPos) *lpnMaxPos = hi;
}
