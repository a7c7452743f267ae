// Pop-up menus in the classic look: white, with black text in the system font, greyed items in grey, the
// selected item in the selection colours, a black line around and a shadow to the right and below; and the
// loop that tracks them.
//
// NOTES (classic behaviours left out): submenus, check marks, owner-drawn items, menu bars.
#include "win16/user/popup_menu.h"

#include <algorithm>
#include <vector>

#include "win16/backend/backend.h"
#include "win16/gdi/gdi.h"
#include "win16/user/control_common.h"
#include "win16/user/mnemonic.h"
#include "win16/user/user_state.h"

namespace win16::user {

namespace {

// Runs a pop-up menu as a loop of its own and returns the outcome to the caller. TrackPopupMenu
// creates a Tracker, whose Run makes the window, measures the items, places the menu on the
// screen, takes the mouse capture and handles messages until done_ is set or the capture is lost.
// Mouse and Key change the selection or fill in the result. Painting arrives through
// MenuWindowProc, which finds the Tracker by window handle in the list of open menus.
constexpr const char* kMenuClass = "#32768";
constexpr int kShadow = 2;  // the shadow's width to the right and below
constexpr int kSeparatorHeight = 8;
constexpr int kItemPadding = 3;  // above and below the text, together
constexpr int kTextLeft = 14;  // the room for a check mark that the classic menus keep
constexpr int kShortcutGap = 16;
constexpr int kTextRight = 8;
// Bit 30 of a key message's lParam is set when the key was already down.
constexpr LPARAM kRepeatBit = 1 << 30;

HFONT MenuFont() { return win16::gdi::DialogFont(10, true); }

void Fill(HDC hdc, int l, int t, int r, int b, COLORREF colour) {
    dialog::FillColor(hdc, dialog::MakeRect(l, t, r, b), colour);
}

// The label before the tab and the shortcut after it.
std::string LabelOf(const std::string& text) { return text.substr(0, text.find('\t')); }
// Without a tab there is no shortcut and the result is empty.
std::string ShortcutOf(const std::string& text) {
    const std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// What shows of a label: "&&" is one '&', a single '&' marks the next letter.
std::string Shown(const std::string& label) {
    // "Save &as" becomes "Save as" and "A&&B" becomes "A&B"; an '&' at the very end is kept. Used
    // for measuring only, since DrawText handles the prefix itself.
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        out += label[i];
    }
    return out;
}

// GetTextExtent packs the width in the low word and the height in the high word.
int TextWidth(HDC hdc, const std::string& text) {
    return LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
}

bool Contains(const Rect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

class Tracker;
// Holds plain pointers without owning them; each Tracker enters and removes itself.
std::vector<Tracker*>& OpenMenus() {
    static std::vector<Tracker*> open;
    return open;
}

// Lives for one showing of a menu. It cannot be copied because the list of open menus holds its
// address, and it only views the items, so the caller's array must outlive it.
class Tracker {
public:
    Tracker(std::span<const PopupMenuItem> items, const PopupMenuRequest& request) : items_(items), request_(request) {
        OpenMenus().push_back(this);
    }
    ~Tracker() { std::erase(OpenMenus(), this); }
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    static Tracker* Of(HWND popup) {
        for (Tracker* t : OpenMenus())
            if (t->popup_ == popup) return t;
        return nullptr;
    }

    PopupMenuResult Run();
    void Paint(HDC hdc) const;

private:
    void LayOut(HDC hdc);
    // An empty text marks a separator. The range check lets callers pass -1 for no row. Greyed
    // items count as selectable; they are refused only when chosen.
    bool Selectable(int row) const { return row >= 0 && row < Rows() && !items_[row].text.empty(); }
    int Rows() const { return static_cast<int>(items_.size()); }
    int RowAt(POINT screen) const;
    void DrawRow(HDC hdc, int row) const;
    void Redraw(int row) const;
    void Select(int row);
    void Step(int direction, int from);
    void Choose(int row, bool byMouse, POINT at);
    void Mouse(const MSG& msg);
    void Key(const MSG& msg);

    std::span<const PopupMenuItem> items_;
    PopupMenuRequest request_;
    PopupMenuResult result_;
    HWND popup_;
    // One rectangle per item in the same order, so a row number indexes both.
    std::vector<Rect> rows_;  // client coordinates, inside the frame line
    int width_ = 0, height_ = 0;  // the menu without its shadow
    int shortcutRight_ = 0;
    int selected_ = -1;
    // Lets a selection made with the keys survive mouse moves outside the menu when the pointer
    // was not inside before.
    bool mouseInside_ = false;
    bool done_ = false;
};

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;  // the paint covers the menu; the shadow's corners keep what is below
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even when no Tracker is found, as they clear the invalid
        // area that would otherwise keep asking for WM_PAINT.
        const HDC hdc = BeginPaint(hwnd, &ps);
        if (const Tracker* t = Tracker::Of(hwnd)) t->Paint(hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// The menu font must already be selected into the DC, since both text widths and row heights come
// from it.
void Tracker::LayOut(HDC hdc) {
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    int labels = 0, shortcuts = 0;
    for (const PopupMenuItem& item : items_) {
        labels = std::max(labels, TextWidth(hdc, Shown(LabelOf(item.text))));
        shortcuts = std::max(shortcuts, TextWidth(hdc, ShortcutOf(item.text)));
    }
    // Labels 60 wide and shortcuts 40 wide give 1 + 14 + 60 + 16 + 40 + 8 + 1 = 140; without
    // shortcuts the gap goes too, leaving 84.
    width_ = 1 + kTextLeft + labels + (shortcuts ? kShortcutGap + shortcuts : 0) + kTextRight + 1;
    shortcutRight_ = width_ - 1 - kTextRight;
    int y = 1;
    rows_.clear();
    for (const PopupMenuItem& item : items_) {
        // With a text height of 16 an item takes 19 pixels, so item, separator and item run from 1
        // to 47 and the menu is 48 high.
        const int h = item.text.empty() ? kSeparatorHeight : tm.tmHeight + kItemPadding;
        rows_.push_back({1, y, width_ - 1, y + h});
        y += h;
    }
    height_ = y + 1;
}

// Takes screen coordinates and returns -1 for a point on the frame line or outside the rows.
int Tracker::RowAt(POINT screen) const {
    POINT p = screen;
    ScreenToClient(popup_, &p);
    for (int i = 0; i < Rows(); ++i)
        if (Contains(rows_[i], p)) return i;
    return -1;
}

void Tracker::Paint(HDC hdc) const {
    Fill(hdc, 0, 0, width_, 1, GetSysColor(COLOR_WINDOWFRAME));
    Fill(hdc, 0, height_ - 1, width_, height_, GetSysColor(COLOR_WINDOWFRAME));
    Fill(hdc, 0, 0, 1, height_, GetSysColor(COLOR_WINDOWFRAME));
    Fill(hdc, width_ - 1, 0, width_, height_, GetSysColor(COLOR_WINDOWFRAME));
    // Both strips start kShadow pixels in, so the top right and bottom left corners stay
    // unpainted. A menu of 140 by 48 has its right strip at x 140 to 142, y 2 to 50.
    Fill(hdc, width_, kShadow, width_ + kShadow, height_ + kShadow, GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, kShadow, height_, width_, height_ + kShadow, GetSysColor(COLOR_BTNSHADOW));
    const HGDIOBJ oldFont = SelectObject(hdc, MenuFont());
    for (int i = 0; i < Rows(); ++i) DrawRow(hdc, i);
    SelectObject(hdc, oldFont);
}

// Expects the menu font in the DC; Paint and Redraw both select it first. The row's background is
// filled each time, so a row can be redrawn alone.
void Tracker::DrawRow(HDC hdc, int row) const {
    const Rect r = rows_[row];
    const PopupMenuItem& item = items_[row];
    if (item.text.empty()) {
        Fill(hdc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_MENU));
        const int line = (r.top + r.bottom) / 2;
        Fill(hdc, r.left, line, r.right, line + 1, GetSysColor(COLOR_WINDOWFRAME));
        return;
    }
    const bool selected = row == selected_;
    Fill(hdc, r.left, r.top, r.right, r.bottom, selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_MENU));
    SetBkMode(hdc, TRANSPARENT);
    // Grey wins over the selection colour, so a greyed item stays recognisable under the selection
    // bar.
    SetTextColor(hdc, item.grayed ? GetSysColor(COLOR_GRAYTEXT)
                      : selected  ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                  : GetSysColor(COLOR_MENUTEXT));
    const std::string label = LabelOf(item.text), shortcut = ShortcutOf(item.text);
    // Label and shortcut share this rectangle, one aligned left and the other right, so shortcuts
    // end at the same edge in every row.
    RECT text = dialog::MakeRect(r.left + kTextLeft, r.top, shortcutRight_, r.bottom);
    DrawText(hdc, label.c_str(), static_cast<int>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!shortcut.empty())
        DrawText(hdc, shortcut.c_str(), static_cast<int>(shortcut.size()), &text,
                 DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Tracker::Redraw(int row) const {
    // Select passes -1 here when there was, or will be, no selection.
    if (row < 0 || row >= Rows()) return;
    const HDC hdc = GetDC(popup_);
    const HGDIOBJ oldFont = SelectObject(hdc, MenuFont());
    DrawRow(hdc, row);
    SelectObject(hdc, oldFont);
    ReleaseDC(popup_, hdc);
}

void Tracker::Select(int row) {
    if (row == selected_) return;
    const int old = selected_;
    // Set before the redraws, because DrawRow compares each row with selected_ to pick its
    // colours.
    selected_ = row;
    Redraw(old);
    Redraw(row);
}

// The next item that is not a separator from `from` in `direction`, round the end.
void Tracker::Step(int direction, int from) {
    for (int k = 1; k <= Rows(); ++k) {
        // Adding Rows() before the second remainder keeps the row from going negative: from 0 in
        // direction -1 with 5 rows gives 4. After a full round without a selectable row the
        // selection stays as it is.
        const int row = ((from + direction * k) % Rows() + Rows()) % Rows();
        if (Selectable(row)) {
            Select(row);
            return;
        }
    }
}

// The row must be valid and not greyed; the callers check both.
void Tracker::Choose(int row, bool byMouse, POINT at) {
    result_.command = items_[row].command;
    result_.byMouse = byMouse;
    result_.at = at;
    done_ = true;
}

void Tracker::Mouse(const MSG& msg) {
    if (msg.hwnd != popup_) return;
    // Under the capture the pointer can be left of or above the menu, so the words are read as
    // signed: 0xFFFB is -5.
    POINT p{static_cast<SHORT>(LOWORD(static_cast<DWORD>(msg.lParam))),
            static_cast<SHORT>(HIWORD(static_cast<DWORD>(msg.lParam)))};
    ClientToScreen(popup_, &p);
    RECT window;
    GetWindowRect(popup_, &window);
    // Leaves out the shadow, so a press there counts as outside.
    const Rect menu{window.left, window.top, window.left + width_, window.top + height_};
    const bool inside = Contains(menu, p);
    const int row = inside ? RowAt(p) : -1;
    switch (msg.message) {
    case WM_MOUSEMOVE:
        if (inside) {
            // Over a separator or the frame line nothing is selected.
            Select(Selectable(row) ? row : -1);
        } else if (mouseInside_) {
            Select(-1);
        }
        mouseInside_ = inside;
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (inside) {
            // A press only moves the selection; the choice is made on release, so the button can
            // be dragged to another item.
            if (Selectable(row)) Select(row);
            return;
        }
        if (Contains(request_.opener, p)) {
            // Tells the caller that the press ending the menu fell on its opener, and when it did.
            result_.openerPressed = true;
            result_.pressTime = backend::Current().Now();
        }
        done_ = true;
        return;
    case WM_LBUTTONUP:
        // The release of the press that opened the menu, on the opener, leaves it open.
        if (inside) {
            // A release on a greyed item or a separator leaves the menu open.
            if (Selectable(row) && !items_[row].grayed) Choose(row, true, p);
        } else if (!Contains(request_.opener, p)) {
            done_ = true;
        }
        return;
    default:
        return;
    }
}

void Tracker::Key(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
    const UINT vk = msg.wParam;
    switch (vk) {
    case VK_UP:
        // With nothing selected, Up starts from row 0 and so wraps to the last row, while Down
        // starts from -1 and reaches the first.
        Step(-1, selected_ < 0 ? 0 : selected_);
        return;
    case VK_DOWN:
        Step(1, selected_ < 0 ? -1 : selected_);
        return;
    case VK_HOME:
        Step(1, -1);
        return;
    case VK_END:
        Step(-1, 0);
        return;
    case VK_RETURN:
        if (Selectable(selected_) && !items_[selected_].grayed) Choose(selected_, false, POINT{});
        return;
    case VK_ESCAPE:
        done_ = true;
        return;
    case VK_MENU:
    case VK_F10:
        // Alt held down since it opened the menu repeats; a fresh press ends the menu.
        if (!(msg.lParam & kRepeatBit)) done_ = true;
        return;
    default:
        break;
    }
    // For letters and digits the key code equals the upper-case character, so it can be compared
    // with MnemonicOf directly.
    if (!((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) return;
    for (int i = 0; i < Rows(); ++i) {
        if (MnemonicOf(LabelOf(items_[i].text)) != static_cast<char>(vk)) continue;
        // The first item with the letter decides: if it is greyed, the search ends with a beep
        // even when a later item shares the letter.
        if (items_[i].grayed) break;
        Choose(i, false, POINT{});
        return;
    }
    MessageBeep(0);
}

PopupMenuResult Tracker::Run() {
    dialog::RegisterControlClass(kMenuClass, MenuWindowProc, 0);
    // Disabled, so that it is never activated, not even when its owner goes first: the mouse reaches it through
    // the capture and the keys through this loop.
    popup_ = CreateWindowEx(0, kMenuClass, "", WS_POPUP | WS_DISABLED, request_.x, request_.y, 1, 1,
                            TopLevelOf(request_.owner), HMENU(), HINSTANCE(), nullptr);
    // Returns the result as it was initialised, with nothing chosen.
    if (!popup_) return result_;
    // The window starts at 1 by 1 because its size is known only after measuring with its own DC.
    const HDC hdc = GetDC(popup_);
    const HGDIOBJ oldFont = SelectObject(hdc, MenuFont());
    LayOut(hdc);
    SelectObject(hdc, oldFont);
    ReleaseDC(popup_, hdc);
    const int w = width_ + kShadow, h = height_ + kShadow;
    // Moves the menu back onto the screen, shadow included: x 600 with a total width of 142 on a
    // 640 screen becomes 498. The outer max keeps the left edge visible when the menu is wider
    // than the screen.
    const int x = std::max(0, std::min(request_.x, GetSystemMetrics(SM_CXSCREEN) - w));
    const int y = std::max(0, std::min(request_.y, GetSystemMetrics(SM_CYSCREEN) - h));
    MoveWindow(popup_, x, y, w, h, FALSE);
    ShowWindow(popup_, SW_SHOWNA);
    UpdateWindow(popup_);
    // Must come before the loop, whose condition ends it as soon as the capture is elsewhere.
    SetCapture(popup_);
    // Opened from the keyboard, the menu starts with its first selectable item selected.
    if (request_.fromKeyboard) Step(1, -1);
    MSG msg;
    while (!done_ && GetCapture() == popup_ && NextTrackingMessage(request_.owner, msg)) {
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            Mouse(msg);
        } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            Key(msg);
        } else if (msg.message < WM_NCMOUSEMOVE || msg.message > WM_NCMBUTTONDBLCLK) {
            // Other messages go to their windows, so painting and timers carry on; non-client
            // mouse messages are dropped.
            DispatchMessage(&msg);
        }
    }
    // If another window has taken the capture, it is left there.
    if (GetCapture() == popup_) ReleaseCapture();
    DestroyWindow(popup_);
    return result_;
}

}  // namespace

// An empty list or an owner that is not a window gives an empty result, and no menu appears.
PopupMenuResult TrackPopupMenu(std::span<const PopupMenuItem> items, const PopupMenuRequest& request) {
    if (items.empty() || !IsWindow(request.owner)) return {};
    Tracker tracker(items, request);
    return tracker.Run();
}

// Returns false once the window is gone, hidden or disabled, which makes a tracking loop stop. The
// check comes before waiting for the next message.
bool NextTrackingMessage(HWND window, MSG& msg) {
    if (!IsWindow(window) || !IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
    if (GetMessage(&msg, HWND(), 0, 0)) return true;
    // GetMessage has taken WM_QUIT off the queue, so it is posted again with the same exit code
    // for the outer loop to see.
    PostQuitMessage(static_cast<SHORT>(msg.wParam));
    return false;
}

}  // namespace win16::user
