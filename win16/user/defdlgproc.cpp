// The dialog window class and DefDlgProc: the dialog procedure first, then the default dialog processing.
//
// NOTES (classic behaviours left out): DWL_MSGRESULT cannot be set (a handled message answers 0, as with it
// left at 0); WM_CHARTOITEM, WM_VKEYTOITEM and the owner-draw messages.
#include <unordered_map>

#include "win16/gdi/gdi.h"
#include "win16/user/control_common.h"
#include "win16/user/dialog_colors.h"
#include "win16/user/dialog_manager.h"
#include "win16/user/sysmenu.h"
#include "win16/user/system_colors.h"

namespace win16::dialog {

namespace {

std::unordered_map<std::uint16_t, DialogState>& States() {
    static std::unordered_map<std::uint16_t, DialogState> states;
    return states;
}

HWND FindButton(HWND dlg, int id) {
    HWND b = GetDlgItem(dlg, id);
    return b && (SendMessage(b, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? b : HWND{};
}

void SetDefaultId(HWND dlg, DialogState& state, int id) {
    state.defId = id;
    UpdateDefaultLook(dlg);
}

bool IsChildOf(HWND child, HWND dlg) { return child && GetParent(child) == dlg; }

// Without a control to take it, the dialog itself keeps the focus (when it is being activated).
void RestoreFocus(HWND dlg, DialogState& state, bool orDialog) {
    HWND target = state.focus;
    if (!IsWindow(target) || !IsChildOf(target, dlg) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(dlg, HWND{}, FALSE);
    if (target)
        SetDialogFocus(dlg, target);
    else if (orDialog)
        SetFocus(dlg);
}

// With the brush that the dialog's WM_CTLCOLOR gives, else the dialog colours' brush.
LRESULT EraseBackground(HWND dlg, HDC dc) {
    HBRUSH brush{
        static_cast<std::uint16_t>(SendMessage(dlg, WM_CTLCOLOR, dc.value, MAKELPARAM(dlg.value, CTLCOLOR_DLG)))};
    if (!brush) brush = DialogBrush();
    RECT rc;
    GetClientRect(dlg, &rc);
    FillRect(dc, &rc, brush);
    return 1;
}

// The dialog colours for the dialog, its static texts, buttons and message boxes; the system colours for
// the rest.
LRESULT CtlColorAnswer(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HDC dc{wParam};
    switch (HIWORD(lParam)) {
    case CTLCOLOR_DLG:
    case CTLCOLOR_STATIC:
    case CTLCOLOR_BTN:
    case CTLCOLOR_MSGBOX:
        SetTextColor(dc, DialogText());
        SetBkColor(dc, DialogBackground());
        return DialogBrush().value;
    default: {
        LRESULT r = DefWindowProc(dlg, msg, wParam, lParam);
        if (r) return r;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return win16::user::SysColorBrush(COLOR_WINDOW).value;
    }
    }
}

// Closing is pressing Cancel, which a disabled Cancel button refuses with a beep.
void Close(HWND dlg) {
    HWND cancel = GetDlgItem(dlg, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    PostMessage(dlg, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value, BN_CLICKED));
}

// Activation gives the focus back to the control that last had it; deactivation remembers that control.
void Activate(HWND dlg, DialogState& state, WPARAM wParam) {
    if (wParam != WA_INACTIVE) {
        RestoreFocus(dlg, state, true);
    } else {
        HWND f = GetFocus();
        if (IsChildOf(f, dlg)) state.focus = f;
    }
}

// LOWORD(lParam) set: wParam is the control; otherwise the next (wParam 0) or previous tab stop.
void NextControl(HWND dlg, WPARAM wParam, LPARAM lParam) {
    HWND target = LOWORD(lParam) ? HWND{wParam} : GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
    if (target) SetDialogFocus(dlg, target);
}

LRESULT Destroyed(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = DefWindowProc(dlg, msg, wParam, lParam);
    win16::ForgetSystemMenu(dlg);
    States().erase(dlg.value);
    return r;
}

LRESULT DefaultProcessing(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogState* state = Find(dlg);
    switch (msg) {
    case WM_ERASEBKGND:
        return EraseBackground(dlg, HDC{wParam});
    case WM_CTLCOLOR:
        return CtlColorAnswer(dlg, msg, wParam, lParam);
    case WM_CLOSE:
        Close(dlg);
        return 0;
    case WM_SYSCOMMAND:
        if (!win16::SystemCommandAllowed(dlg, wParam)) return 0;
        return DefWindowProc(dlg, msg, wParam, lParam);
    case DM_GETDEFID:
        if (!state || !FindButton(dlg, state->defId)) return 0;
        return MAKELONG(static_cast<WORD>(state->defId), DC_HASDEFID);
    case DM_SETDEFID:
        if (state) SetDefaultId(dlg, *state, static_cast<SHORT>(wParam));
        return TRUE;
    case WM_SETFONT:
        if (state) state->font = HFONT{wParam};
        return 0;
    case WM_GETFONT:
        return state ? state->font.value : 0;
    case WM_ACTIVATE:
        if (state) Activate(dlg, *state, wParam);
        return 0;
    case WM_SETFOCUS:
        if (state) RestoreFocus(dlg, *state, false);
        return 0;
    case WM_NEXTDLGCTL:
        NextControl(dlg, wParam, lParam);
        return 0;
    case WM_NCDESTROY:
        return Destroyed(dlg, msg, wParam, lParam);
    default:
        return DefWindowProc(dlg, msg, wParam, lParam);
    }
}

bool AnswersWithValue(UINT msg) { return msg == WM_CTLCOLOR || msg == WM_INITDIALOG; }

}  // namespace

// Before the program sets its own, dialogs are white with black text, as on the original platform.
COLORREF DialogBackground() {
    auto colors = win16::user::CurrentDialogColors();
    return colors ? colors->background : GetSysColor(COLOR_WINDOW);
}

COLORREF DialogText() {
    auto colors = win16::user::CurrentDialogColors();
    return colors ? colors->text : GetSysColor(COLOR_WINDOWTEXT);
}

HBRUSH DialogBrush() {
    static HBRUSH brush;
    static COLORREF color = 0;
    const COLORREF wanted = DialogBackground();
    if (!brush || color != wanted) {
        if (brush) DeleteObject(brush);
        brush = CreateSolidBrush(wanted);
        color = wanted;
    }
    return brush;
}

DialogState* Find(HWND hwndDlg) {
    auto it = States().find(hwndDlg.value);
    if (it == States().end()) return nullptr;
    if (!it->second.window.StillNames(hwndDlg)) {
        States().erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace win16::dialog

LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    using namespace win16::dialog;
    if (uMsg == WM_NCCREATE) {
        if (CREATESTRUCT* cs = win16::CreateStructFromLParam(lParam); cs && cs->lpCreateParams) {
            const auto* creation = static_cast<const DialogCreation*>(cs->lpCreateParams);
            DialogState& state = States()[hwndDlg.value];
            state = DialogState{};
            state.window = win16::user::WindowIdentity(hwndDlg);
            state.proc = creation->proc;
            state.font = creation->font;
            state.baseX = creation->baseX;
            state.baseY = creation->baseY;
            state.owner = cs->hwndParent;
        }
    }
    DialogState* state = Find(hwndDlg);
    if (state && state->proc) {
        // A procedure that hands the message it is handling back here gets the default processing.
        bool reentered = false;
        for (const DialogState::Call& c : state->calls)
            if (c.msg == uMsg && c.wParam == wParam && c.lParam == lParam) reentered = true;
        if (!reentered) {
            DLGPROC proc = state->proc;
            state->calls.push_back({uMsg, wParam, lParam});
            BOOL handled = proc(hwndDlg, uMsg, wParam, lParam);
            if ((state = Find(hwndDlg))) state->calls.pop_back();
            // A handled message answers 0 (the classic DWL_MSGRESULT left at 0), so that a procedure
            // returning TRUE to WM_NCACTIVATE keeps the activation; the few messages whose answer is a value
            // answer the procedure's own.
            if (handled) return AnswersWithValue(uMsg) ? static_cast<LRESULT>(static_cast<std::uint16_t>(handled)) : 0;
        }
    }
    return DefaultProcessing(hwndDlg, uMsg, wParam, lParam);
}

namespace win16::dialog {

void RegisterClasses() {
    RegisterControlClass(kDialogClass, DefDlgProc, CS_SAVEBITS);
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
}

}  // namespace win16::dialog
