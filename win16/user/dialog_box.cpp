// Running dialogs: DialogBox and its modal loop, EndDialog.
#include "win16/kernel/resource.h"
#include "win16/user/dialog_manager.h"

namespace win16::dialog {

int RunModal(HWND dlg) {
    DialogState* state = Find(dlg);
    if (!state) return -1;
    HWND owner = state->owner;
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        state->ownerDisabled = true;
    }
    if (!state->ended && !IsWindowVisible(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);

    int result = 0;
    MSG msg;
    for (;;) {
        state = Find(dlg);
        if (!state) break;  // destroyed from outside: no result was given
        if (state->ended) {
            result = state->result;
            break;
        }
        if (!GetMessage(&msg, HWND{}, 0, 0)) {
            PostQuitMessage(msg.wParam);
            if ((state = Find(dlg)) && state->ended) result = state->result;
            break;
        }
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            if (Find(dlg)) UpdateDefaultLook(dlg);
        }
    }
    if ((state = Find(dlg)) && state->ownerDisabled) {
        state->ownerDisabled = false;
        EnableWindow(owner, TRUE);
    }
    if (IsWindow(dlg)) DestroyWindow(dlg);
    return result;
}

}  // namespace win16::dialog

int DialogBox(HINSTANCE hinst, UINT idTemplate, HWND hwndOwner, DLGPROC dlgprc) {
    const win16::DialogTemplate* tpl = win16::FindDialogResource(idTemplate);
    if (!tpl) return -1;
    HWND dlg = win16::dialog::CreateFromTemplate(*tpl, hinst, hwndOwner, dlgprc);
    if (!dlg) return -1;
    return win16::dialog::RunModal(dlg);
}

void EndDialog(HWND hwndDlg, int nResult) {
    win16::dialog::DialogState* state = win16::dialog::Find(hwndDlg);
    if (!state) return;
    state->ended = true;
    state->result = nResult;
    // The owner is enabled before the dialog goes, so that the activation can return to it.
    if (state->ownerDisabled) {
        state->ownerDisabled = false;
        EnableWindow(state->owner, TRUE);
    }
    ShowWindow(hwndDlg, SW_HIDE);
    // Wakes the modal loop when the call came from outside a message it dispatched.
    PostMessage(hwndDlg, WM_NULL, 0, 0);
}
