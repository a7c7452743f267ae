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
        if (code & DLGC_HASSETSEL) continue;  // an edit's text is content, not a label
        if (code & DLGC_STATIC && (GetWindowLong(h, GWL_STYLE) & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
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

// Tab and the arrows move the focus, Enter presses the default button, Esc Cancel (Ctrl+Esc asks for the
// task list); a control that asks for the key keeps it. True when the key was used here.
bool DialogKey(HWND dlg, WPARAM vk, UINT code) {
    switch (vk) {
    case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
        if (HWND next = GetNextDlgTabItem(dlg, GetFocus(), Shift())) SetDialogFocus(dlg, next);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return false;
        if (IsItemOf(GetFocus(), dlg)) {
            const BOOL back = vk == VK_LEFT || vk == VK_UP;
            HWND next = GetNextDlgGroupItem(dlg, GetFocus(), back);
            if (next) SetDialogFocus(dlg, next);
        }
        return true;
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS) return false;
        PressDefault(dlg);
        return true;
    case VK_ESCAPE:
        if (GetKeyState(VK_CONTROL) < 0) {
            SendMessage(dlg, WM_SYSCOMMAND, SC_TASKLIST, 0);
            return true;
        }
        if (code & DLGC_WANTALLKEYS) return false;
        PressCancel(dlg);
        return true;
    default:
        return false;
    }
}

// The task-switching keys reach the dialog's procedure as system commands; Alt with a letter or digit is a
// mnemonic, used here so that no WM_SYSCHAR is made from it as well.
bool DialogSystemKey(HWND dlg, WPARAM vk) {
    if (vk == VK_TAB || vk == VK_ESCAPE) {
        SendMessage(dlg, WM_SYSCOMMAND, Shift() ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
        return true;
    }
    return ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) && DoMnemonic(dlg, static_cast<char>(vk));
}

// The characters of Tab, Enter and Esc go nowhere unless the control wants them; another character is a
// mnemonic unless the control takes characters.
bool DialogChar(HWND dlg, WPARAM wParam, UINT code) {
    const auto ch = static_cast<unsigned char>(wParam);
    if (ch == '\t' || ch == '\r' || ch == 0x1B) return !(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS));
    return !(code & DLGC_WANTCHARS) && ch > ' ' && DoMnemonic(dlg, static_cast<char>(ch));
}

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
        if (DialogKey(hwndDlg, lpmsg->wParam, code)) return TRUE;
        break;
    case WM_SYSKEYDOWN:
        if (DialogSystemKey(hwndDlg, lpmsg->wParam)) return TRUE;
        break;
    case WM_CHAR:
        if (DialogChar(hwndDlg, lpmsg->wParam, code)) return TRUE;
        break;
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
