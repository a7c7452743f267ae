// The EDIT control class, single-line: typing, selection, the caret, the password style, the text limit, and
// a notification to the parent on every change. The text always scrolls sideways to keep the caret visible.
// WS_BORDER's black border is the window frame that USER draws.
//
// NOTES (classic behaviours left out): multi-line edits, the clipboard (Shift+Delete only deletes), undo,
// ES_UPPERCASE / ES_LOWERCASE, EM_REPLACESEL and the other EM_ messages no caller sends.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/user/control_common.h"
#include "win16/user/dialog_manager.h"
#include "win16/user/password_stars.h"
#include "win16/user/system_colors.h"

namespace win16::dialog {

namespace {

constexpr std::size_t kDefaultLimit = 30000;
constexpr int kMargin = 3;  // between the border and the text, as classic fields keep

struct EditState {
    std::string text;
    std::size_t limit = kDefaultLimit;
    int anchor = 0;  // the selection runs from anchor to caret, either way round
    int caret = 0;
    int scroll = 0;  // the first character shown
    char passwordChar = 0;
    DWORD style = 0;
    HFONT font;
    bool focused = false;
    bool selecting = false;  // the mouse is dragging a selection

    int SelStart() const { return std::min(anchor, caret); }
    int SelEnd() const { return std::max(anchor, caret); }
    int Length() const { return static_cast<int>(text.size()); }
    std::string Shown() const { return passwordChar ? std::string(text.size(), passwordChar) : text; }
};

// The '*' placeholder is drawn as stars (password_stars.h), not taken from the face.
bool DrawsStars(const EditState& s) { return s.passwordChar == '*'; }

// Text measurement in the control's font, on the control's own DC or on one the caller holds.
class Measure {
public:
    Measure(HWND hwnd, const EditState& s) : Measure(hwnd, s, HDC{}) {}
    Measure(HWND hwnd, const EditState& s, HDC painting)
        : hwnd_(hwnd), dc_(painting ? painting : GetDC(hwnd)), owned_(!painting), stars_(DrawsStars(s)) {
        if (owned_ && s.font) old_ = SelectObject(dc_, s.font);
        GetTextMetrics(dc_, &tm_);
        shown_ = s.Shown();
    }
    ~Measure() {
        if (!owned_) return;
        if (old_) SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    // Width of the shown characters [from, to).
    int Width(int from, int to) const {
        if (to <= from) return 0;
        if (stars_) return (to - from) * StarAdvance(tm_);
        return LOWORD(GetTextExtent(dc_, shown_.c_str() + from, to - from));
    }
    const TEXTMETRIC& Metrics() const { return tm_; }

private:
    HWND hwnd_;
    HDC dc_;
    bool owned_;
    bool stars_;
    HGDIOBJ old_;
    TEXTMETRIC tm_;
    std::string shown_;
};

RECT TextArea(HWND hwnd) {
    // A WS_BORDER field's black border is its window frame, outside the client area.
    RECT rc;
    GetClientRect(hwnd, &rc);
    rc.left = static_cast<SHORT>(rc.left + kMargin);
    rc.right = static_cast<SHORT>(rc.right - kMargin);
    return rc;
}

void ScrollToCaret(HWND hwnd, EditState& s) {
    Measure m(hwnd, s);
    RECT area = TextArea(hwnd);
    const int width = std::max(1, area.right - area.left);
    if (s.caret < s.scroll) s.scroll = s.caret;
    while (s.scroll < s.caret && m.Width(s.scroll, s.caret) >= width) ++s.scroll;
    // Show as much as fits when the end of the text leaves room on the right.
    while (s.scroll > 0 && m.Width(s.scroll - 1, s.Length()) < width) --s.scroll;
}

int CharAt(HWND hwnd, EditState& s, int x) {
    Measure m(hwnd, s);
    RECT area = TextArea(hwnd);
    const int offset = x - area.left;
    if (offset <= 0) return std::max(0, s.scroll - (x < area.left ? 1 : 0));
    for (int i = s.scroll; i < s.Length(); ++i) {
        const int left = m.Width(s.scroll, i);
        const int right = m.Width(s.scroll, i + 1);
        if (offset < (left + right) / 2 + 1) return i;
    }
    return s.Length();
}

// Every change reaches the parent as EN_UPDATE before it is shown and EN_CHANGE after.
void Changed(HWND hwnd, EditState& s) {
    ScrollToCaret(hwnd, s);
    NotifyParent(hwnd, EN_UPDATE);
    Redraw(hwnd);
    NotifyParent(hwnd, EN_CHANGE);
}

bool DeleteSelection(EditState& s) {
    if (s.anchor == s.caret) return false;
    const int start = s.SelStart();
    s.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(s.SelEnd() - start));
    s.anchor = s.caret = start;
    return true;
}

void Type(HWND hwnd, EditState& s, char c) {
    const std::size_t kept = s.text.size() - static_cast<std::size_t>(s.SelEnd() - s.SelStart());
    if (kept + 1 > s.limit) {
        MessageBeep(0);
        NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    DeleteSelection(s);
    s.text.insert(s.text.begin() + s.caret, c);
    s.anchor = s.caret = s.caret + 1;
    Changed(hwnd, s);
}

void MoveCaret(HWND hwnd, EditState& s, int to, bool extend) {
    to = std::clamp(to, 0, s.Length());
    s.caret = to;
    if (!extend) s.anchor = to;
    ScrollToCaret(hwnd, s);
    Redraw(hwnd);
}

void KeyDown(HWND hwnd, EditState& s, WPARAM vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (vk) {
    case VK_LEFT:
        if (!shift && s.anchor != s.caret)
            MoveCaret(hwnd, s, s.SelStart(), false);
        else
            MoveCaret(hwnd, s, s.caret - 1, shift);
        break;
    case VK_RIGHT:
        if (!shift && s.anchor != s.caret)
            MoveCaret(hwnd, s, s.SelEnd(), false);
        else
            MoveCaret(hwnd, s, s.caret + 1, shift);
        break;
    case VK_HOME:
        MoveCaret(hwnd, s, 0, shift);
        break;
    case VK_END:
        MoveCaret(hwnd, s, s.Length(), shift);
        break;
    case VK_BACK:
        if (DeleteSelection(s)) {
            Changed(hwnd, s);
        } else if (s.caret > 0) {
            s.text.erase(static_cast<std::size_t>(s.caret - 1), 1);
            s.anchor = s.caret = s.caret - 1;
            Changed(hwnd, s);
        }
        break;
    case VK_DELETE:
        if (DeleteSelection(s)) {
            Changed(hwnd, s);
        } else if (s.caret < s.Length()) {
            s.text.erase(static_cast<std::size_t>(s.caret), 1);
            Changed(hwnd, s);
        }
        break;
    default:
        break;
    }
}

// Draws the shown characters [from, to) from x in the DC's text colour.
void DrawShown(HDC dc, const EditState& s, const Measure& m, const RECT& line, int x, int from, int to) {
    if (to <= from) return;
    if (!DrawsStars(s)) {
        RECT at = line;
        at.left = static_cast<SHORT>(x);
        DrawText(dc, s.Shown().c_str() + from, to - from, &at, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const TEXTMETRIC& tm = m.Metrics();
    const int advance = StarAdvance(tm), size = StarSize(tm);
    // Centred on the capitals, as the face's letters stand.
    const int cy = line.top + tm.tmInternalLeading + (tm.tmAscent - tm.tmInternalLeading) / 2;
    HBRUSH ink = CreateSolidBrush(GetTextColor(dc));
    for (int i = from; i < to && x < line.right; ++i, x += advance) DrawStar(dc, x + size / 2, cy, size, ink);
    DeleteObject(ink);
}

void Paint(HWND hwnd, EditState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH background = ControlColors(hwnd, dc, CTLCOLOR_EDIT);
    FillRect(dc, &rc, background);
    HGDIOBJ oldFont = s.font ? SelectObject(dc, s.font) : HGDIOBJ{};
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);

    const Measure m(hwnd, s, dc);
    const TEXTMETRIC& tm = m.Metrics();
    RECT area = TextArea(hwnd);
    const int top = area.top + std::max(0, (area.bottom - area.top - tm.tmHeight) / 2);
    RECT line{area.left, static_cast<SHORT>(top), area.right, static_cast<SHORT>(top + tm.tmHeight)};
    DrawShown(dc, s, m, line, area.left, s.scroll, s.Length());
    if (s.focused && s.anchor != s.caret) {
        const int from = std::max(s.SelStart(), s.scroll);
        const int to = s.SelEnd();
        if (to > from) {
            RECT sel = line;
            sel.left = static_cast<SHORT>(std::min<int>(area.right, area.left + m.Width(s.scroll, from)));
            sel.right = static_cast<SHORT>(std::min<int>(area.right, area.left + m.Width(s.scroll, to)));
            FillRect(dc, &sel, win16::user::SysColorBrush(COLOR_HIGHLIGHT));
            const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            DrawShown(dc, s, m, sel, sel.left, from, to);
            SetTextColor(dc, oldText);
        }
    }
    if (s.focused && s.caret >= s.scroll) {
        const int x = std::max<int>(0, area.left + m.Width(s.scroll, s.caret) - 1);  // just before the character
        if (x <= area.right) {
            RECT bar{static_cast<SHORT>(x), line.top, static_cast<SHORT>(x + 1), line.bottom};
            InvertRect(dc, &bar);
        }
    }
    if (oldFont) SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

void TakeCreation(EditState& s, LPARAM lParam) {
    CREATESTRUCT* cs = CreateStructFromLParam(lParam);
    if (!cs) return;
    s.style = cs->style;
    if (cs->style & ES_PASSWORD) s.passwordChar = '*';
    if (cs->lpszName) s.text = cs->lpszName;
}

void SetText(HWND hwnd, EditState& s, LPARAM lParam) {
    const char* text = static_cast<const char*>(LParamToPointer(lParam));
    s.text = text ? text : "";
    s.anchor = s.caret = s.scroll = 0;
    Changed(hwnd, s);
}

// Copies at most size - 1 characters and the terminator; returns how many characters.
LRESULT CopyText(const EditState& s, WPARAM size, LPARAM lParam) {
    char* buffer = static_cast<char*>(LParamToPointer(lParam));
    if (!buffer || size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(s.text.size(), size - 1u);
    s.text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

void Char(HWND hwnd, EditState& s, WPARAM wParam) {
    const auto c = static_cast<unsigned char>(wParam);
    if (c >= 0x20 && c != 0x7F && !(s.style & ES_READONLY)) Type(hwnd, s, static_cast<char>(c));
}

void ButtonDown(HWND hwnd, EditState& s, WPARAM wParam, LPARAM lParam) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    const int at = CharAt(hwnd, s, static_cast<SHORT>(LOWORD(lParam)));
    MoveCaret(hwnd, s, at, (wParam & MK_SHIFT) != 0);
    s.selecting = true;
    SetCapture(hwnd);
}

void StopSelecting(EditState& s) {
    if (!s.selecting) return;
    s.selecting = false;
    ReleaseCapture();
}

void GainFocus(HWND hwnd, EditState& s) {
    s.focused = true;
    Redraw(hwnd);
    NotifyParent(hwnd, EN_SETFOCUS);
}

void LoseFocus(HWND hwnd, EditState& s) {
    s.focused = false;
    StopSelecting(s);
    Redraw(hwnd);
    NotifyParent(hwnd, EN_KILLFOCUS);
}

// LOWORD(lParam) 0xFFFF takes the selection away; HIWORD(lParam) 0xFFFF selects to the end.
void SetSelection(HWND hwnd, EditState& s, LPARAM lParam) {
    const WORD start = LOWORD(lParam);
    const WORD end = HIWORD(lParam);
    if (start == 0xFFFF) {
        s.anchor = s.caret;
    } else {
        s.anchor = std::min<int>(start, s.Length());
        s.caret = end == 0xFFFF ? s.Length() : std::min<int>(end, s.Length());
    }
    ScrollToCaret(hwnd, s);
    Redraw(hwnd);
}

LRESULT HandleEdit(HWND hwnd, EditState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCCREATE:
        TakeCreation(s, lParam);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        SetText(hwnd, s, lParam);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(s, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return s.Length();
    case WM_CHAR:
        Char(hwnd, s, wParam);
        return 0;
    case WM_KEYDOWN:
        if (!(s.style & ES_READONLY) || (wParam != VK_BACK && wParam != VK_DELETE)) KeyDown(hwnd, s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(hwnd, s, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (s.selecting) MoveCaret(hwnd, s, CharAt(hwnd, s, static_cast<SHORT>(LOWORD(lParam))), true);
        return 0;
    case WM_LBUTTONUP:
        StopSelecting(s);
        return 0;
    case WM_SETFOCUS:
        GainFocus(hwnd, s);
        return 0;
    case WM_KILLFOCUS:
        LoseFocus(hwnd, s);
        return 0;
    case EM_SETSEL:
        SetSelection(hwnd, s, lParam);
        return 0;
    case EM_GETSEL:
        return MAKELONG(static_cast<WORD>(s.SelStart()), static_cast<WORD>(s.SelEnd()));
    case EM_LIMITTEXT:
        s.limit = wParam ? wParam : 0xFFFF;
        return 0;
    case EM_SETPASSWORDCHAR:
        s.passwordChar = static_cast<char>(wParam);
        Redraw(hwnd);
        return 0;
    case WM_NCDESTROY:
        // What was typed into a password field does not stay behind in freed memory.
        std::fill(s.text.begin(), s.text.end(), '\0');
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default:
        return DefControlProc(hwnd, s.font, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass() { RegisterControlClass(kEditClass, ControlWndProc<EditState, HandleEdit>, CS_DBLCLKS); }

}  // namespace win16::dialog
