// The dialog keyboard (IsDialogMessage): Tab and the arrows between controls, Enter and Esc, mnemonics, the
// task-switching keys (Alt+Tab, Alt+Shift+Tab, Alt+Esc, Ctrl+Esc) as WM_SYSCOMMAND to the dialog, and the
// default-button look that follows the focus.
//
// NOTES (classic behaviours left out): radio-button groups (no template uses them), DLGC_WANTMESSAGE per
// message, the mnemonics of a dialog's menu.
#include "win16/kernel/kernel.h"
#include "win16/user/dialog_manager.h"
#include "win16/user/mnemonic.h"

namespace win16::dialog {

namespace {

UINT DlgCode(HWND hwnd) { return hwnd ? static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, 0, 0)) : 0; }

bool IsPushButton(UINT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

bool IsItemOf(HWND hwnd, HWND dlg) { return hwnd && GetParent(hwnd) == dlg; }

bool Reachable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

char Upper(char c) {
    char s[2] = {c, '\0'};
    AnsiUpper(s);
    return s[0];
}

void PressDefault(HWND dlg) {
    HWND focus = GetFocus();
    HWND button;
    int id;
    if (IsItemOf(focus, dlg) && IsPushButton(DlgCode(focus))) {
        button = focus;
        id = GetDlgCtrlID(focus);
    } else {
        DialogState* state = Find(dlg);
        id = state ? state->defId : IDOK;
        button = GetDlgItem(dlg, id);
    }
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(button.value, BN_CLICKED));
}

void PressCancel(HWND dlg) {
    HWND button = GetDlgItem(dlg, IDCANCEL);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(button.value, BN_CLICKED));
}

// Alt+letter (or a letter where the focused control takes no characters): the control whose text
// underlines it, searched from the one after the focus.
bool DoMnemonic(HWND dlg, char letter) {
    letter = Upper(letter);
    if (!letter) return false;
    std::vector<HWND> items = Items(dlg);
    const int n = static_cast<int>(items.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (items[i] == GetFocus()) start = i;
    for (int step = 1; step <= n; ++step) {
        const int i = (start + step + n) % n;
        HWND h = items[i];
        if (!Reachable(h)) continue;
        const UINT code = DlgCode(h);
        if (code & DLGC_HASSETSEL) continue;   // an edit's text is content, not a label
        if (code & DLGC_STATIC && (GetWindowLong(h, GWL_STYLE) & SS_NOPREFIX) &&
            !(code & DLGC_BUTTON))
            continue;
        if (win16::user::MnemonicOf(WindowText(h)) != letter) continue;
        if (code & DLGC_STATIC) {
            // A label gives the focus to the next control that takes it.
            for (int k = 1; k < n; ++k) {
                HWND next = items[(i + k) % n];
                if ((GetWindowLong(next, GWL_STYLE) & WS_TABSTOP) && Reachable(next)) {
                    SetDialogFocus(dlg, next);
                    break;
                }
            }
        } else if (IsPushButton(code)) {
            SendMessage(h, BM_CLICK, 0, 0);
        } else {
            SetDialogFocus(dlg, h);
            if (code & DLGC_BUTTON) SendMessage(h, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

bool Shift() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

void SetDialogFocus(HWND dlg, HWND ctl) {
    SetFocus(ctl);
    if (DlgCode(ctl) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    if (DialogState* state = Find(dlg)) state->focus = ctl;
    UpdateDefaultLook(dlg);
}

void UpdateDefaultLook(HWND dlg) {
    DialogState* state = Find(dlg);
    if (!state) return;
    HWND focus = GetFocus();
    HWND want;
    if (IsItemOf(focus, dlg) && IsPushButton(DlgCode(focus))) {
        want = focus;
    } else {
        HWND def = GetDlgItem(dlg, state->defId);
        if (IsPushButton(DlgCode(def))) want = def;
    }
    if (want == state->defLook) return;
    HWND old = state->defLook;
    state->defLook = want;
    if (old && IsWindow(old)) SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (want) SendMessage(want, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

}  // namespace win16::dialog

BOOL IsDialogMessage(HWND hwndDlg, MSG* lpmsg) {
    using namespace win16::dialog;
    if (!lpmsg->hwnd || !Find(hwndDlg)) return FALSE;
    if (lpmsg->hwnd != hwndDlg && !IsItemOf(lpmsg->hwnd, hwndDlg)) return FALSE;

    const UINT code = DlgCode(lpmsg->hwnd);
    switch (lpmsg->message) {
    case WM_KEYDOWN:
        switch (lpmsg->wParam) {
        case VK_TAB:
            if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
            if (HWND next = GetNextDlgTabItem(hwndDlg, GetFocus(), Shift())) SetDialogFocus(hwndDlg, next);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) break;
            if (IsItemOf(GetFocus(), hwndDlg)) {
                const BOOL back = lpmsg->wParam == VK_LEFT || lpmsg->wParam == VK_UP;
                HWND next = GetNextDlgGroupItem(hwndDlg, GetFocus(), back);
                if (next) SetDialogFocus(hwndDlg, next);
            }
            return TRUE;
        case VK_RETURN:
            if (code & DLGC_WANTALLKEYS) break;
            PressDefault(hwndDlg);
            return TRUE;
        case VK_ESCAPE:
            if (GetKeyState(VK_CONTROL) < 0) {
                SendMessage(hwndDlg, WM_SYSCOMMAND, SC_TASKLIST, 0);
                return TRUE;
            }
            if (code & DLGC_WANTALLKEYS) break;
            PressCancel(hwndDlg);
            return TRUE;
        default:
            break;
        }
        break;
    case WM_SYSKEYDOWN:
        // The task-switching keys: the dialog's procedure hears of them as system commands.
        if (lpmsg->wParam == VK_TAB || lpmsg->wParam == VK_ESCAPE) {
            SendMessage(hwndDlg, WM_SYSCOMMAND, Shift() ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
            return TRUE;
        }
        // Alt with a letter or digit: handled here, so that no WM_SYSCHAR is made from it as well.
        if (((lpmsg->wParam >= 'A' && lpmsg->wParam <= 'Z') || (lpmsg->wParam >= '0' && lpmsg->wParam <= '9')) &&
            DoMnemonic(hwndDlg, static_cast<char>(lpmsg->wParam)))
            return TRUE;
        break;
    case WM_CHAR: {
        const auto ch = static_cast<unsigned char>(lpmsg->wParam);
        if (ch == '\t' || ch == '\r' || ch == 0x1B) {
            if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS))) return TRUE;
            break;
        }
        if (!(code & DLGC_WANTCHARS) && ch > ' ' && DoMnemonic(hwndDlg, static_cast<char>(ch))) return TRUE;
        break;
    }
    case WM_SYSCHAR:
        if (DoMnemonic(hwndDlg, static_cast<char>(lpmsg->wParam))) return TRUE;
        break;
    default:
        break;
    }
    TranslateMessage(lpmsg);
    DispatchMessage(lpmsg);
    if (Find(hwndDlg)) UpdateDefaultLook(hwndDlg);
    return TRUE;
}
