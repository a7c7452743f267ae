// The change-password dialog. The state is settled when it opens: first password when nothing is stored,
// change otherwise. Passwords are compared in their stored form, ignoring letter case.
#include "saver/password/change_password.h"

#include "saver/app/saver_strings.h"
#include "saver/password/password_encoding.h"
#include "win16/kernel/kernel.h"
#include "win16/user/user.h"

namespace {

constexpr DWORD kHelpContext = 9000;

constexpr int kPasswordLimit = 20;
constexpr int kPasswordBuffer = kPasswordLimit + 1;

constexpr LPCSTR kWriteFailedText =
    "The password could not be saved in control.ini.\n\n"
    "Check that the file and its folder can be written, then try again.";

// Process-wide, shared by every opening of the dialog.
char g_szStoredPassword[kPasswordBuffer];  // the stored form read at opening; empty: no password yet
HWND g_hOldPassword;
HWND g_hNewPassword;
HWND g_hRetype;
HWND g_hOK;
HWND g_hOldLabel;
HWND g_hNewLabel;
HWND g_hRetypeLabel;
BOOL g_bHelpStarted = FALSE;  // the last help request's result; carries over to later openings

bool IsChangeState() { return g_szStoredPassword[0] != '\0'; }

void EnableNewPasswordFields(BOOL bEnable) {
    EnableWindow(g_hNewPassword, bEnable);
    EnableWindow(g_hNewLabel, bEnable);
    EnableWindow(g_hRetype, bEnable);
    EnableWindow(g_hRetypeLabel, bEnable);
}

bool FieldHasText(HWND hDlg, int id) {
    char text[kPasswordBuffer];
    GetDlgItemText(hDlg, id, text, sizeof text);
    return text[0] != '\0';
}

void QuitHelpIfStarted(HWND hDlg) {
    if (g_bHelpStarted) WinHelp(hDlg, szHelpFile, HELP_QUIT, 0);
}

BOOL OnInitDialog(HWND hDlg) {
    g_hOldPassword = GetDlgItem(hDlg, IDC_OLD_FIELD);
    g_hNewPassword = GetDlgItem(hDlg, IDC_NEW_FIELD);
    g_hRetype = GetDlgItem(hDlg, IDC_RETYPE_FIELD);
    g_hOK = GetDlgItem(hDlg, IDOK);
    g_hOldLabel = GetDlgItem(hDlg, IDC_OLD_LABEL);
    g_hNewLabel = GetDlgItem(hDlg, IDC_NEW_LABEL);
    g_hRetypeLabel = GetDlgItem(hDlg, IDC_RETYPE_LABEL);

    PostMessage(g_hOldPassword, EM_LIMITTEXT, kPasswordLimit, 0);
    PostMessage(g_hNewPassword, EM_LIMITTEXT, kPasswordLimit, 0);
    PostMessage(g_hRetype, EM_LIMITTEXT, kPasswordLimit, 0);

    GetPrivateProfileString(szPasswordSection, szPasswordKey, "", g_szStoredPassword, sizeof g_szStoredPassword,
                            szIniFile);
    if (IsChangeState()) {
        EnableNewPasswordFields(FALSE);
        SetFocus(g_hOldPassword);
    } else {
        EnableWindow(g_hOldPassword, FALSE);
        EnableWindow(g_hOldLabel, FALSE);
        SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(g_hOK, FALSE);
        SetFocus(g_hNewPassword);
    }
    return FALSE;  // the focus stays where it was put
}

void OnOldPasswordNotify(HWND hDlg) { EnableNewPasswordFields(FieldHasText(hDlg, IDC_OLD_FIELD) ? TRUE : FALSE); }

void OnNewPasswordNotify(HWND hDlg) {
    if (IsChangeState()) {
        EnableWindow(g_hOK, TRUE);
        return;
    }
    const BOOL bHasText = FieldHasText(hDlg, IDC_NEW_FIELD) ? TRUE : FALSE;
    SendMessage(hDlg, DM_SETDEFID, bHasText ? IDOK : IDCANCEL, 0);
    EnableWindow(g_hOK, bHasText);
}

BOOL OnOK(HWND hDlg) {
    char szOld[kPasswordBuffer];
    char szNew[kPasswordBuffer];
    char szRetyped[kPasswordBuffer];
    GetDlgItemText(hDlg, IDC_OLD_FIELD, szOld, sizeof szOld);
    EncodePassword(szOld);
    GetDlgItemText(hDlg, IDC_NEW_FIELD, szNew, sizeof szNew);
    GetDlgItemText(hDlg, IDC_RETYPE_FIELD, szRetyped, sizeof szRetyped);

    if (IsChangeState() && lstrcmpi(szOld, g_szStoredPassword) != 0) {
        MessageBox(hDlg, szOldPasswordText, szChangePasswordCaption, MB_ICONSTOP | MB_OK);
        SetDlgItemText(hDlg, IDC_NEW_FIELD, "");
        SetDlgItemText(hDlg, IDC_RETYPE_FIELD, "");
        SetDlgItemText(hDlg, IDC_OLD_FIELD, "");
        SetFocus(g_hOldPassword);
        return FALSE;
    }
    // As typed, before encoding; in the change state both may be empty, which clears the password.
    if (lstrcmpi(szNew, szRetyped) != 0) {
        MessageBox(hDlg, szMismatchText, szChangePasswordCaption, MB_ICONSTOP | MB_OK);
        SetDlgItemText(hDlg, IDC_NEW_FIELD, "");
        SetDlgItemText(hDlg, IDC_RETYPE_FIELD, "");
        SetFocus(g_hNewPassword);
        return FALSE;
    }

    // The dialog ends only once the new form is in the file: ending first (as the classic order did) would
    // report a password as set that the saver will never ask for. A failed write leaves the file as it was and
    // the dialog open, so the user can try again or cancel.
    EncodePassword(szNew);
    if (!WritePrivateProfileString(szPasswordSection, szPasswordKey, szNew, szIniFile)) {
        MessageBox(hDlg, kWriteFailedText, szChangePasswordCaption, MB_ICONSTOP | MB_OK);
        return FALSE;
    }
    EndDialog(hDlg, 1);
    QuitHelpIfStarted(hDlg);
    return TRUE;
}

void OnHelp(HWND hDlg) {
    g_bHelpStarted = WinHelp(hDlg, szHelpFile, HELP_CONTEXT, kHelpContext);
    if (!g_bHelpStarted) MessageBox(hDlg, szHelpMemoryText, szScreenSaverName, MB_OK);
}

}  // namespace

BOOL DLGCHANGEPASSWORD(HWND hDlg, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    if (message == WM_INITDIALOG) return OnInitDialog(hDlg);
    if (message != WM_COMMAND) return FALSE;

    // Field notifications apply their rule whatever the notification code, including those that the
    // procedure's own emptying of a field raises.
    switch (wParam) {
    case IDC_OLD_FIELD:
        OnOldPasswordNotify(hDlg);
        return FALSE;
    case IDC_NEW_FIELD:
        OnNewPasswordNotify(hDlg);
        return FALSE;
    case IDOK:
        return OnOK(hDlg);
    case IDC_HELP_BUTTON:
        OnHelp(hDlg);
        return FALSE;
    case IDCANCEL:
        EndDialog(hDlg, 0);
        QuitHelpIfStarted(hDlg);
        return FALSE;
    default:
        return FALSE;
    }
}

void RunChangePasswordDialog(HINSTANCE hInstance, HWND hWndOwner) {
    const DLGPROC lpfnChangePassword = ::MakeProcInstance(DLGCHANGEPASSWORD, hInstance);
    if (lpfnChangePassword == nullptr) return;
    ::DialogBox(hInstance, IDD_CHANGE_PASSWORD, hWndOwner, lpfnChangePassword);
    ::FreeProcInstance(lpfnChangePassword);
}
