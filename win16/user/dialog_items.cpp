// The dialog item helpers: items by id, their texts, numbers and checks, tab and group order, dialog units.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win16/gdi/gdi.h"
#include "win16/user/dialog_manager.h"

namespace win16::dialog {

// WS_CHILD is added here, so callers pass only the control's own style bits. The id travels in the
// menu argument, cut to 16 bits, which is where GetDlgItem later finds it as GWW_ID.
HWND CreateItem(HWND dlg, const char* className, const char* text, DWORD style, int x, int y, int cx, int cy, int id) {
    return CreateWindowEx(0, className, text, style | WS_CHILD, x, y, cx, cy, dlg,
                          HMENU{static_cast<std::uint16_t>(id)}, ProgramInstance(), nullptr);
}

// Returns a snapshot, so callers can index it and walk it in either direction; controls made or
// destroyed afterwards do not show up in it.
std::vector<HWND> Items(HWND dlg) {
    std::vector<HWND> items;
    for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) items.push_back(h);
    return items;
}

}  // namespace win16::dialog

namespace {

using win16::dialog::Items;

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool Reachable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

}  // namespace

// Both ids are compared as signed 16-bit values, so -1 finds a control whose stored word is
// 0xFFFF. With duplicate ids the first in tab order wins.
HWND GetDlgItem(HWND hwndDlg, int idControl) {
    for (HWND h : Items(hwndDlg))
        if (static_cast<SHORT>(GetWindowWord(h, GWW_ID)) == static_cast<SHORT>(idControl)) return h;
    return HWND{};
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<SHORT>(GetWindowWord(hwnd, GWW_ID)); }

int GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax) {
    HWND h = GetDlgItem(hwndDlg, idControl);
    if (!h) {
        // A missing control reads as empty text; a buffer of size zero is left untouched.
        if (cbMax > 0) lpsz[0] = '\0';
        return 0;
    }
    return static_cast<int>(SendMessage(h, WM_GETTEXT, static_cast<WPARAM>(cbMax), win16::PointerToLParam(lpsz)));
}

void SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz) {
    if (HWND h = GetDlgItem(hwndDlg, idControl)) SendMessage(h, WM_SETTEXT, 0, win16::PointerToLParam(lpsz));
}

// The signed form takes the low 16 bits, so 0xFFFF is written as -1. The longest signed text,
// -32768, needs seven of the eight bytes with its terminator.
void SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned) {
    char text[8];
    if (fSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<SHORT>(uValue));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(uValue));
    SetDlgItemText(hwndDlg, idControl, text);
}

UINT GetDlgItemInt(HWND hwndDlg, int idControl, BOOL* lpfTranslated, BOOL fSigned) {
    // Cleared first, so that each early return below reports failure. The flag is the only way to
    // tell a failed 0 from a real one, and callers may pass null for it.
    if (lpfTranslated) *lpfTranslated = FALSE;
    char text[32];
    GetDlgItemText(hwndDlg, idControl, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = false;
    if (fSigned && *p == '-') {
        negative = true;
        ++p;
    }
    // Empty text and a lone minus stop here, and so does "-5" when fSigned is false, because the
    // sign was not consumed.
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Checked after each digit, so value never exceeds 655359 and a long row of digits cannot
        // overflow it.
        if (value > 65535) return 0;
    }
    while (*p == ' ') ++p;
    if (*p) return 0;
    if (negative) value = -value;
    // The sign decides the range: 40000 passes as unsigned but fails as signed, while -32768 still
    // passes.
    if (fSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
    if (lpfTranslated) *lpfTranslated = TRUE;
    // A negative result comes back in unsigned form; the caller casts it to SHORT to get the sign
    // back.
    return static_cast<UINT>(value);
}

void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck) {
    SendDlgItemMessage(hwndDlg, idButton, BM_SETCHECK, uCheck, 0);
}

UINT IsDlgButtonChecked(HWND hwndDlg, int idButton) {
    return static_cast<UINT>(SendDlgItemMessage(hwndDlg, idButton, BM_GETCHECK, 0, 0));
}

LRESULT SendDlgItemMessage(HWND hwndDlg, int idControl, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND h = GetDlgItem(hwndDlg, idControl);
    // The 0 for a missing control looks the same as a control's own answer of 0, so
    // IsDlgButtonChecked reports an unknown id as unchecked.
    return h ? SendMessage(h, uMsg, wParam, lParam) : 0;
}

HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    std::vector<HWND> items = Items(hwndDlg);
    const int n = static_cast<int>(items.size());
    if (n == 0) return HWND{};
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (items[i] == hwndCtrl) start = i;
    // With a null or unknown control the search begins just outside the list: of four items,
    // forward starts at 3 and tries 0 first, backward starts at 0 and tries 3 first.
    if (start < 0) start = fPrevious ? 0 : n - 1;
    // Running up to n brings the search back to the starting item last, so a sole tab stop finds
    // itself.
    for (int step = 1; step <= n; ++step) {
        // Adding n * 2 keeps the dividend positive: with n 4, start 1 and step 3, going back gives
        // 6 % 4 = 2.
        int i = fPrevious ? (start - step + n * 2) % n : (start + step) % n;
        if ((StyleOf(items[i]) & WS_TABSTOP) && Reachable(items[i])) return items[i];
    }
    return hwndCtrl;
}

HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    std::vector<HWND> items = Items(hwndDlg);
    const int n = static_cast<int>(items.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (items[i] == hwndCtrl) at = i;
    if (at < 0) return hwndCtrl;
    // The group runs from the item with WS_GROUP at or before this one up to the next item with WS_GROUP.
    int first = at;
    while (first > 0 && !(StyleOf(items[first]) & WS_GROUP)) --first;
    // Starts one past the current item, so its own WS_GROUP does not end the group.
    int last = at + 1;
    while (last < n && !(StyleOf(items[last]) & WS_GROUP)) ++last;
    const int size = last - first;
    for (int step = 1; step < size; ++step) {
        // Offsets count from first and wrap inside the group: for items 3 to 5 with at 3, one step
        // back gives (0 - 1 + 6) % 3 = 2, which is item 5.
        int offset = fPrevious ? (at - first - step + size * 2) % size : (at - first + step) % size;
        HWND h = items[first + offset];
        if (Reachable(h)) return h;
    }
    return hwndCtrl;
}

void MapDialogRect(HWND hwndDlg, RECT* lprc) {
    int baseX = 0, baseY = 0;
    if (const win16::dialog::DialogState* s = win16::dialog::Find(hwndDlg)) {
        baseX = s->baseX;
        baseY = s->baseY;
    } else {
        // A window without dialog state is measured with the system font.
        win16::dialog::FontBaseUnits(GetStockObject(SYSTEM_FONT), baseX, baseY);
    }
    lprc->left = static_cast<SHORT>(lprc->left * baseX / 4);
    lprc->right = static_cast<SHORT>(lprc->right * baseX / 4);
    lprc->top = static_cast<SHORT>(lprc->top * baseY / 8);
    lprc->bottom = static_cast<SHORT>(lprc->bottom * baseY / 8);
}
