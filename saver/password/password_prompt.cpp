// The password prompt and the incorrect-password notice. Both keep the user inside them: they hold on to the
// activation and swallow the task-switching system commands, and the prompt cannot be closed from its
// system menu.
#include "saver/password/password_prompt.h"

#include <cstring>

#include "saver/app/saver_strings.h"
#include "saver/password/password_encoding.h"
#include "saver/res/resource.h"
#include "win16/kernel/kernel.h"
#include "win16/user/user.h"

namespace {

constexpr int kPasswordLimit = 20;
constexpr int kPasswordBuffer = kPasswordLimit + 1;

// Process-wide, shared by every opening of the prompt.
BOOL g_bNoticeOpen = FALSE;  // the prompt shows the notice
BOOL g_bNoticeClosing = FALSE;  // the notice has had its first command
DLGPROC g_lpfnNotice = nullptr;
char g_szLastStored[kPasswordBuffer] = "";  // the stored form as last read

// On the primary monitor: the middle of the whole screen may fall between two monitors.
void CentreOnScreen(HWND hDlg) {
    RECT rc;
    GetWindowRect(hDlg, &rc);
    const SHORT width = static_cast<SHORT>(rc.right - rc.left);
    const SHORT height = static_cast<SHORT>(rc.bottom - rc.top);
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const SHORT x = static_cast<SHORT>((work.left + work.right) / 2 - width / 2);
    const SHORT y = static_cast<SHORT>((work.top + work.bottom) / 2 - height / 2);
    MoveWindow(hDlg, x, y, width, height, FALSE);
}

BOOL SwallowedTaskSwitch(HWND hDlg, UINT command, BOOL bSwitchWindows) {
    switch (command) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        return bSwitchWindows ? static_cast<BOOL>(hDlg.value) : FALSE;
    case SC_TASKLIST:
    case SC_HOTKEY:
        return TRUE;
    default:
        return FALSE;
    }
}

// The stored form as the file has it now, or as last read when the file cannot be read.
void ReadStoredPassword(LPSTR stored) {
    if (win16::ReadProfileString(szPasswordSection, szPasswordKey, "", stored, kPasswordBuffer, szIniFile))
        std::memcpy(g_szLastStored, stored, std::strlen(stored) + 1);
    else
        std::memcpy(stored, g_szLastStored, std::strlen(g_szLastStored) + 1);
}

BOOL CheckPassword(HWND hDlg, HINSTANCE hInstance) {
    char typed[kPasswordBuffer];
    char stored[kPasswordBuffer];
    GetDlgItemText(hDlg, IDC_PASSWORD_FIELD, typed, sizeof typed);
    ReadStoredPassword(stored);
    EncodePassword(typed);
    if (lstrcmpi(stored, typed) == 0) {
        EndDialog(hDlg, 1);
        return TRUE;
    }
    g_bNoticeOpen = TRUE;
    g_lpfnNotice = MakeProcInstance(DLGINVALIDPASSWORD, hInstance);
    DialogBox(hInstance, IDD_INVALID_PASSWORD, hDlg, g_lpfnNotice);
    FreeProcInstance(g_lpfnNotice);
    g_lpfnNotice = nullptr;
    g_bNoticeOpen = FALSE;
    EndDialog(hDlg, 0);
    return FALSE;
}

}  // namespace

void RememberStoredPassword() {
    // Nothing read before: a file that cannot be read now gives the empty default, as it always did.
    GetPrivateProfileString(szPasswordSection, szPasswordKey, "", g_szLastStored, sizeof g_szLastStored, szIniFile);
}

BOOL DLGGETPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    const HINSTANCE hInstance(GetWindowWord(hDlg, GWW_HINSTANCE));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowText(hDlg, szScreenSaverName);
        CentreOnScreen(hDlg);
        PostMessage(GetDlgItem(hDlg, IDC_PASSWORD_FIELD), EM_LIMITTEXT, kPasswordLimit, 0);
        ShowWindow(hDlg, SW_SHOWNORMAL);
        EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
        return TRUE;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        // Hold on to the activation, unless the notice is taking it.
        return (wParam == 0 && !g_bNoticeOpen) ? TRUE : FALSE;

    case WM_COMMAND:
        if (wParam == IDOK) return CheckPassword(hDlg, hInstance);
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
            return FALSE;
        }
        return FALSE;

    case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE) return TRUE;
        return SwallowedTaskSwitch(hDlg, wParam, !g_bNoticeOpen);

    default:
        return FALSE;
    }
}

BOOL DLGINVALIDPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_INITDIALOG:
        g_bNoticeClosing = FALSE;
        SetWindowText(hDlg, szScreenSaverName);
        ShowWindow(hDlg, SW_SHOWNORMAL);
        return TRUE;

    case WM_COMMAND:
        g_bNoticeClosing = TRUE;
        EndDialog(hDlg, 1);
        return TRUE;

    case WM_NCACTIVATE:
        return (wParam == 0 && !g_bNoticeClosing) ? TRUE : FALSE;

    case WM_SYSCOMMAND:
        return SwallowedTaskSwitch(hDlg, wParam, TRUE);

    default:
        return FALSE;
    }
}
